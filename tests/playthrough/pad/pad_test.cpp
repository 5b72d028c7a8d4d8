#include <gmock/gmock.h>

#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/m.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "support/game/game.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

using engine::PadButton;

class PadPlay : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, PadPlay, kBothEditions, testing::PrintToStringParamName());

bool IsShown(const FlyingSelectionFrame& frame) {
    const auto image = frame.GetComponentInChildren<engine::Graphic>();
    return image && image->IsActiveAndEnabled();
}

TEST_P(PadPlay, TheFirstQuestionIsFramedAndAnswered) {
    Game game({.edition = GetParam(), .config = R"("useController": true)", .showSplash = true, .askConsent = true});
    VirtualPad pad(game);
    game.RunUntil([] { return M::IN() && M::IN()->Initialized(); });
    const Handle<FlyingSelectionFrame> frame = M::IN()->SelectionFrame(0);
    EXPECT_FALSE(IsShown(*frame)) << "with nothing to frame it would stand in the middle of the screen";

    const auto popup = M::UI()->privacyPolicyPopup;
    game.RunUntil([&] { return popup->isOpen; });
    game.RunSeconds(1);
    EXPECT_EQ(M::IN()->CurrentView(), popup);
    EXPECT_TRUE(IsShown(*frame));
    const engine::Rect framed = frame->GetComponent<engine::RectTransform>()->WorldBounds();
    const engine::Rect button = Harness::Find("AcceptPrivacy")->GetComponent<engine::RectTransform>()->WorldBounds();
    EXPECT_NEAR(glm::distance(framed.min, button.min), 0, 0.01f);
    EXPECT_NEAR(glm::distance(framed.max, button.max), 0, 0.01f);

    pad.Press(PadButton::East);
    EXPECT_TRUE(C::PRIVACY_POLICY_ACCEPTED());
}

}  // namespace
