/*
 * Shows an award's picture under a lock image, which Init sets directly and Unlock removes by a
 * trigger. The animator is looked up on the lock's object at each use, and Init and ToggleAnimator
 * do without it if there is none.
 */
#include "frontend/level_bar/award_icon.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"

#include "frontend/screen_helpers.h"

void AwardIcon::Describe(engine::Fields& fields) {
    fields("lock", _lock);
    fields("iconImage", _iconImage);
    fields("placeForUnlocker", _placeForUnlocker, engine::optional);
}

Handle<engine::Animator> AwardIcon::LockAnimator() const { return _lock->GetComponent<engine::Animator>(); }

void AwardIcon::Init(bool unlocked, const Asset<engine::Sprite>& sprite) {
    const Handle<engine::Animator> animator = LockAnimator();
    if (unlocked && animator && animator->IsActiveAndEnabled()) animator->SetTrigger("alreadyUnlocked");
    // Only the image component is switched, so the lock's object stays in place and LockAnimator
    // can still find its animator for a later Unlock.
    _lock->SetEnabled(!unlocked);
    // An award that is not earned yet has no picture of its own; the score animation shows the template's.
    if (sprite) _iconImage->sprite = sprite;
}

void AwardIcon::Unlock() { frontend::FireTrigger(_lock, "unlock"); }

void AwardIcon::Lock() { _lock->SetEnabled(true); }

void AwardIcon::SetActive(bool active) { frontend::SetGroupShown(frontend::GroupOf(GetObject()), active); }

void AwardIcon::SetUnlocker(engine::Object* unlocker) {
    if (_placeForUnlocker) frontend::MatchPlace(unlocker, _placeForUnlocker);
}

void AwardIcon::ToggleAnimator(bool show) {
    if (const Handle<engine::Animator> animator = LockAnimator()) animator->SetEnabled(show);
}
