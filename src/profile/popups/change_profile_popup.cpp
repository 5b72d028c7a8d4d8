/*
 * Lets the player pick, create or delete a profile from a fixed set of rows, one for each slot
 * index. A click on a row changes only the pending choice in selectedProfileIndex; the profile
 * itself switches when OK is pressed. Deleting goes through a confirmation popup, and the pending
 * choice carries the index across to the callback. Each opening fills the rows again from the
 * profile, which discards a choice that wasn't confirmed.
 */
#include "profile/popups/change_profile_popup.h"

#include "core/m.h"
#include "frontend/menus/main_menu.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using Root::ButtonSkinType;

void ChangeProfilePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("profilesLayout", profilesLayout);
    fields("newProfileButton", newProfileButton);
    fields("deleteProfileButton", deleteProfileButton);
    fields("okButton", okButton);
    fields.Method("OnClickResetButton", this, &ChangeProfilePopup::OnClickResetButton);
}

void ChangeProfilePopup::Start() {
    Popup::Start();
    FindRows();
    newProfileButton->onClick.Subscribe(this, &ChangeProfilePopup::OnClickNewProfile);
    deleteProfileButton->onClick.Subscribe(this, [this] { OnClickDeleteProfile(); });
    okButton->onClick.Subscribe(this, &ChangeProfilePopup::OnClickOkButton);
}

void ChangeProfilePopup::Open() {
    FindRows();
    FillRows();
    // A new profile can be started only while the profile reports available slots.
    newProfileButton->SetInteractable(M::PP()->AvailableSlots());
    Popup::Open();
}

void ChangeProfilePopup::FindRows() {
    // Start and Open both call this, and whichever runs first does the work. Without the guard,
    // rows and click handlers would be added twice.
    if (!_rows.empty()) return;
    for (const auto& row : profilesLayout) {
        const auto button = row->GetComponentInChildren<Root::SkinableButton>();
        // The count is captured before the row is added, so the first button gets index 0 and the
        // number matches its place in _rows.
        button->onClick.Subscribe(this, [this, index = engine::Count(_rows)] { OnClickProfile(index); });
        _rows.push_back({button, button->GetComponentInChildren<engine::Text>(),
                         row->Find(CHECKMARK_NAME)->GetComponent<engine::Image>()});
    }
}

void ChangeProfilePopup::FillRows() {
    const std::vector<std::string> names = M::PP()->GetSlotsNames();
    selectedProfileIndex = M::PP()->selectedSlot;
    for (int index = 0; index < engine::Count(_rows); ++index) {
        const bool used = engine::IsIndexOf(names, index);
        const bool current = index == selectedProfileIndex;
        // Rows beyond the existing names are shown as "Empty" and can't be clicked. With two
        // profiles, rows 0 and 1 react and the rest don't.
        _rows[index].button->SetInteractable(used);
        _rows[index].name->SetText(used ? PlayerProfile::ShownName(names[index]) : "Empty");
        _rows[index].checkmark->SetActive(current);
        ReskinButton(index, used ? ButtonSkinType::profile : ButtonSkinType::emptyProfile);
    }
    // Comes after the loop because the loop has given the selected row the ordinary skin.
    ReskinButton(selectedProfileIndex, ButtonSkinType::activeProfile);
}

void ChangeProfilePopup::ReskinButton(int index, ButtonSkinType skinType) {
    if (!engine::IsIndexOf(_rows, index)) return;
    _rows[index].button->skinType = skinType;
    _rows[index].button->UIGameSkin();
}

void ChangeProfilePopup::OnClickProfile(int index) {
    // The old row is reset before the new one is highlighted, so clicking the row already chosen
    // leaves it active. The checkmark doesn't move; it still shows the slot in use.
    ReskinButton(std::exchange(selectedProfileIndex, index), ButtonSkinType::profile);
    ReskinButton(index, ButtonSkinType::activeProfile);
}

void ChangeProfilePopup::OnClickOkButton() {
    PlayerProfile& profile = *M::PP();
    // If the choice is the slot already in use, nothing is switched and the popup stays open.
    if (!engine::IsIndexOf(profile.slots, selectedProfileIndex) || selectedProfileIndex == profile.selectedSlot) return;
    profile.SelectSlot(selectedProfileIndex);
    profile.Save();
    if (const auto& menu = M::UI()->mainMenu) menu->UpdateProfile();
    Close();
}

void ChangeProfilePopup::OnClickNewProfile() {
    Close();
    M::UI()->newProfilePopup->Open();
}

void ChangeProfilePopup::OnClickDeleteProfile() {
    if (!engine::IsIndexOf(M::PP()->slots, selectedProfileIndex)) return;
    Close();
    const Handle<LangManager> lang = M::LANG();
    const std::string question = lang->Item("ui_delete_profile_content") +
                                 PlayerProfile::ShownName(M::PP()->slots[selectedProfileIndex]->name) + "?";
    // The second callback reopens this popup. Open resets the pending choice to the slot in use,
    // so the row that was picked for deletion is no longer selected.
    M::UI()->confirmationPopup->Open({this, &ChangeProfilePopup::DeletePickedProfile},
                                     {this, &ChangeProfilePopup::Open}, lang->Item("ui_delete_profile_header"),
                                     question, lang->Item("ui_yes"), lang->Item("ui_no"), nullptr, nullptr,
                                     kYesGivesUp.confirm, kYesGivesUp.cancel, true, false);
}

void ChangeProfilePopup::DeletePickedProfile() {
    M::PP()->DeleteSlot(selectedProfileIndex);
    // Keeps the index inside the shortened list: deleting index 2 of three profiles leaves two, so
    // the index becomes 1. With none left it is -1, which ReskinButton ignores.
    selectedProfileIndex = std::min(selectedProfileIndex, M::PP()->GetSlotsCount() - 1);
    const Handle<UIManager> ui = M::UI();
    if (ui->mainMenu) ui->mainMenu->UpdateProfile();
    // The list is shown again unless the new profile popup is already open, in which case this
    // popup stays closed.
    if (!engine::Contains(ui->openPopups, ui->newProfilePopup.Get())) Open();
    ui->buttonBlocker->Hide();
}
