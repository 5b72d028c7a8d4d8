#pragma once

#include "engine/engine.h"

#include "core/content_type.h"

namespace engine {
class Animator;
}  // namespace engine

/// What stands behind the menu of one content type. It hands itself to the UI manager and waits, inactive, to be shown.
class MenuBackground : public engine::Component {
public:
    ContentType contentType = ContentType::MainMenu;
    Handle<engine::Animator> transitionAnimator;

    void Describe(engine::Fields& fields) override;
    /// Called each time it is shown.
    virtual void Init(ContentType sourceContent);

protected:
    void Start() override;
};
