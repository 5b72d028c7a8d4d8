// The in-game menu's booster slot.

#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/routine_util.h"
#include "data/config/config_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/boosters/boosters_popup.h"
#include "level/flow/level_manager.h"
#include "level/presentation/hud/ingame_menu.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_config.h"

namespace {

// Fills the booster slot with either the current booster or a button that opens the choice, and
// moves the slot and its icon on screen. ShowBooster starts two routines that run side by side:
// one slides the slot in, the other flies the booster's icon into it. They meet through
// isBoosterSlideOut, which the slide sets at its end and the flight waits for. A pick in the popup
// takes the same flight, but waits for the popup to close instead.
constexpr float kIconFlightSeconds = 1;

}  // namespace

Handle<engine::RectTransform> IngameMenu::BoosterRect() const {
    return engine::RectTransform::Of(_boosterObject->GetObject());
}

void IngameMenu::SetBoosterUIOffset(Vec2 offset) {
    if (!_initialized) return;
    // Kept as a member because SlideBoosterOut reads it at every step: an offset that changes
    // during a slide bends the rest of it to the new place.
    _boosterSlideDestination = {_defaultBoosterUIPosition + offset, 0};
    BoosterRect()->SetAnchoredPosition(_boosterSlideDestination);
}

void IngameMenu::RefreshBooster() {
    if (const std::shared_ptr<BoosterData> booster = M::BoosterManager()->CurrentBooster) {
        BindBooster(booster->Id(), true);
    } else {
        OfferBoosterChoice();
    }
    _boosterObject->SetDefaultSize();
}

void IngameMenu::BindBooster(const std::string& boosterId, bool showPlus) {
    _boosterObject->Init(boosterId, {_boosterObject, &::BoosterObject::Activate}, false, showPlus, true);
    const std::shared_ptr<BoosterData> booster = BoosterManager::GetBoosterData(boosterId);
    if (_boosterCaption && booster) _boosterCaption->SetText(booster->DisplayName());
}

void IngameMenu::OfferBoosterChoice() {
    const Action openChoice(this, [this] {
        M::UI()->boostersPopup->Open(M::LM()->levelData.type, {this, &IngameMenu::ChooseBooster}, "ui_ok");
    });
    _boosterObject->Init("", openChoice, false, true, true);
    _boosterObject->SetIcon(M::CFG()->UIConfig->GetBoosterShopGameplayIcon());
    // The picture alone does not tell a newcomer that it leads to the boosters.
    if (_boosterCaption) _boosterCaption->SetText("ui_boosters");
}

void IngameMenu::ChooseBooster(const std::string& boosterId) {
    M::BoosterManager()->SetBooster(boosterId);
    // The booster is current from the line above, while the slot goes on showing its old content
    // until the icon lands.
    StartRoutine(FlyBoosterIcon(boosterId, [] { return !M::UI()->boostersPopup->IsVisible(); }));
}

void IngameMenu::ShowBooster() {
    // Leaving here keeps boosterShown as it was.
    if (!C::IF_ENABLE_FREE_TO_PLAY || !M::PP()->AnyBoosterUnlocked(M::LM()->levelData.type)) return;
    _boosterObject->Show();
    _boosterObject->SetButtonInteractable(true);
    boosterShown = true;
    StartRoutine(SlideBoosterOut());
    if (const std::shared_ptr<BoosterData> booster = M::BoosterManager()->CurrentBooster) {
        // Although a booster is already chosen, the slot shows the choice until the icon arrives
        // and binds it.
        OfferBoosterChoice();
        // A true left by an earlier slide would let the icon take off while the slot is still
        // moving.
        isBoosterSlideOut = false;
        // The booster flies from the middle of the screen, where the banner stands: it waits for the banner to go.
        StartRoutine(FlyBoosterIcon(booster->Id(),
                                    [this] { return IsCurtainGone() && isBoosterSlideOut && !StartBannerShowing(); }));
    }
}

void IngameMenu::HideBooster() {
    _boosterObject->Hide();
    boosterShown = false;
}

void IngameMenu::ForceDeActivateBooster() {
    if (M::BoosterManager()->CurrentBooster) _boosterObject->ForceDurationEnd();
}

Routine IngameMenu::SlideBoosterOut() {
    co_await RoutineUtil::OverRealSeconds(_booserIconSlideOutOvertime, [this](float part) {
        // Only x follows the curve; y stays at the destination's height throughout.
        const float x = engine::Slerp(_boosterStartPositionForAnimation, _boosterSlideDestination, part).x;
        BoosterRect()->SetAnchoredPosition({x, _boosterSlideDestination.y});
    });
    BoosterRect()->SetAnchoredPosition(_boosterSlideDestination);
    isBoosterSlideOut = true;
}

// Both parameters are taken by value, since the routine outlives the call that started it.
Routine IngameMenu::FlyBoosterIcon(std::string boosterId, std::function<bool()> condition) {
    const std::shared_ptr<BoosterData> booster = BoosterManager::GetBoosterData(boosterId);
    if (!booster) co_return;
    // Off through both the wait and the flight; onArrival turns it on again. An id without data
    // has returned before this, leaving the button untouched.
    _boosterObject->SetButtonInteractable(false);
    co_await engine::Until(condition);

    const Action onArrival(this, [this, boosterId] {
        BindBooster(boosterId, false);
        _boosterObject->SetButtonInteractable(true);
    });
    const Handle<BoosterObjectIconController> icon = M::UI()->CreateBoosterIcon();
    // The slot's position is read once, at launch, so the slot should be at rest by then.
    icon->Init(kIconFlightSeconds, booster->Icon(), Vec3(0), _boosterObject->Position(), GetObject()->Parent(), Vec3(1),
               true, false, true, onArrival);
    icon->StartAnimation();
}
