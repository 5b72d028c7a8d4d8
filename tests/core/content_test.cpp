/*
 * Loads every template with the game's components registered, and expects to find at least one.
 */
#include "app/register_components.h"
#include "support/runtime_test.h"

using namespace engine;

class Content : public RuntimeTest {
protected:
    Content() { RegisterGameComponents(Service<Registry>()); }
};

TEST_F(Content, EveryTemplateLoadsWithoutFault) { EXPECT_FALSE(Templates::LoadAll("").empty()); }
