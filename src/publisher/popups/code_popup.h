/*
 * Declares a dialog whose texts, expected code and success action are replaced at each opening
 * with arguments.
 */
#pragma once

#include "ui/popups/popup.h"

namespace engine {
class InputField;
}

/// A question that can only be confirmed by typing a code.
class CodePopup : public Popup {
public:
    using Popup::Open;

    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Open(const std::string& translatedHeader, const std::string& translatedMessage, std::string code,
              Action onSuccessfulConfirm, Action onCancel);
    void OnConfirmButtonClick();

    Handle<engine::Text> headerText, messageText;
    Handle<engine::InputField> inputField;
    Handle<engine::Button> confirmButton, cancelButton;

private:
    // Set by the five-argument Open and run only when the typed text equals _code.
    Action _onSuccessfulConfirm;
    std::string _code;
};
