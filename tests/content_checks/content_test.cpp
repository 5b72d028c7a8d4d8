#include "app/register_components.h"
#include "support/runtime_test.h"

class Content : public RuntimeTest {
protected:
    Content() { RegisterGameComponents(engine::Service<engine::Registry>()); }
};

TEST_F(Content, EveryTemplateLoadsWithoutFault) { EXPECT_FALSE(engine::Templates::LoadAll("").empty()); }
