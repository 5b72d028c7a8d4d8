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

// The back key's question over a lesson on show lies over all of the lesson, as over the rest of the room: its light
// and its hand lie under the question's shade. Answered no, the lesson stands as it was, its words over its light.
struct QuestionCase {
    const char* level;
    const char* message;
    Edition edition;
};
void PrintTo(const QuestionCase& lesson, std::ostream* out) { *out << lesson.message; }

class LessonUnderTheQuestion : public testing::TestWithParam<QuestionCase> {};
INSTANTIATE_TEST_SUITE_P(, LessonUnderTheQuestion,
                         testing::Values(QuestionCase{"9_1", "tutorial_9_1_fetch", Edition::Premium},
                                         QuestionCase{"1_2", "tut_cafe_oven", Edition::Premium},
                                         QuestionCase{"1_2", "tut_cafe_oven", Edition::FreeToPlay}),
                         [](const auto& info) {
                             return fmt::format("{}_{}", info.param.message, engine::EnumName(info.param.edition));
                         });

TEST_P(LessonUnderTheQuestion, LiesUnderItsShadeAndComesBackWholeOnNo) {
    const QuestionCase& lesson = GetParam();
    Game game({.edition = lesson.edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(lesson.level);
    const std::string text = M::LANG()->Item(lesson.message);
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return BubbleSaying(text); }, 120);
    game.RunSeconds(0.8f);
    const Handle<engine::Object> layer = M::UI()->tutorialLayer;
    const Handle<engine::Object> light = M::TutorialManager()->SpotLight;
    const Handle<engine::Object> words = M::UI()->UITutorialBubbleCanvas.object;
    ASSERT_TRUE(light->IsActive());
    const auto order = [&] {
        std::vector<std::string> names;
        for (const engine::Object* child : layer->ChildrenView()) {
            if (child->IsActive()) names.push_back(child->Name());
        }
        return engine::Join(names, " ");
    };
    const std::string before = order();
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.6f);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);
    game.Screenshot(fmt::format("question_over_{}_{}", lesson.message, engine::EnumName(lesson.edition)));
    const Handle<engine::Object> shade = M::UI()->popupDim;
    ASSERT_EQ(shade->Parent(), layer.Get()) << order();
    EXPECT_LT(light->SiblingIndex(), shade->SiblingIndex()) << order();
    for (const Handle<HintPointer>& hand : engine::FindAllOfType<HintPointer>()) {
        if (hand->GetObject()->Parent() == layer.Get())
            EXPECT_LT(hand->GetObject()->SiblingIndex(), shade->SiblingIndex()) << order();
    }
    game.Tap(M::UI()->confirmationPopup->declineButton);
    game.RunSeconds(0.6f);
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen);
    EXPECT_TRUE(BubbleSaying(text));
    EXPECT_TRUE(light->IsActive());
    EXPECT_LT(light->SiblingIndex(), words->SiblingIndex()) << order();
    EXPECT_EQ(order(), before);
}

// The question asked over the shift once the boosters' choice has been taught and closed leaves the lessons' light in
// its place, under the words and the hand of the lessons still to come, which it would otherwise dim.
TEST(QuestionAfterTheBoostersChoice, LeavesTheLessonsLightUnderTheirWords) {
    using namespace lesson_light;
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("1_2");
    LevelPlayer(game, Pace::Slow).PlayUntil([] { return Recorded("booster_choice_close"); }, 300);
    game.RunSeconds(0.5f);
    ASSERT_FALSE(M::TutorialManager()->LessonOnShow());
    const Handle<engine::Object> light = M::TutorialManager()->SpotLight;
    const Handle<engine::Object> words = M::UI()->UITutorialBubbleCanvas.object;
    ASSERT_LT(light->SiblingIndex(), words->SiblingIndex());
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(0.6f);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);
    EXPECT_LT(light->SiblingIndex(), M::UI()->popupDim->SiblingIndex()) << "the light stands over the question";
    game.Tap(M::UI()->confirmationPopup->declineButton);
    game.RunSeconds(0.6f);
    ASSERT_FALSE(M::UI()->confirmationPopup->isOpen);
    EXPECT_EQ(light->Parent(), words->Parent());
    EXPECT_LT(light->SiblingIndex(), words->SiblingIndex()) << "the light would dim the words of the next lesson";
}
