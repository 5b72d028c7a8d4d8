#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// Supplies the pictures of a platform's controller buttons.
class PlatformImageGetter : public engine::Component {
public:
    virtual Asset<engine::Sprite> GetSprite(PlatfromControllerButton button) const = 0;
};

/// Holds a console's button pictures but hands none out, so button images stay hidden.
class NintendoSwitchImageGetter : public PlatformImageGetter {
public:
    Asset<engine::Sprite> left, up, right, down;
    Asset<engine::Sprite> X, Y, A, B;
    Asset<engine::Sprite> leftSingle, upSingle, rightSingle, downSingle;
    Asset<engine::Sprite> settings, rightBumper, leftBumper;

    void Describe(engine::Fields& fields) override;
    Asset<engine::Sprite> GetSprite(PlatfromControllerButton) const override { return {}; }
};

/// The pictures of a desktop gamepad's buttons, drawn by their place on the pad. It hands them out only while the game
/// is played by gamepad, so that a mouse player sees no pad buttons.
class GamepadImageGetter : public PlatformImageGetter {
public:
    Asset<engine::Sprite> left, up, right, down;
    Asset<engine::Sprite> actionLeft, actionUp, actionRight, actionDown;
    Asset<engine::Sprite> leftBumper, rightBumper, menu;

    void Describe(engine::Fields& fields) override;
    Asset<engine::Sprite> GetSprite(PlatfromControllerButton button) const override;
};

/// Shows, on a button, the picture of the controller button that acts on it.
class PlatfromButtonImage : public engine::Component {
public:
    PlatfromControllerButton button = PlatfromControllerButton::None;

    void Describe(engine::Fields& fields) override;
    void Init();
    /// Hides the object when the platform has no picture for the button.
    void DisplayImage();

private:
    Handle<engine::Image> _image;
};
