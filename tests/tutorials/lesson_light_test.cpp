#include <gmock/gmock.h>

#include "engine/input/input.h"

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/objectives/objective_set.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/spots/order_target.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace lesson_light {

Handle<Tutorial> Step(const std::string& id) {
    const auto& steps = M::TutorialManager()->Tutorials();
    const auto found = std::ranges::find(steps, id, [](const auto& step) { return step->uniqueId; });
    return found != steps.end() ? found->get() : nullptr;
}

bool Recorded(const std::string& id) { return engine::Contains(M::PP()->GetSeenUITutorials(), id); }

/// Some light of the lesson on show holds the point in the part that it shows bright.
bool InTheLight(Vec2 point) {
    return std::ranges::any_of(Game::LessonLights(), [&](const engine::Rect& light) {
        return engine::Rect::FromCenter(light.Center(), light.Size() * SpotlightOverlay::kLitShare).Contains(point);
    });
}

}  // namespace lesson_light

// The ledger's lesson waits while a caught prize flies to the HUD. Answered meanwhile, the ledger rings again for the
// next guest at a desk: the lesson, when it shows, lights the desk where a guest waits for the ledger now, and the
// ledger still takes the tap that the lesson asks for.
TEST(LedgerLesson, RungAgainBeforeItShowsStillTakesItsTapOnTheLedger) {
    using namespace lesson_light;
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("tailor_owl");
    game.StartLevel("2_4");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<engine::Object> prize = M::UI()->gamePlayMenu->CritterSet->GetObject();
    prize->SetActive(true);
    int rings = 0;
    M::EM()->TerminalRang.Subscribe(M::LM(), [&](OrderTerminal*) { ++rings; });
    const Handle<Tutorial> step = Step("tailor_ledger");
    ASSERT_TRUE(step);

    game.RunUntil([&] { return rings == 1; }, 60, "the ledger's ring");
    ASSERT_TRUE(step->PreparedForActivation());
    ASSERT_FALSE(step->OnShow()) << "the lesson came over the prize";
    game.Tap("Ledger");
    game.RunUntil([&] { return rings == 2; }, 90, "the ledger's second ring");
    ASSERT_FALSE(step->OnShow());
    prize->SetActive(false);
    game.RunUntil([&] { return step->OnShow(); }, 5, "the ledger's lesson");
    game.RunSeconds(1);
    game.Screenshot("ledger_lesson_rung_again");

    int waiting = 0;
    for (const Handle<engine::Object>& lit : step->ObjectsToSelect()) {
        const Handle<OrderTarget> desk = lit ? lit->GetComponent<OrderTarget>() : nullptr;
        if (!desk) continue;
        ++waiting;
        const bool waits = desk->customer && desk->customer->CurrentAction() == Customer::Action::Think;
        EXPECT_TRUE(waits) << "the lesson lights " << desk->Name() << ", where nobody waits for the ledger";
    }
    EXPECT_GT(waiting, 0) << "the lesson lights no desk";
    game.Tap("Ledger");
    game.RunSeconds(0.5f);
    EXPECT_FALSE(step->OnShow()) << "the tap on the ledger did not answer the lesson";
    EXPECT_TRUE(Recorded("tailor_ledger"));
}

// The first shift's lesson on the urn says that the guest would like tea: she and her wish stand in a light of their
// own beside the urn, rather than in the shade of the room, in both editions.
class UrnLesson : public testing::TestWithParam<Edition> {};
INSTANTIATE_TEST_SUITE_P(, UrnLesson, testing::Values(Edition::Premium, Edition::FreeToPlay),
                         testing::PrintToStringParamName());

TEST_P(UrnLesson, LightsTheGuestWhoWouldLikeTea) {
    using namespace lesson_light;
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    const std::string text = M::LANG()->Item("tutorial_9_1_fetch");
    LevelPlayer(game, Pace::Idle).PlayUntil([&] { return BubbleSaying(text); }, 60);
    game.RunSeconds(0.8f);
    game.Screenshot(fmt::format("urn_lesson_{}", engine::EnumName(GetParam())));

    EXPECT_TRUE(InTheLight(Game::ScreenPointOf(Game::Find("Tea")))) << "the urn is not lit";
    const auto orders = M::OM()->GetActiveOrders();
    const auto tea = std::ranges::find_if(orders, [](const auto& order) { return order->ContainsItemName("Tea"); });
    ASSERT_NE(tea, orders.end()) << "nobody would like tea";
    const Handle<Customer> guest = (*tea)->customer;
    ASSERT_TRUE(guest && guest->Bubble());
    EXPECT_TRUE(InTheLight(guest->Bubble()->BackgroundsRT()->ScreenBounds().Center())) << "her wish is in the shade";
    EXPECT_TRUE(InTheLight(Game::ScreenPointOf(guest->GetObject()))) << guest->Name() << " is in the shade";
}
