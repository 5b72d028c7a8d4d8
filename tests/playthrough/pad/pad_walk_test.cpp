#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/boosters/booster_object.h"
#include "economy/boosters/boosters_popup.h"
#include "economy/shop/shop_popup.h"
#include "goals/achievements/achievements_message_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "goals/journal/story_journal_popup.h"
#include "goals/journal/story_journal_row.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/props/clickable_actor.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/game/player/pad_hand.h"
#include "support/game/sheet_text.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/selection/selectable_station.h"
#include "ui/overlays/notices.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kPad = R"("useController": true)";

/// Shipped levels, without the lessons that would stop the play to teach.
void ShippedLevelsWithoutLessons() { OverrideSheet("MainDocument", "Tutorials", {}); }

Handle<engine::RectTransform> HintFor(ActionButtonType button) {
    const auto& hints = M::UI()->ControllerHintSets().front();
    switch (button) {
        case ActionButtonType::ButtonDown: return hints.controllerHintDown;
        case ActionButtonType::ButtonLeft: return hints.controllerHintLeft;
        case ActionButtonType::ButtonRight: return hints.controllerHintRight;
        case ActionButtonType::ButtonUp: return hints.controllerHintUp;
        default: return hints.controllerHintAny;
    }
}

/// Shown, on the corner of the button that it names.
void ExpectHintOn(ActionButtonType button, engine::Object* onButton) {
    const Handle<engine::RectTransform> hint = HintFor(button);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->GetObject()->IsActive()) << engine::EnumName(button);
    const auto place = engine::RectTransform::Of(onButton->FindDescendant("Hint"));
    ASSERT_TRUE(place) << onButton->Path();
    const engine::Rect shown = hint->WorldBounds();
    EXPECT_NEAR(glm::distance(shown.Center(), place->WorldBounds().Center()), 0, 0.01f) << onButton->Path();
    EXPECT_NEAR(glm::distance(shown.Size(), place->WorldBounds().Size()), 0, 0.01f) << onButton->Path();
    EXPECT_TRUE(shown.Overlaps(onButton->GetComponent<engine::RectTransform>()->WorldBounds()));
}

bool AnyHintShown() {
    const auto& hints = M::UI()->ControllerHintSets().front();
    return std::ranges::any_of(std::array{hints.controllerHintDown, hints.controllerHintLeft, hints.controllerHintRight,
                                          hints.controllerHintUp, hints.controllerHintAny},
                               [](const auto& hint) { return hint && hint->GetObject()->IsActive(); });
}

/// A list whose rows each carry buttons for other face buttons than the confirming one: the row that the pad stands
/// on shows which face button presses which of its buttons, and the one pressed acts.
struct RowCase {
    Edition edition;
    const char* screen;
    /// Brings the player to where the screen has something to do.
    std::function<void(MapVisit&)> prepare;
    /// The row to stand on, and its buttons with their face buttons.
    std::function<std::pair<Handle<SelectableObject>, std::vector<std::pair<ActionButtonType, engine::Object*>>>()> row;
    /// Whether the last of those buttons has done its work, its face button pressed.
    std::function<bool()> acted;
};

TEST(PadWalk, ARowShowsWhichFaceButtonPressesEachOfItsButtons) {
    int gemsBefore = 0;
    const auto journalRow = [] {
        for (const auto& row : M::UI()->storyJournalPopup->Rows()) {
            if (row->LevelName() == "1_1") return row;
        }
        throw std::runtime_error("no journal row for the first level");
    };
    const auto claimRow = [] {
        for (const auto& row : M::UI()->achievementsPopup->Rows()) {
            if (row->claimButton->GetObject()->IsActive()) return row;
        }
        throw std::runtime_error("nothing to claim");
    };
    const RowCase cases[] = {
        {Edition::Premium, "Journal",
         [](MapVisit&) {
             // A player who has watched the stories of the levels won.
             for (const char* level : {"9_1", "1_1", "1_2", "1_3", "1_4", "1_5"}) {
                 M::PP()->GetLevelData(level)->introWatched = LevelRecord::kWatched;
                 M::PP()->GetLevelData(level)->outroWatched = LevelRecord::kWatched;
             }
         },
         [&] {
             const auto row = journalRow();
             return std::pair(row->ButtonsParent(),
                              std::vector{std::pair(ActionButtonType::ButtonDown, row->introButton->GetObject()),
                                          std::pair(ActionButtonType::ButtonLeft, row->outroButton->GetObject())});
         },
         // The scene after the level plays again.
         [] { return M::MM()->IsLoadingScene() || M::MM()->GetContentType() != ContentType::MapMenu; }},
        {Edition::FreeToPlay, "Achievements",
         [&](MapVisit& game) {
             // A player who has won a day's worth of levels has a stage to claim.
             for (int win = 0; win < 5; ++win) M::EM()->OnLevelComplete("1_1", false, std::vector<bool>(5));
             game.RunSeconds(1);
             gemsBefore = M::PP()->GetPremiumCurrency();
         },
         [&] {
             const auto row = claimRow();
             return std::pair(Handle<SelectableObject>(row->GetComponent<SelectableObject>()),
                              std::vector{std::pair(ActionButtonType::ButtonDown, row->claimButton->GetObject())});
         },
         [&] { return M::PP()->GetPremiumCurrency() > gemsBefore; }},
    };
    for (const RowCase& test : cases) {
        SCOPED_TRACE(test.screen);
        MapVisit game(test.edition, "1_6", kPad, ShippedLevelsWithoutLessons);
        VirtualPad pad(game);
        PadHand hand(game, pad);
        if (test.prepare) test.prepare(game);
        game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; }, 30);
        ASSERT_TRUE(hand.Press(std::string("Features/") + test.screen));
        game.RunSeconds(1.5f);

        const auto [row, buttons] = test.row();
        ASSERT_TRUE(row);
        ASSERT_TRUE(hand.Reach(row));
        game.RunSeconds(1);
        for (const auto& [button, onButton] : buttons) ExpectHintOn(button, onButton);
        game.Screenshot(fmt::format("pad_row_hints_{}", test.screen));

        hand.Press(buttons.back().first);
        game.RunSeconds(1);
        EXPECT_TRUE(test.acted());
        const bool onTheMap = M::MM()->GetContentType() == ContentType::MapMenu && !M::MM()->IsLoadingScene();
        if (onTheMap) hand.Back();
        game.RunSeconds(2);
        EXPECT_FALSE(AnyHintShown()) << "the row's hints go with the list";
        EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    }
}

// The list of achievements is longer than its view. Walked row by row, down to the last and back up to the first,
// it scrolls only when the row that the pad comes to would be cut, and then just far enough to show it whole; its
// scroll bar and paging buttons follow.
TEST(PadWalk, TheAchievementsListScrollsEachRowThatThePadComesToWholeIntoView) {
    MapVisit game(Edition::FreeToPlay, "1_6", kPad, ShippedLevelsWithoutLessons);
    VirtualPad pad(game);
    PadHand hand(game, pad);
    // The list is on the map once something has been achieved.
    for (int win = 0; win < 5; ++win) M::EM()->OnLevelComplete("1_1", false, std::vector<bool>(5));
    game.RunSeconds(1);
    game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; }, 30);
    ASSERT_TRUE(hand.Press("Features/Achievements"));
    const Handle<AchievementsPopup> list = M::UI()->achievementsPopup;
    game.RunUntil([] { return !M::UI()->loadingDim->GetObject()->IsActive(); }, 20, "the rows");
    game.RunSeconds(1);

    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const auto content = list->achievementRowParent;
    const auto viewport = engine::RectTransform::Of(list->GetObject()->FindDescendant("Viewport"));
    const engine::Rect view = viewport->ScreenBounds();
    const std::vector<AchievementsPopup::Row> rows = list->Rows();
    ASSERT_GT(rows.size(), 2u);
    ASSERT_GT(boundsOf(*content->GetObject()).Height(), view.Height() + 1) << "a list that fits shows no scrolling";

    std::vector<AchievementsPopup::Row> walk = rows;
    walk.insert(walk.end(), std::next(rows.rbegin()), rows.rend());
    int moves = 0;
    for (const auto& row : walk) {
        SCOPED_TRACE(row->GetAchievement()->title);
        const float before = content->AnchoredPosition().y;
        const engine::Rect was = boundsOf(*row->GetObject());
        const bool wasWhole = was.Intersection(view).Height() >= was.Height() - 1;
        ASSERT_TRUE(hand.Reach(row->GetComponent<SelectableObject>()));
        game.RunFrames(2);
        const engine::Rect bounds = boundsOf(*row->GetObject());
        EXPECT_NEAR(bounds.Intersection(view).Height(), bounds.Height(), 1) << "the row in focus is cut";
        const float moved = content->AnchoredPosition().y - before;
        if (wasWhole) {
            EXPECT_EQ(moved, 0) << "a row in view whole moves nothing";
        } else {
            ++moves;
            // The least move keeps the gap to the neighbour clear, for the row's medal, and no more: the row's edge
            // stands that gap from the view's, or nearer where the list comes to an end.
            const float room = content->GetComponent<engine::VerticalLayoutGroup>()->spacing;
            const float at = content->AnchoredPosition().y, last = content->Height() - viewport->Height();
            const float edge = std::min(std::abs(view.min.y - bounds.min.y), std::abs(view.max.y - bounds.max.y));
            if (std::abs(at) > 0.5f && std::abs(at - last) > 0.5f)
                EXPECT_NEAR(edge, room, 1) << "moved by " << moved;
            else
                EXPECT_LE(edge, room + 1) << "moved by " << moved;
        }
        // The bar reads 1 at the top of the list and 0 at its end.
        const float end = content->Height() - viewport->Height();
        EXPECT_NEAR(list->scrollbar->Value(), 1 - content->AnchoredPosition().y / end, 0.01f);
        EXPECT_EQ(list->prevButton->IsInteractable(), list->scrollbar->Value() < 1);
        EXPECT_EQ(list->nextButton->IsInteractable(), list->scrollbar->Value() > 0);
        if (row == rows.back()) game.Screenshot("pad_achievements_at_the_end");
    }
    EXPECT_GE(moves, 2) << "the walk went beyond the view both ways";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// The inn's crow hops from the yard onto the linen press before it goes for the eggs. While it sits there the press
// stands for the crow, so that a pad player, who cannot point at a bird, shoos it from the press.
TEST(PadWalk, TheCrowOnTheLinenPressIsShooedFromThePress) {
    MapVisit game(Edition::Premium, "3_6", kPad, ShippedLevelsWithoutLessons);
    VirtualPad pad(game);
    PadHand hand(game, pad);
    game.StartLevel("3_6", 0, TimelineType::Intro);
    LevelPlayer player(game, hand);
    const auto press = game.Find("Towel")->GetComponent<SelectableStation>();
    ASSERT_TRUE(press);
    Handle<ClickableActor> crow;
    player.PlayUntil(
        [&] {
            crow = M::LM()->GetSpawned<ClickableActor>("Crow");
            return crow && crow->currentlyOccupiedSelectableStation == press;
        },
        300);
    ASSERT_TRUE(crow);
    EXPECT_EQ(press->GetInteractionGameObject(ActionButtonType::ButtonRight), crow->GetObject());

    const auto [way, button] = PadHand::WayTo(crow->GetObject());
    ASSERT_TRUE(way) << "the press is the way to the crow";
    ASSERT_TRUE(hand.Reach(way));
    EXPECT_TRUE(HintFor(ActionButtonType::None)->GetObject()->IsActive()) << "any face button shoos it";
    game.Screenshot("pad_crow_on_the_press");
    hand.Press(button);
    game.RunSeconds(0.5f);
    EXPECT_FALSE(crow->currentlyOccupiedSelectableStation) << "shooed";
    EXPECT_EQ(crow->currentTargetIndex, 0) << "back to the pier";
    EXPECT_EQ(press->GetInteractionGameObject(ActionButtonType::ButtonRight), press->GetObject())
        << "the press is a press again";

    // A brisk pad player keeps the crow from the eggs all shift long.
    player.PlayToResult();
    const Handle<SideObjective> objective = M::LM()->MainGameplay()->currentSideObjective;
    ASSERT_TRUE(objective);
    EXPECT_TRUE(objective->IsComplete() && objective->Success()) << "the eggs were kept";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// In the free edition a booster that the player has none of is bought from its choice in the level, and the choice
// shows the new count when the shop gives the pad back.
TEST(PadWalk, ABoosterBoughtFromTheChoiceInALevelIsCountedAndChosen) {
    MapVisit game(Edition::FreeToPlay, "3_1", kPad, ShippedLevelsWithoutLessons);
    M::PP()->AddPremiumCurrency(20 - M::PP()->GetPremiumCurrency(), "Test", "Test");
    VirtualPad pad(game);
    PadHand hand(game, pad);
    game.StartLevel("3_1");
    const Handle<BoosterObject> icon = M::UI()->gamePlayMenu->BoosterObject();
    game.RunUntil(
        [&] { return icon->GetObject()->IsActive() && M::IN()->CurrentView().Get() == M::LM()->MainGameplay().Get(); },
        30, "the booster choice");
    game.RunSeconds(1);
    ASSERT_TRUE(hand.Press(icon->GetObject()));
    const Handle<BoostersPopup> choice = M::UI()->boostersPopup;
    game.RunUntil([&] { return choice->isOpen; }, 5, "the choice");
    game.RunSeconds(1);

    const auto buttons = choice->GetObject()->GetComponentsInChildren<BoosterObject>();
    const auto frost =
        std::ranges::find(buttons, std::string("frost"), [](const auto& each) { return each->BoosterId; });
    ASSERT_NE(frost, buttons.end());
    ASSERT_EQ(M::PP()->GetBoosterCount("frost"), 0);
    ASSERT_TRUE(hand.Press((*frost)->GetObject()));
    const Handle<ShopPopup> shop = M::UI()->shopPopup;
    game.RunUntil([&] { return shop->isOpen; }, 5, "the shop");
    game.RunSeconds(1);
    game.Screenshot("pad_booster_offer");
    ASSERT_TRUE(hand.Press(shop->GetObject()->FindDescendant("SingleItemPanel")->FindDescendant("Buy")));
    game.RunUntil([&] { return !shop->isOpen && M::IN()->CurrentView() == Handle<InputView>(choice.Get()); }, 5,
                  "the pad back on the choice");
    game.RunSeconds(1);
    const int bought = M::PP()->GetBoosterCount("frost");
    EXPECT_GT(bought, 0);
    EXPECT_EQ((*frost)->GetObject()->FindDescendant("Count")->GetComponentInChildren<engine::Text>()->GetText(),
              std::to_string(bought))
        << "the choice counts what was bought";
    game.Screenshot("pad_booster_choice");

    ASSERT_TRUE(hand.Press((*frost)->GetObject()));
    ASSERT_TRUE(hand.Press(choice->confirmButton->GetObject()));
    game.RunSeconds(2);
    ASSERT_TRUE(M::BoosterManager()->CurrentBooster);
    EXPECT_EQ(M::BoosterManager()->CurrentBooster->Id(), "frost");
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
