#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/widgets/rect_transform.h"

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/world/customers/customer.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "tutorials/hints/hint_pointer.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// What the lesson on show lets a tap through to.
Handle<engine::Object> LetThrough() {
    Handle<TimelineEvent> lesson;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(lesson, awaited);
    return awaited;
}

/// The dining car's first shift, with its lessons asked for.
void StartWithTheLessons(Game& game) {
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("9_1");
    const auto question = [] {
        return M::UI()->bubbleCanvas->GetComponentInChildren<BubbleComponentTutorialQuestion>();
    };
    game.RunUntil([&] { return question(); }, 20, "the question");
    game.RunSeconds(0.5f);
    game.Tap(question()->GetObject()->FindDescendant("Yes"));
}

}  // namespace

class FirstLessons : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, FirstLessons, kBothEditions, testing::PrintToStringParamName());

// The demonstration holds the level between its lessons: a tap on her table given while Odile is still at the urn
// is not taken, and so cannot be lost when the lesson on serving opens. That lesson stops the shift until the table is
// tapped, and the one tap both passes it and sends Odile over with the tea.
TEST_P(FirstLessons, TheTapThatPassesTheServingLessonServesTheTea) {
    Game game({.edition = GetParam()});
    StartWithTheLessons(game);
    const Handle<engine::Object> urn = game.Find("Tea"), table = game.Find("Table3");
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const Handle<OperativeTarget> tableStation = table->GetComponent<OperativeTarget>();
    game.RunUntil([&] { return LetThrough() == urn; }, 30, "the lesson on the urn");
    game.RunSeconds(0.5f);
    game.Tap(urn);
    game.RunSeconds(0.4f);
    game.Tap(table);
    EXPECT_FALSE(odile->HasTargetInSchedule(tableStation)) << "a tap between the lessons reached the level";

    game.RunUntil([&] { return LetThrough() == table; }, 30, "the lesson on the table");
    EXPECT_EQ(engine::Time::Scale(), 0);
    int served = 0;
    M::EM()->OrderComplete.Subscribe(&game, [&](Order*, bool success) { served += success; });
    game.RunSeconds(0.5f);
    EXPECT_EQ(LetThrough(), table) << "the lesson passed without its tap";
    game.Tap(table);
    EXPECT_NE(LetThrough(), table);
    EXPECT_TRUE(odile->HasTargetInSchedule(tableStation)) << "the tap that passed the lesson did not reach the table";
    game.RunUntil([&] { return served > 0; }, 10, "the tea served");
}

// The lesson's pointer on the urn belongs to the level: the back key's question, and its dim, go over it.
TEST(FirstLessonsPointer, LiesUnderTheBackKeysQuestion) {
    Game game;
    StartWithTheLessons(game);
    const Handle<engine::Object> urn = game.Find("Tea");
    game.RunUntil([&] { return LetThrough() == urn; }, 30, "the lesson on the urn");
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);

    const std::vector<Handle<HintPointer>> shown = engine::FindAllOfType<HintPointer>();
    ASSERT_EQ(shown.size(), 1u) << "no pointer, or more than one, on the urn";
    const Handle<engine::Renderer> picture = shown.front()->GetComponentInChildren<engine::Renderer>();
    const Handle<CameraManager> cameras = M::UI()->cameraManager;
    EXPECT_FALSE(picture->IsDrawnBy(*cameras->onTopCamera)) << "the pointer is drawn over the whole interface";
    // It stands in the lesson's layer above the dimming, and the question over all that the layer holds.
    const Handle<engine::Object> hand = shown.front()->GetObject();
    const Handle<engine::Object> question = M::UI()->confirmationPopup->GetObject();
    ASSERT_EQ(hand->Parent(), question->Parent());
    EXPECT_LT(hand->SiblingIndex(), question->SiblingIndex()) << "the pointer is drawn over the question";
    EXPECT_FALSE(urn->GetComponent<engine::RectTransform>()) << "the urn was made part of the interface";
}

class KeysQuestion : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, KeysQuestion, kBothEditions, testing::PrintToStringParamName());

// The inn's second shift asks whether to be shown how it is done. Yes brings a guest who wants a room, and the lesson
// on the keys comes while she waits at the desk showing the key she needs, before she has a room; the tap on the keys
// passes it. No leaves out both the guest and the lesson.
TEST_P(KeysQuestion, YesShowsTheKeysWhileTheFirstGuestWaitsForThemAndNoSkipsThem) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Game game({.edition = GetParam()});
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel("3_2", 0, TimelineType::Intro);
        LevelPlayer player(game);
        player.takesTutorials = yes;
        std::optional<double> answered, lesson;
        bool guestWaitsForTheKey = false;
        player.onTap = [&](const engine::Object& tapped) {
            if (tapped.Name() == "Yes" || tapped.Name() == "No") answered = engine::Time::Now();
            const Handle<engine::Object> keys = Game::Find("Key");
            if (lesson || LetThrough() != keys || &tapped != keys.Get()) return;
            lesson = engine::Time::Now();
            for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) {
                guestWaitsForTheKey = guestWaitsForTheKey || (guest->key && !guest->orderTarget());
            }
            game.Screenshot(fmt::format("keys_lesson_{}", engine::EnumName(GetParam())));
        };
        int served = 0;
        M::EM()->OrderComplete.Subscribe(&game, [&](Order*, bool success) { served += success; });
        player.PlayUntil([&] { return served >= 2; }, 300);

        ASSERT_TRUE(answered) << "the question was not asked";
        EXPECT_EQ(lesson.has_value(), yes);
        if (!yes || !lesson) continue;
        EXPECT_TRUE(guestWaitsForTheKey) << "the lesson came after the guest had her room";
        EXPECT_LT(*lesson - *answered, 10) << "the lesson kept the player waiting";
    }
}
