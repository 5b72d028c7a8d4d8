#include "profile/popups/new_profile_popup.h"

#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "profile/player_profile.h"
#include "profile/save/json_serialization_methods.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr std::string_view kForbiddenChars = "[]()<>{}/\\!@#$%^&*+=?.,;:~_";

std::string AsStored(const std::string& name) { return JSONSerializationMethods::RemoveEscapeChars(name); }
bool IsProfileBlank() { return M::PP()->GetCurrentName() == C::DEFAULT_PLAYER_NAME; }

bool AreSettingsShowing() {
    const auto& settings = M::UI()->settingsPopup;
    return settings && (settings->isOpen || settings->IsHalfOpen());
}

}  // namespace

void NewProfilePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("nameInput", nameInput);
    fields("acceptButton", acceptButton);
    fields("backButton", backButton);
    fields("tipText", tipText);
    fields("minCharacters", minCharacters);
    fields.Method("ForceNameInputFocus", this, &NewProfilePopup::ForceNameInputFocus);
}

void NewProfilePopup::Start() {
    nameInput->onValueChanged.Subscribe(this, &NewProfilePopup::OnNameEdited);
    M::EM()->LanguageChanged.Subscribe(this, [this] { OnLanguageChanged(); });
    acceptButton->onClick.Subscribe(this, &NewProfilePopup::Accept);
    backButton->onClick.Subscribe(this, [this] {
        acceptButton->SetInteractable(false);  // Return still arrives while it slides away
        Close();
        M::UI()->changeProfilePopup->Open();
    });
}

void NewProfilePopup::Update() {
    const bool returnPressed = isOpen && engine::Service<engine::Input>().Keyboard(engine::Key::Return).pressed;
    if (returnPressed && !AreSettingsShowing()) Accept();
}

void NewProfilePopup::Open(bool firstProfile) {
    _editingFirstProfile = firstProfile;
    Open();
}

void NewProfilePopup::Open() {
    if (M::UI()->changeProfilePopup) M::UI()->changeProfilePopup->Close();
    // The first name cannot be skipped, and a return button that does nothing would only look broken.
    const bool canGoBack = !IsProfileBlank();
    backButton->SetInteractable(canGoBack);
    backButton->SetActive(canGoBack);
    Popup::Open();
    nameInput->SetCaretColor(nameInput->textComponent->color);
    Extensions::SetValue(nameInput, M::LANG()->Item("ui_default_profile_name"));
    _offeredNameUntouched = true;
    OnNameChanged();
}

void NewProfilePopup::OnLanguageChanged() {
    // Only the name offered and left as it was follows the language, in the field and, once taken as it stood, in the
    // profile: one that the player typed, even the same letters, is theirs.
    if (!isOpen || !_offeredNameUntouched) return;
    Extensions::SetValue(nameInput, M::LANG()->Item("ui_default_profile_name"));
    OnNameChanged();
}

void NewProfilePopup::Escape(bool& escapeHandled) {
    escapeHandled = backButton->Interactable();
    if (escapeHandled) backButton->onClick.Raise();
}

void NewProfilePopup::ForceNameInputFocus() {
    if (!nameInput->IsFocused()) StartRoutine(FocusNameInput());
}

Routine NewProfilePopup::FocusNameInput() {
    nameInput->ActivateInputField();
    co_await engine::NextFrame();
    nameInput->MoveTextEnd();
}

void NewProfilePopup::OnNameEdited() {
    _offeredNameUntouched = false;
    OnNameChanged();
}

void NewProfilePopup::OnNameChanged() {
    const std::string name = nameInput->GetText();
    tipText->SetActive(name.empty());
    // Wherever they are typed or pasted: a name also goes into the diagnostic log, where they could pass for markup.
    std::string allowed = name;
    std::erase_if(allowed, [](char letter) { return kForbiddenChars.find(letter) != std::string_view::npos; });
    if (allowed != name) {
        nameInput->SetText(allowed);  // which comes back here
        return;
    }
    std::string message;
    acceptButton->SetInteractable(IsNameValid(name, message));
    if (systemMessageText) systemMessageText->SetText(message);
}

bool NewProfilePopup::IsNameValid(const std::string& name, std::string& validationMessage) const {
    const std::string stored = AsStored(name);
    const char* problem = nullptr;
    // A slot that took the offered name shows it in whichever language is spoken, so it takes that name in all of them.
    const auto taken = [&](const std::string& slotName) {
        if (slotName != C::OFFERED_PLAYER_NAME) return slotName == stored;
        return _offeredNameUntouched || PlayerProfile::ShownName(slotName) == stored;
    };
    if (engine::CharacterCount(engine::ReplaceAll(stored, " ", "")) < minCharacters) {
        problem = "player_name_too_short";
    } else if (stored == C::DEFAULT_PLAYER_NAME || std::ranges::any_of(M::PP()->GetSlotsNames(), taken)) {
        problem = "player_name_already_taken";
    }
    validationMessage = problem ? M::LANG()->Item(problem) : std::string();
    return !problem;
}

void NewProfilePopup::Accept() {
    if (!acceptButton->Interactable()) return;
    acceptButton->SetInteractable(false);
    // The offered name taken as it stood is the game's word, not one the player wrote: it follows the language.
    const std::string name = std::exchange(_offeredNameUntouched, false) ? std::string(C::OFFERED_PLAYER_NAME)
                                                                         : AsStored(nameInput->GetText());
    if (M::UI()->changeProfilePopup) M::UI()->changeProfilePopup->Close();

    PlayerProfile& profile = *M::PP();
    {
        // The new slot is saved before it is selected and read back; the file gets both saves at once.
        const engine::SavedTogether together;
        const bool namesBlankSlot = IsProfileBlank();
        if (namesBlankSlot) {
            profile.SetCurrentName(name);
        } else {
            profile.AddSlot(name);
        }
        profile.Save();
        // A blank slot need not be the last: one whose text was unreadable keeps its place.
        profile.SelectSlot(namesBlankSlot ? profile.selectedSlot : profile.GetSlotsCount() - 1);
        profile.Save();
    }

    if (!std::exchange(_editingFirstProfile, false)) M::MM()->PlayNewProfile();
    if (const auto& menu = M::UI()->mainMenu) menu->UpdateProfile();
    Close();
}
