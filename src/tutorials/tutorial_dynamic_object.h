#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

/// A message panel that grows in place and leaves by flying to an exit point.
class TutorialDynamicObject : public engine::Component {
public:
    Handle<engine::Object> exitTarget;
    Vec3 startPosition{0, 0, 0};
    Vec2 targetExitScale{0, 0};
    Handle<engine::Text> messageText;
    float animationsTime = 0.4f;
    /// Fired on `animator` once the panel has grown.
    std::vector<std::string> showAnimationTriggers;
    Handle<engine::Animator> animator;
    /// Raised at the end of the next hide, and then emptied.
    Event<> OnNextHide;

    void Describe(engine::Fields& fields) override;

    /// `message` is a translation key.
    void Show(const std::string& message);
    void Hide();
    void SetExitTarget(engine::Object* target) { exitTarget = target; }

private:
    void OnShowEnd();
    void OnHideEnd();

    bool isHiding = false;
};
