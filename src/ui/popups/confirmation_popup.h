#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"
#include "ui/widgets/skin_types.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// The colours of a question's answers: teal goes on, red gives something up. A "yes" that leaves a shift, quits,
/// restarts or deletes is the red one, and the "no" that keeps things as they are is teal.
struct AnswerSkins {
    Root::ButtonSkinType confirm, cancel;
};
inline constexpr AnswerSkins kYesGoesOn{Root::ButtonSkinType::confirmation, Root::ButtonSkinType::cancel};
inline constexpr AnswerSkins kYesGivesUp{Root::ButtonSkinType::cancel, Root::ButtonSkinType::confirmation};

/// The one popup for questions, one-button messages and plain information. Its texts may be keys or finished texts,
/// and each callback runs at most once, after the popup has closed.
class ConfirmationPopup : public Popup {
public:
    Handle<engine::Text> titleText, descriptionText, okText, cancelText;
    Handle<engine::Button> confirmButton, declineButton;
    Handle<engine::Image> optionalYesImage, optionalNoImage;
    Handle<engine::Object> cloudSaveButtonsParent;
    Handle<engine::Button> facebookButton, appleButton;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Open;
    /// A question with two answers.
    void Open(Action onConfirm, Action onDecline, const std::string& title, const std::string& message,
              const std::string& confirm, const std::string& cancel, const Asset<engine::Sprite>& noSprite = nullptr,
              const Asset<engine::Sprite>& yesSprite = nullptr,
              Root::ButtonSkinType confirmSkin = Root::ButtonSkinType::confirmation,
              Root::ButtonSkinType cancelSkin = Root::ButtonSkinType::cancel, bool setOnTop = false,
              bool setLast = false);
    /// A message with one button.
    void Open(Action onConfirm, const std::string& title, const std::string& msg, const std::string& confirm,
              const Asset<engine::Sprite>& buttonSprite = nullptr, bool setOnTop = false, bool setLast = false);
    /// Information with only the return button. It is always lifted on top.
    void Open(const std::string& title, const std::string& msg, bool setOnTop = false);
    void OpenWithCloudButtons(Action facebookButtonAction, Action appleButtonAction, const std::string& title,
                              const std::string& message);

    using Popup::Close;
    void Close() override;
    void Escape(bool& escapeHandled) override;

    void OnConfirm();
    void OnDecline();
    void OnFacebookButtonPressed();
    void OnAppleButtonPressed();

    using Popup::SetOnTop;
    /// Lifts it, with the dim, into the tutorial layer: above or else below what is there.
    void SetOnTop(bool setLast);
    void SetTutorialSpotlightOnTop(bool setLast);
    void SetButtonsSkins(Root::ButtonSkinType confirmSkin, Root::ButtonSkinType cancelSkin);
    /// Shows the icon right of the label and keeps the two centred together.
    static void SetOptionalImage(engine::Text* buttonText, engine::Image* optionalImage,
                                 const Asset<engine::Sprite>& newSprite);

protected:
    void Start() override;

    Action _onConfirm, _onDecline;

private:
    enum class Form { Question, Message, Information, CloudChoice };

    void Arrange(Form form, const std::string& title, const std::string& message);
    void TakeInput(bool interactable, const Asset<engine::Sprite>& noSprite, const Asset<engine::Sprite>& yesSprite);

    Action _onFacebookButtonPressed, _onAppleButtonPressed;
    Root::ButtonSkinType _defaultConfirmSkin = Root::ButtonSkinType::none;
    Root::ButtonSkinType _defaultCancelSkin = Root::ButtonSkinType::none;
    Handle<engine::Object> _originalParent;
};
