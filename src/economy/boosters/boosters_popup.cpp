/*
 * Runs the popup in which a booster is picked before a level. Open builds one button for each
 * booster of the level type, and a click either toggles the selection or, with none held, leads to
 * the shop. ShowSelection brings the buttons and the confirm button in line with _selectedBooster,
 * so it has to follow a change to either the selection or the list of buttons. OnConfirm hands the
 * chosen id, or an empty string, to the caller.
 */
#include "economy/boosters/boosters_popup.h"

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/extensions.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/booster_object_icon_controller.h"
#include "economy/shop/shop_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

void BoostersPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("okText", okText);
    fields("confirmButton", confirmButton);
    fields("boostersPanel", _boostersPanel);
    fields("boosterPrefab", _boosterPrefab);
    fields("boostersLayout", _boostersLayout);
}

void BoostersPopup::Start() {
    Popup::Start();
    confirmButton->onClick.Subscribe(this, &BoostersPopup::OnConfirm);
}

void BoostersPopup::Open(const std::string& boostersLvType, Callback<const std::string&> onConfirm,
                         const std::string& okTextKey) {
    Open();
    // Comes before ShowBoosters, which marks the selection as its last step. A choice left from an
    // earlier opening survives if the player still holds that booster.
    RefreshSelectedBooster();
    ShowBoosters(boostersLvType);
    _onConfirm = std::move(onConfirm);
    okText->SetText(M::LANG()->Item(okTextKey));
}

void BoostersPopup::Close() {
    Popup::Close();
    M::UI()->currencyCanvas->Hide();
}

void BoostersPopup::Refresh() {
    M::UI()->currencyCanvas->OnCurrencyChange();
    for (const auto& button : _boosterButtons) button->Refresh();
}

void BoostersPopup::OnViewReturn() {
    Popup::OnViewReturn();
    // Counts may have changed while another view was on top, such as the shop that
    // OnBoosterClicked opens.
    Refresh();
}

void BoostersPopup::ShowBoosters(const std::string& lvType) {
    Extensions::Show(_boostersPanel);
    // The buttons are made anew for each level type; a pad moves among those of this one.
    for (const auto& button : _boosterButtons) {
        // Slots leave the view while their buttons still exist, since the component is reached
        // through the button; clearing the layout comes after.
        if (button) RemoveSlotFromView(button->GetComponent<SelectableObject>());
    }
    Extensions::ClearAllChildrens(_boostersLayout);
    _boosterButtons.clear();
    for (const auto& booster : GameData::Boosters()) {
        if (booster->LevelType() != lvType) continue;
        const Handle<BoosterObject> button = engine::Instantiate(_boosterPrefab, _boostersLayout);
        button->Init(booster->Id(), {this, [this, booster] { OnBoosterClicked(booster->Id()); }}, true, true, false);
        // Must follow Init, which puts the booster's own icon in place; a locked booster then gets
        // the lock sprite over it and loses its count box.
        button->SetLock(!booster->IsUnlocked());
        if (const auto selectable = button->GetComponent<SelectableObject>()) AddSlotToView(selectable);
        _boosterButtons.push_back(button);
    }
    ShowSelection();
}

void BoostersPopup::RefreshSelectedBooster() {
    if (M::PP()->GetBoosterCount(_selectedBooster) <= 0) _selectedBooster.clear();
}

void BoostersPopup::ShowSelection() {
    for (const auto& button : _boosterButtons)
        button->BoosterId == _selectedBooster ? button->Select() : button->Deselect();
    // Confirm needs a selected booster with a button here. A selection kept from another level
    // type has none, so it can't be confirmed.
    confirmButton->SetInteractable(GetBoosterObjectByName(_selectedBooster) != nullptr);
}

void BoostersPopup::OnBoosterClicked(const std::string& boosterName) {
    // With none held, a click opens the shop and leaves the selection alone; a purchase plays the
    // flying icon, and the booster still has to be clicked to be selected.
    if (M::PP()->GetBoosterCount(boosterName) <= 0) {
        M::UI()->shopPopup->OpenBoosterShop(boosterName, {this, [=, this] { BoosterPurchaseAnimation(boosterName); }});
        return;
    }
    // A second click on the selected booster clears the selection, and a click on another one
    // moves it.
    _selectedBooster = _selectedBooster == boosterName ? std::string() : boosterName;
    ShowSelection();
}

// Both members are emptied before the callback runs, so whatever it sets by opening the popup
// again isn't wiped afterwards.
void BoostersPopup::OnConfirm() { std::exchange(_onConfirm, {})(std::exchange(_selectedBooster, {})); }

void BoostersPopup::BoosterPurchaseAnimation(const std::string& boosterName) {
    // The popup may show another level type by the time of the purchase; without a button there is
    // no place to fly to.
    if (const Handle<BoosterObject> button = GetBoosterObjectByName(boosterName)) {
        BoosterObjectIconController::FlyFromCentre(GetObject(), BoosterManager::GetBoosterData(boosterName)->Icon(),
                                                   button->Position());
    }
}

Handle<BoosterObject> BoostersPopup::GetBoosterObjectByName(const std::string& boosterName) const {
    for (const auto& button : _boosterButtons) {
        if (button->BoosterId == boosterName) return button;
    }
    return nullptr;
}
