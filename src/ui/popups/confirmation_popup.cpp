/*
 * Serves four forms from one set of widgets: a question with two answers, a message with one, an
 * information with none, and a choice between cloud buttons. Each opening sets its texts, arranges
 * the buttons, opens the base popup and ends in TakeInput, which makes this the input's view. A
 * press takes its callback out before running it. SetOnTop moves the popup and the shared dim into
 * the tutorial layer, and Close brings them back.
 */
#include "ui/popups/confirmation_popup.h"

#include "core/m.h"
#include "tutorials/steps/tutorial_kinds.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/translator.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using Root::ButtonSkinType;
using Root::SkinableButton;

namespace {

ButtonSkinType SkinOf(const engine::Button& button) {
    const auto skinable = button.GetComponent<SkinableButton>();
    return skinable ? skinable->skinType : ButtonSkinType::none;
}

void SetSkin(const engine::Button& button, ButtonSkinType type) {
    const auto skinable = button.GetComponent<SkinableButton>();
    // The exchange stores the new skin and yields the old one, so the button is redrawn only when
    // the skin differs.
    if (skinable && std::exchange(skinable->skinType, type) != type) skinable->UIGameSkin();
}

// Emptied before the call, not after: an action that opens this popup again would otherwise lose
// the callback it has just set.
void RunOnce(Action& action) { std::exchange(action, nullptr)(); }

}  // namespace

void ConfirmationPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("titleText", titleText);
    fields("descriptionText", descriptionText);
    fields("okText", okText);
    fields("cancelText", cancelText);
    fields("confirmButton", confirmButton);
    fields("declineButton", declineButton);
    fields("optionalYesImage", optionalYesImage, engine::optional);
    fields("optionalNoImage", optionalNoImage, engine::optional);
    fields("cloudSaveButtonsParent", cloudSaveButtonsParent, engine::optional);
    fields("facebookButton", facebookButton, engine::optional);
    fields("appleButton", appleButton, engine::optional);
}

void ConfirmationPopup::Init() {
    Popup::Init();
    // Read before an opening can change them; the message and information forms put these skins
    // back after a question that used its own.
    _defaultConfirmSkin = SkinOf(*confirmButton);
    _defaultCancelSkin = SkinOf(*declineButton);
}

void ConfirmationPopup::Start() {
    Popup::Start();
    confirmButton->onClick.Subscribe(this, &ConfirmationPopup::OnConfirm);
    declineButton->onClick.Subscribe(this, &ConfirmationPopup::OnDecline);
    if (facebookButton) facebookButton->onClick.Subscribe(this, &ConfirmationPopup::OnFacebookButtonPressed);
    if (appleButton) appleButton->onClick.Subscribe(this, &ConfirmationPopup::OnAppleButtonPressed);
    // Close returns the popup to this parent after SetOnTop has moved it.
    _originalParent = GetObject()->Parent();
}

void ConfirmationPopup::Open(Action onConfirm, Action onDecline, const std::string& title, const std::string& message,
                             const std::string& confirm, const std::string& cancel,
                             const Asset<engine::Sprite>& noSprite, const Asset<engine::Sprite>& yesSprite,
                             ButtonSkinType confirmSkin, ButtonSkinType cancelSkin, bool setOnTop, bool setLast) {
    _onConfirm = std::move(onConfirm);
    _onDecline = std::move(onDecline);
    okText->SetText(confirm);
    cancelText->SetText(cancel);
    Arrange(Form::Question, title, message);
    Popup::Open();
    if (setOnTop) {
        SetOnTop(setLast);
        // Only a step that shows on a popup now takes its light along; one that has finished, such as the close of the
        // boosters' choice earlier in the shift, would lift the light of a lesson of the room over the question.
        const Handle<Tutorial> lesson = M::TutorialManager()->CurrentTutorial();
        if (lesson.As<TutorialShowOnPopup>() && lesson->OnShow()) SetTutorialSpotlightOnTop(setLast);
    }
    SetButtonsSkins(confirmSkin, cancelSkin);
    TakeInput(true, noSprite, yesSprite);
}

void ConfirmationPopup::Open(Action onConfirm, const std::string& title, const std::string& msg,
                             const std::string& confirm, const Asset<engine::Sprite>& buttonSprite, bool setOnTop,
                             bool setLast) {
    _onConfirm = std::move(onConfirm);
    // Drops what an earlier question left behind, as this form has no decline button.
    _onDecline = nullptr;
    okText->SetText(confirm);
    Arrange(Form::Message, title, msg);
    if (setOnTop) SetOnTop(setLast);
    Popup::Open();
    SetButtonsSkins(_defaultConfirmSkin, _defaultCancelSkin);
    TakeInput(true, nullptr, buttonSprite);
}

void ConfirmationPopup::Open(const std::string& title, const std::string& msg, bool) {
    _onDecline = nullptr;
    Arrange(Form::Information, title, msg);
    SetOnTop(false);
    Popup::Open();
    SetButtonsSkins(_defaultConfirmSkin, _defaultCancelSkin);
    TakeInput(true, nullptr, nullptr);
}

void ConfirmationPopup::OpenWithCloudButtons(Action facebookButtonAction, Action appleButtonAction,
                                             const std::string& title, const std::string& message) {
    _onFacebookButtonPressed = std::move(facebookButtonAction);
    _onAppleButtonPressed = std::move(appleButtonAction);
    Arrange(Form::CloudChoice, title, message);
    SetOnTop(false);
    Popup::Open();
    // Confirm and decline are hidden in this form, and are made unresponsive as well.
    TakeInput(false, nullptr, nullptr);
}

// A question shows confirm and decline, a message confirm alone. The other two forms show the
// return button instead, where there is one, and the cloud choice adds its own buttons.
void ConfirmationPopup::Arrange(Form form, const std::string& title, const std::string& message) {
    titleText->SetText(title);
    descriptionText->SetText(message);
    const bool isAnswered = form == Form::Question || form == Form::Message;
    confirmButton->SetActive(isAnswered);
    declineButton->SetActive(form == Form::Question);
    if (_retrunBtn) _retrunBtn->SetActive(!isAnswered);
    if (cloudSaveButtonsParent) cloudSaveButtonsParent->SetActive(form == Form::CloudChoice);
}

void ConfirmationPopup::TakeInput(bool interactable, const Asset<engine::Sprite>& noSprite,
                                  const Asset<engine::Sprite>& yesSprite) {
    confirmButton->SetInteractable(interactable);
    declineButton->SetInteractable(interactable);
    // The icons are placed by the width of their labels, so the openings set the label texts
    // before they come here.
    SetOptionalImage(cancelText, optionalNoImage, noSprite);
    SetOptionalImage(okText, optionalYesImage, yesSprite);
    M::IN()->SetView(this);
}

void ConfirmationPopup::Close() {
    Popup::Close();
    const Handle<UIManager> ui = M::UI();
    if (_originalParent && GetObject()->Parent() != _originalParent) GetObject()->SetParent(_originalParent, false);
    if (ui->originalParentPopupDim) {
        ui->popupDim->SetParent(ui->originalParentPopupDim, false);
        // The index counts among the children of the parent, so the dim must have its old parent
        // back first.
        ui->popupDim->SetSiblingIndex(ui->originalSibilingIndexPopupDim);
        ui->UpdatePopupDim();
    }
    // Undoes the raising of the spotlight that a question on top may have asked for.
    M::TutorialManager()->ResetSpotlight();
}

void ConfirmationPopup::Escape(bool& escapeHandled) {
    escapeHandled = true;
    // Escape presses decline where it is shown, else confirm: a question is declined, a message
    // confirmed. With neither button active, the base popup deals with it.
    for (const auto& button : {declineButton, confirmButton}) {
        if (button->GetObject()->IsActiveSelf()) return button->onClick.Raise();
    }
    Popup::Escape(escapeHandled);
}

void ConfirmationPopup::OnConfirm() { RunOnce(_onConfirm); }

void ConfirmationPopup::OnDecline() {
    RunOnce(_onDecline);
    // Follows the callback, so the view is handed back after the action has run.
    ReturnToPreviousView();
}

void ConfirmationPopup::OnFacebookButtonPressed() { RunOnce(_onFacebookButtonPressed); }

void ConfirmationPopup::OnAppleButtonPressed() { RunOnce(_onAppleButtonPressed); }

void ConfirmationPopup::SetOnTop(bool setLast) {
    Popup::SetOnTop();
    const Handle<UIManager> ui = M::UI();
    ui->popupDim->SetParent(ui->tutorialLayer, false);
    GetObject()->SetParent(ui->tutorialLayer, false);
    if (setLast) {
        // The dim goes last first and the popup after it, which leaves the popup directly above
        // its dim.
        ui->popupDim->SetAsLastSibling();
        GetObject()->SetAsLastSibling();
        return;
    }
    // Starts at the bottom of the layer and then climbs past each open popup found there: from
    // index 0, with another at 2, it takes index 2 and the other slides down to 1.
    GetObject()->SetAsFirstSibling();
    // The pause menu shares this layer, and must not hide its own question.
    for (const Popup* popup : ui->openPopups) {
        const engine::Object* other = popup ? popup->GetObject() : nullptr;
        if (other && other->Parent() == ui->tutorialLayer && other->SiblingIndex() > GetObject()->SiblingIndex())
            GetObject()->SetSiblingIndex(other->SiblingIndex());
    }
    // Puts the dim behind the popup in the order before it takes the popup's index, so that the
    // popup is pushed up by one: A, popup, dim becomes A, dim, popup. Coming from below, as in
    // dim, popup, the removal of the dim would shift the popup down and the dim would land above
    // it.
    ui->popupDim->SetAsLastSibling();
    ui->popupDim->SetSiblingIndex(GetObject()->SiblingIndex());
}

void ConfirmationPopup::SetTutorialSpotlightOnTop(bool setLast) { M::TutorialManager()->SetSpotlightOnTop(setLast); }

void ConfirmationPopup::SetButtonsSkins(ButtonSkinType confirmSkin, ButtonSkinType cancelSkin) {
    SetSkin(*confirmButton, confirmSkin);
    SetSkin(*declineButton, cancelSkin);
}

void ConfirmationPopup::SetOptionalImage(engine::Text* buttonText, engine::Image* optionalImage,
                                         const Asset<engine::Sprite>& newSprite) {
    // A button with no image slot keeps its label where it is.
    if (!optionalImage) return;
    optionalImage->SetActive(newSprite != nullptr);
    // Label and icon are centred as a pair. With middle pivots, an icon 40 wide and a label 100
    // wide, the label moves to -20 and spans -70 to 30; the icon sits at 50 and spans 30 to 70.
    // Without a sprite the label returns to 0.
    const float halfIcon = newSprite ? optionalImage->GetRect().Width() / 2 : 0;
    buttonText->GetRectTransform()->SetAnchoredPosition({-halfIcon, 0});
    if (!newSprite) return;

    // The label may still hold its key, whose width is not the text's.
    if (const auto translator = buttonText->GetComponent<Translator>()) translator->Refresh();
    // A text too long for its box counts as wide as the box: 300 wanted in a box of 200 puts the
    // icon at 100, not 150.
    const float labelWidth = std::min(buttonText->PreferredWidth(), buttonText->GetRect().Width());
    optionalImage->sprite = newSprite;
    optionalImage->GetRectTransform()->SetAnchoredPosition({labelWidth / 2, 0});
}
