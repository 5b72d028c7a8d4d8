/*
 * Applies a booster to the running level and takes its effects back. ActivateCurrentBooster uses
 * up one booster from the profile, then checks the booster's parameters one by one and starts what
 * belongs to each. RemoveBoosterFromGame undoes this through DeactivateCurrentBooster for the
 * frozen clock, walkers and bubble colours, and StopLastingEffects for the particles. Particle
 * effects are children of the object they decorate and are listed in _currentParticles, which is
 * how they are found again.
 */
#include "engine/render/particle_system.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order_manager.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/service_point.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace {

// Added to the position of the checkout register: a register at (2, 0, 5) gets its effect at (2,
// 0.5, 4.9).
constexpr Vec3 kCoinEffectOffset{0, 0.5f, -0.1f};
constexpr Vec3 kSpeedEffectOffset{0, 0, -0.1f};

// The clock itself is switched before the HUD is looked up, so it stops and starts even when no
// HUD is present. The particle plays only on freezing.
void SetClockFrozen(bool frozen) {
    frozen ? M::UI()->StopClock() : M::UI()->StartClock();
    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    if (!hud) return;
    if (frozen) hud->AnimateClockParticle();
    frozen ? hud->Clock()->FreezeEnter() : hud->Clock()->FreezeLeave();
    hud->ChangeFreezeImageAlpha(frozen ? 1 : 0);
}

/// Everybody but the operatives.
void SetWalkersFrozen(bool frozen) {
    for (const auto& actor : M::LM()->GetActors()) {
        const auto walker = actor->GetComponent<PathWalker>();
        // Operatives can appear among the actors too, so they are picked out by comparing with the
        // operatives list.
        if (!walker || engine::Contains(M::LM()->operatives, walker.Get())) continue;
        frozen ? walker->Freeze() : walker->Resume();
    }
}

/// Without a colour, each gets its own back.
void PaintFillBubbles(std::optional<Color> color) {
    for (const auto& bubble : M::UI()->bubbleCanvas->bubbles) {
        // Bubbles of other kinds give null here and keep their look.
        const auto fill = bubble ? bubble->bubbleComponent.As<BubbleComponentFill>() : nullptr;
        if (fill) fill->SetFillColor(color.value_or(fill->fillColor));
    }
}

// Ends the current gameplay only if it is a story-based minigame and not the level's main
// gameplay, so the main one is never cut short here.
void SkipStoryMinigame() {
    const Handle<Minigame> gameplay = M::LM()->CurrGameplay();
    if (gameplay && gameplay.Get() != M::LM()->MainGameplay().Get() &&
        gameplay->gameplayMinigameType == RewardMinigameType::storyBasedMinigame) {
        gameplay->ShowMinigameResultAndFinish();
    }
}

}  // namespace

// The selection and the count are checked first, so a refused call changes nothing in the level or
// the profile.
void BoosterManager::ActivateCurrentBooster() {
    if (!CurrentBooster) return DebugManager::Log("<No booster was selected>");
    if (M::PP()->GetBoosterCount(CurrentBooster->Id()) <= 0) return;
    M::LM()->anyBoosterWasUsed = true;
    RemoveBoosterFromProfile();
    BoosterActivated = true;
    // Listeners receive the display name, which is a translation key, and not the booster's id.
    M::EM()->OnBoosterActivated(CurrentBooster->DisplayName());

    if (Carries(Parameter::freeze)) SetClockFrozen(true);
    if (Carries(Parameter::addHart)) {
        for (const auto& actor : M::LM()->GetActors()) {
            if (const auto customer = actor->GetComponent<Customer>()) AddHeart(*customer);
        }
    } else if (Carries(Parameter::freeze)) {
        SetWalkersFrozen(true);
    }
    if (Carries(Parameter::nextLevel)) SkipStoryMinigame();
    if (Carries(Parameter::simpleServiceDropSpeed)) PaintFillBubbles(_fillBubbleSlowedColor);
    if (Carries(Parameter::cleanAll)) CleanAll();
    PlayLastingEffects();
}

// The heart is added first, so that the bubble then shows the updated satisfaction. A customer
// without a bubble still gets the heart, just without any display.
void BoosterManager::AddHeart(Customer& customer) {
    customer.AddHeartBeforeLast();
    const Handle<Bubble> bubble = customer.Bubble();
    if (!bubble) return;
    if (_enchanterParticle) {
        _enchanterParticle->Play();
    } else {
        // A missing particle is only logged; the bubble is updated all the same.
        DebugManager::LogError("Enchanter particle: Particle was not assigned!");
    }
    bubble->UpdateMoodValue(customer.satisfaction);
    if (bubble->bubbleComponent) bubble->bubbleComponent->AnimateComponent();
}

void BoosterManager::CleanAll() {
    // Cleaning can take spots off the order manager's list.
    for (const auto& spot : engine::Snapshot(M::OM()->orderPoints)) {
        // Spots that were dirty from the start are left as they are, along with those that need no
        // cleaning.
        if (!spot || !spot->NeedsCleaning() || spot->DirtyOnInit()) continue;
        const Vec3 position = spot->bubbleSpeaker ? spot->bubbleSpeaker->BubblePoint() : spot->Position();
        const Particles sparkle = PlayEffectOn(spot->GetObject(), _cleanAllParticle, position);
        // Taken off the list, a boat's sparkle is no longer reached by StopUsedParticles, and
        // FindEffectOn will not reuse it.
        if (spot->type == OrderTargetType::Boat) engine::RemoveFirst(_currentParticles, sparkle);

        bool keySetterRemoved = false;
        if (spot->servicePoint) spot->servicePoint->SelfClean(keySetterRemoved, {});
    }
}

// Starts the effects that stay on for as long as the booster works. StopLastingEffects tests the
// same parameters and targets, so a new effect here needs its counterpart there.
void BoosterManager::PlayLastingEffects() {
    if (const auto till = M::LM()->CheckoutRegister(); till && Carries(Parameter::checkoutCoinMultiplier)) {
        PlayEffectOn(till->GetObject(), _coinBananzaParticle, till->Position() + kCoinEffectOffset);
    }
    if (!Carries(Parameter::gameplaySpeed)) return;
    for (const auto& operative : M::LM()->operatives) {
        if (operative)
            PlayEffectOn(operative->GetObject(), _speedyFeetParticle, operative->Position() + kSpeedEffectOffset);
    }
}

void BoosterManager::StopLastingEffects() {
    if (Carries(Parameter::checkoutCoinMultiplier)) {
        if (const auto till = M::LM()->CheckoutRegister()) StopEffectOn(till->GetObject());
    }
    // This return skips everything below it, so checks for other parameters belong above.
    if (!Carries(Parameter::gameplaySpeed)) return;
    for (const auto& operative : M::LM()->operatives) {
        if (operative) StopEffectOn(operative->GetObject());
    }
}

void BoosterManager::DeactivateCurrentBooster() {
    // Clears the flag and tests its old value in one step, so a second call does not start the
    // clock or resume the walkers again.
    if (!std::exchange(BoosterActivated, false)) return;
    if (Carries(Parameter::freeze)) {
        SetClockFrozen(false);
        SetWalkersFrozen(false);
    }
    if (Carries(Parameter::simpleServiceDropSpeed)) PaintFillBubbles(std::nullopt);
}

void BoosterManager::RemoveBoosterFromProfile() {
    if (!CurrentBooster || M::PP()->GetBoosterCount(CurrentBooster->Id()) <= 0) return;
    M::PP()->RemoveBooster(CurrentBooster->Id());
    // Saved at once, so the used booster stays used even if the game ends during the level.
    M::PP()->ForcedSave();
}

// Both undo steps ask Carries what to take back, so CurrentBooster is cleared only after them. The
// particles are stopped even if the booster was already deactivated.
void BoosterManager::RemoveBoosterFromGame(bool showActivationIconInstead) {
    if (!CurrentBooster) return;
    DeactivateCurrentBooster();
    StopLastingEffects();
    CurrentBooster = nullptr;
    BoosterOnCooldown = false;
    if (const auto& menu = M::UI()->gamePlayMenu)
        showActivationIconInstead ? menu->RefreshBooster() : menu->HideBooster();
}

void BoosterManager::StopUsedParticles() {
    for (const Particles& particles : _currentParticles) {
        // Effects that do not loop are left to play out by themselves. Entries stay in the list
        // and can be played again.
        if (particles && particles->loop) particles->Stop();
    }
}

// Returns the first listed effect whose parent is the target, whatever kind of effect it is.
BoosterManager::Particles BoosterManager::FindEffectOn(const engine::Object* target) const {
    for (const Particles& particles : _currentParticles) {
        if (particles && particles->GetObject()->Parent() == target) return particles;
    }
    return nullptr;
}

// Keeps one listed effect per target. If there already is one, it is played again where it stands,
// and the effect and position passed in are ignored. Returns null when there is neither a listed
// effect nor one to create.
BoosterManager::Particles BoosterManager::PlayEffectOn(engine::Object* target, const engine::Object* effect,
                                                       Vec3 position) {
    Particles particles = FindEffectOn(target);
    if (!particles && effect) {
        particles = engine::Instantiate(effect, position, target)->GetComponent<engine::ParticleSystem>();
        _currentParticles.push_back(particles);
    }
    if (particles) particles->Play();
    return particles;
}

void BoosterManager::StopEffectOn(const engine::Object* target) const {
    if (const Particles particles = FindEffectOn(target)) particles->Stop();
}
