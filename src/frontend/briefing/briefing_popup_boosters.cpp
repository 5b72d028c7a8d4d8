/*
 * Fills the briefing's booster buttons from the balance config, lets the player choose at most
 * one, and arms the choice for the level. ShowBoosters ties buttons to booster ids in
 * _offeredBoosters, where clicks and purchases later look them up. The choice waits in
 * _selectedBooster from the click until OnStartClickCallback hands it to the booster manager.
 */
#include "engine/widgets/canvas.h"

#include "core/extensions.h"
#include "core/m.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "economy/boosters/booster_data.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace {

/// Tutorial levels also offer the boosters of ordinary ones.
bool CompareLevelTypes(const std::string& boosterType, const std::string& levelType) {
    return boosterType == levelType || (boosterType == "TM" && levelType == "TU");
}

}  // namespace

void BriefingPopup::ShowBoosters(const std::string& levelType) {
    Extensions::Show(_boostersPanel);
    for (const Handle<engine::Object>& child : _boostersLayout->Children()) child->SetActive(false);
    _offeredBoosters.clear();

    for (const auto& booster : M::CFG()->balanceConfig->BoosterData()) {
        // The number offered so far is also the index of the next free button, so the loop must
        // end when the two sizes meet: with three buttons, a fourth matching booster is not
        // offered.
        if (_offeredBoosters.size() == _boosterButtons.size()) break;
        if (!CompareLevelTypes(booster->LevelType(), levelType)) continue;
        const Handle<BoosterObject> button = _boosterButtons[_offeredBoosters.size()];
        _offeredBoosters[booster->Id()] = button;
        button->Init(booster->Id(), {this, [this, id = booster->Id()] { OnBoosterClicked(id); }}, true, true, false);
        button->Show();
        button->SetLock(!booster->IsUnlocked());
    }
}

void BriefingPopup::HideBoosters() { Extensions::Hide(_boostersPanel); }

void BriefingPopup::OnBoosterClicked(const std::string& boosterName) {
    const bool owned = M::PP()->GetBoosterCount(boosterName) > 0;
    // Clicking the selected booster again clears the choice, and so does clicking one the player
    // has none of: with A selected, a click on A or on an unowned B leaves nothing selected.
    _selectedBooster = owned && boosterName != _selectedBooster ? boosterName : "";
    for (const auto& [id, button] : _offeredBoosters) {
        if (id == _selectedBooster) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
    if (!owned)
        M::UI()->shopPopup->OpenBoosterShop(boosterName,
                                            {this, [this, boosterName] { BoosterPurchaseAnimation(boosterName); }});
}

void BriefingPopup::BoosterPurchaseAnimation(const std::string& boosterName) {
    const Handle<BoosterObject> button = _offeredBoosters.ValueOr(boosterName, nullptr);
    // The shop calls back later, when the offer may have been rebuilt without this booster.
    if (!button) return;
    BoosterObjectIconController::FlyFromCentre(GetObject(), BoosterManager::GetBoosterData(boosterName)->Icon(),
                                               button->Position());
}

void BriefingPopup::OnStartClickCallback() {
    M::BoosterManager()->RefreshManagerData();
    if (!_selectedBooster.empty()) M::BoosterManager()->SetBooster(_selectedBooster);
}
