/*
 * Runs a dialog that waits for a typed code: Open stores the expected code and the success action,
 * and the confirm button compares the input with that code.
 */
#include "publisher/popups/code_popup.h"

#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

void CodePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("headerText", headerText);
    fields("messageText", messageText);
    fields("inputField", inputField);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
}

void CodePopup::Init() {
    Popup::Init();
    confirmButton->SetOnClick({this, &CodePopup::OnConfirmButtonClick});
}

void CodePopup::Open(const std::string& translatedHeader, const std::string& translatedMessage, std::string code,
                     Action onSuccessfulConfirm, Action onCancel) {
    Open();
    headerText->SetText(translatedHeader);
    messageText->SetText(translatedMessage);
    inputField->SetText("");
    _onSuccessfulConfirm = std::move(onSuccessfulConfirm);
    _code = std::move(code);
    cancelButton->SetOnClick(std::move(onCancel));
}

void CodePopup::OnConfirmButtonClick() {
    // The match is exact, case and spaces included; a wrong code leaves the popup open with the
    // typed text still there.
    if (inputField->GetText() != _code) return;
    // The action runs while the popup is still open.
    _onSuccessfulConfirm();
    Close();
}
