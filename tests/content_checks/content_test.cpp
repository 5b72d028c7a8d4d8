/*
 * Loads every template with the game's components registered, then binds the animators inside,
 * those on inactive objects included.
 */
#include "engine/animation/animator.h"

#include "app/register_components.h"
#include "support/runtime_test.h"

class Content : public RuntimeTest {
protected:
    // Runs ahead of each test's body, so the components are registered before templates are
    // loaded.
    Content() { RegisterGameComponents(engine::Service<engine::Registry>()); }
};

TEST_F(Content, EveryTemplateLoadsWithoutFault) { EXPECT_FALSE(engine::Templates::LoadAll("").empty()); }

TEST_F(Content, EveryAnimatorOfATemplateFindsItsTargets) {
    for (const Handle<engine::Object>& original : engine::Templates::LoadAll("")) {
        for (const auto& animator : original->GetComponentsInChildren<engine::Animator>(engine::Inactive::Include)) {
            animator->Bind();
        }
    }
}
