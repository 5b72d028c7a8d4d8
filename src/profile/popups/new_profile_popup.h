#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class InputField;
}

/// Asks for a name, and gives it to the blank profile or to a new one.
class NewProfilePopup : public Popup {
public:
    void Describe(engine::Fields& fields) override;

    void Open() override;
    /// The very first profile goes on with the start-up's content instead of beginning the story anew.
    void Open(bool firstProfile);
    void Escape(bool& escapeHandled) override;
    void ForceNameInputFocus();

    /// Judges the name as it would be stored. The message is empty for a valid one.
    bool IsNameValid(const std::string& name, std::string& validationMessage) const;

    Handle<engine::InputField> nameInput;
    Handle<engine::Button> acceptButton, backButton;
    /// Shown while the field is empty.
    Handle<engine::Text> tipText;
    /// Blanks do not count.
    int minCharacters = 3;

private:
    void Start() override;
    void Update() override;

    /// The player's own edit of the field, which makes the name theirs.
    void OnNameEdited();
    void OnNameChanged();
    /// Puts the name offered now, in the language read now, into a field that still holds the one offered before.
    void OnLanguageChanged();
    void Accept();
    Routine FocusNameInput();

    bool _editingFirstProfile = false;
    /// The field holds the name that it was opened with, untouched by the player.
    bool _offeredNameUntouched = false;
};
