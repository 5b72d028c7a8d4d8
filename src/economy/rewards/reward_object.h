#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// One day's tile in the calendar of daily rewards.
class RewardObject : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Handle<engine::Text> GetText() const { return _text; }
    Handle<engine::Button> GetButton() const { return _button; }

    void OverrideSprite() { PlayAnimation("Show"); }
    void OverrideSprite(Asset<engine::Sprite> sprite);
    /// Marks it as taken.
    void RewardCheck(Asset<engine::Sprite> sprite);
    void PlayAnimation(const std::string& animationName);
    /// Fades the button away.
    void PlayAnimation();

    Handle<engine::Animator> animator;

private:
    Handle<engine::Button> _button;
    Handle<engine::Text> _text;
    Handle<engine::Image> _image;
};
