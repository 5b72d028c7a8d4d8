/*
 * Puts the controller button pictures chosen in the configuration onto the images that ask for
 * them. A button image asks the configured getter for the sprite of its button, once when it is
 * set up and again at each controls update, and shows or hides itself by the answer. It keeps no
 * copy of the getter, so each refresh goes by the configuration of that moment.
 */
#include "ui/input/platform_button_image.h"

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "ui/input/player_controller.h"

void NintendoSwitchImageGetter::Describe(engine::Fields& fields) {
    fields("left", left);
    fields("up", up);
    fields("right", right);
    fields("down", down);
    fields("X", X);
    fields("Y", Y);
    fields("A", A);
    fields("B", B);
    fields("leftSingle", leftSingle);
    fields("upSingle", upSingle);
    fields("rightSingle", rightSingle);
    fields("downSingle", downSingle);
    fields("settings", settings);
    fields("rightBumper", rightBumper);
    fields("leftBumper", leftBumper);
}

void GamepadImageGetter::Describe(engine::Fields& fields) {
    fields("left", left);
    fields("up", up);
    fields("right", right);
    fields("down", down);
    fields("actionLeft", actionLeft);
    fields("actionUp", actionUp);
    fields("actionRight", actionRight);
    fields("actionDown", actionDown);
    fields("leftBumper", leftBumper);
    fields("rightBumper", rightBumper);
    fields("menu", menu);
}

Asset<engine::Sprite> GamepadImageGetter::GetSprite(PlatfromControllerButton button) const {
    // The setting is read on each call, so one getter can answer with a picture now and with
    // nothing after the player changes controls.
    if (!PlayerController::IfUseController()) return {};
    switch (button) {
        case PlatfromControllerButton::None: return {};
        case PlatfromControllerButton::Left: return left;
        case PlatfromControllerButton::Up: return up;
        case PlatfromControllerButton::Right: return right;
        case PlatfromControllerButton::Down: return down;
        case PlatfromControllerButton::ActionLeft: return actionLeft;
        case PlatfromControllerButton::ActionUp: return actionUp;
        case PlatfromControllerButton::ActionRight: return actionRight;
        case PlatfromControllerButton::ActionDown: return actionDown;
        case PlatfromControllerButton::LeftBumper: return leftBumper;
        case PlatfromControllerButton::RightBumper: return rightBumper;
        case PlatfromControllerButton::Menu: return menu;
    }
    // A value without a case above ends here and gets no picture, just like None.
    return {};
}

void PlatfromButtonImage::Describe(engine::Fields& fields) { fields("button", button); }

void PlatfromButtonImage::Init() {
    // This has to come before the first DisplayImage, which writes through _image without checking
    // it.
    _image = GetComponent<engine::Image>();
    DisplayImage();
    M::EM()->ControlsUpdated.Subscribe(this, &PlatfromButtonImage::DisplayImage);
}

void PlatfromButtonImage::DisplayImage() {
    const auto getter = M::CFG()->platformImageGetter;
    // With no getter configured the sprite is null, which ends the same way as a getter that has
    // no picture.
    const Asset<engine::Sprite> sprite = getter ? getter->GetSprite(button) : nullptr;
    _image->sprite = sprite;
    // This works in both directions: with Menu and the controller setting off the sprite is empty
    // and the object is hidden, and a refresh with the setting on finds the menu picture and shows
    // it again.
    SetActive(sprite != nullptr);
}
