// What lies over a level must not hide what the player has to see: tags, labels and notices keep clear of each other
// and of the stations and the HUD.

#include <set>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/config/config_manager.h"
#include "economy/boosters/booster_object.h"
#include "frontend/extras/star_reached_popup.h"
#include "goals/achievements/achievement.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/achievements_message_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/critter.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/operative_target.h"
#include "support/game/crowding.h"
#include "support/game/game.h"
#include "support/game/level_table.h"
#include "support/game/player/level_player.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return both.Width() > 0 && both.Height() > 0;
}

/// Where a worker's face is drawn on the screen: the head and its eyes, nose and mouth, without the hat and ears.
std::optional<Rect> DrawnFaceOnScreen(const Operative& worker) {
    const auto figure = worker.GetComponentInChildren<engine::SkeletonAnimation>();
    const std::optional<Rect> head = figure ? figure->PoseBoundsOfSlot("head") : std::nullopt;
    const std::optional<Rect> features = figure ? figure->PoseBoundsUnder("face") : std::nullopt;
    if (!head || !features) return std::nullopt;
    const Rect world =
        figure->GetObject()->LocalToWorld().Bounds(head->Including(features->min).Including(features->max));
    const Vec2 a = DrawnPoint(*worker.GetObject(), {world.min, 0});
    const Vec2 b = DrawnPoint(*worker.GetObject(), {world.max, 0});
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Rect TagBox(const NewItemPopup& tag) { return tag.GetComponentInChildren<engine::SpriteRenderer>()->Bounds(); }

/// Whether the tag has sprung up to its full size.
bool TagUp(const NewItemPopup& tag) { return tag.GetObject()->Find("Label")->LocalScale().x > 0.6f; }

/// Runs until the tags of the shift's start stand at their full size, lessons being off: they wait out of sight while
/// the goal's description stands unfolded over the room.
void RunUntilTagsAreUp(Game& game) {
    game.RunSeconds(0.3f);
    game.RunUntil(
        [] {
            const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
            return std::ranges::all_of(tags, [](const Handle<NewItemPopup>& tag) { return TagUp(*tag); });
        },
        20, "the tags");
}

// A tag is there to be seen as the player meets the things of the shift. While a question of the script or the goal's
// description unfolded at the start stands over the room, the tags wait out of sight, and once the room is in view
// again each shows itself whole, clear of the goal's panel: the dining car's, whose lesson asks its question at once,
// and the key board's at the inn, which stands under the goal's panel.
TEST(NewThingTagsInView, WaitUntilTheRoomIsInViewAndThenShowWhole) {
    for (const char* level : {"9_1", "3_2"}) {
        SCOPED_TRACE(level);
        Game game;
        game.StartLevel(level);
        const ObjectivesUI& goal = *M::UI()->gamePlayMenu->objectives;
        const auto covered = [&] { return M::UI()->bubbleCanvas->Asking() || goal.IsOpen(); };
        game.RunUntil([&] { return covered() && !M::UI()->curtain->GetObject()->IsActive(); }, 10,
                      "the question or the goal");
        game.RunSeconds(0.5f);
        game.Screenshot(fmt::format("new_tags_covered_{}", level));
        const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
        ASSERT_FALSE(tags.empty());
        for (float waited = 0; covered(); waited += engine::Time::RealDelta()) {
            for (const Handle<NewItemPopup>& tag : tags) {
                ASSERT_TRUE(tag);
                ASSERT_LT(tag->GetObject()->Find("Label")->LocalScale().x, 0.01f)
                    << "a tag shows under the question or the goal";
            }
            // Once the question has been read, the answer.
            const auto question = M::UI()->bubbleCanvas->GetComponentInChildren<BubbleComponentTutorialQuestion>();
            if (question && waited > 2) {
                game.Tap(question->GetObject()->FindDescendant("Yes"));
                waited = 0;
            }
            game.RunFrames(1);
        }
        RunUntilTagsAreUp(game);
        game.RunSeconds(1);
        game.Screenshot(fmt::format("new_tags_in_view_{}", level));
        const Rect panel = goal.RectTransform()->ScreenBounds();
        for (const Handle<NewItemPopup>& tag : tags) {
            ASSERT_TRUE(tag) << "a tag went before it was seen";
            EXPECT_TRUE(TagUp(*tag));
            const std::optional<Rect> drawn = DrawnRect(*tag->GetObject());
            ASSERT_TRUE(drawn);
            EXPECT_FALSE(goal.IsOpen() && Overlap(*drawn, panel)) << "the goal's panel covers a tag";
        }
    }
}

class NewThingTags : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, NewThingTags, testing::Values("9_1", "1_2", "2_1", "3_1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(NewThingTags, StandClearOfEachOtherAndOverEveryNewThing) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    M::TutorialManager()->ToggleTutorials(false);
    game.StartLevel(GetParam());
    RunUntilTagsAreUp(game);
    const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
    ASSERT_FALSE(tags.empty());
    for (size_t i = 0; i < tags.size(); ++i) {
        for (size_t j = i + 1; j < tags.size(); ++j) {
            const Rect overlap = TagBox(*tags[i]).Intersection(TagBox(*tags[j]));
            EXPECT_TRUE(overlap.Width() <= 0 || overlap.Height() <= 0) << "tags " << i << " and " << j << " overlap";
        }
    }
    // Nor does a tag hide the count of another stand, as the wool basket's would the scarf rail's just above it.
    for (const Handle<StockerCounter>& counter : engine::FindAllOfType<StockerCounter>()) {
        const auto digit = counter->GetComponent<engine::SpriteRenderer>();
        if (!digit || !digit->IsActiveAndEnabled() || !digit->sprite) continue;
        for (const Handle<NewItemPopup>& tag : tags) {
            const bool own = engine::Contains(tag->items, counter->GetObject()->Parent()->Name());
            EXPECT_TRUE(own || !Overlap(TagBox(*tag), digit->Bounds()))
                << "a tag covers the count of " << counter->GetObject()->Parent()->Name();
        }
    }
    for (const Handle<Item>& item : engine::FindAllOfType<Item>()) {
        if (!engine::Contains(M::LM()->newItems, item->Name())) continue;
        const auto above = [&](const Handle<NewItemPopup>& tag) {
            const Rect box = TagBox(*tag);
            return item->Position().x > box.min.x && item->Position().x < box.max.x &&
                   box.Center().y > item->Position().y;
        };
        EXPECT_TRUE(std::ranges::any_of(tags, above)) << item->Name() << " has no tag";
    }
}

/// What a station shows now: its shown pictures, without their clear margins.
std::optional<Rect> DrawnBox(const engine::Object& station) {
    std::optional<Rect> drawn;
    for (const auto& picture : station.GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!picture->IsActiveAndEnabled()) continue;
        const Rect box = picture->OpaqueBounds();
        if (box.Width() <= 0 || box.Height() <= 0) continue;
        drawn = drawn ? Rect{glm::min(drawn->min, box.min), glm::max(drawn->max, box.max)} : box;
    }
    return drawn;
}

struct StationTagCase {
    const char* level;
    Edition edition;
    std::vector<const char*> stations;
};

// A station's tag stands right on top of what the station shows: it neither hides it, as it would the face of the
// dining car's urn or the plate of sandwiches, nor strays above it, as it would above the café's tart stand when that
// holds one tart, whose pictures all share the frame of a full stand. The stand opens with a tart or more on it: three
// in the premium edition, and in the free one as many as its upgrade gives.
TEST(NewStationTags, StandRightOnTopOfWhatTheStationShows) {
    const std::vector<StationTagCase> cases = {
        {"9_1", Edition::Premium, {"Tea", "Cocoa", "Sandwich"}},
        {"1_3", Edition::Premium, {"Tart"}},
        {"1_3", Edition::FreeToPlay, {"Tart"}},
        // The hats' tag beside the scarf rail's and the wool basket's under the rail's count slide along the top of
        // what they mark, rather than stand high over the rail or on the rail's count.
        {"2_1", Edition::Premium, {"Scarf", "Hat", "Wool"}},
    };
    for (const StationTagCase& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.level, engine::EnumName(test.edition)));
        Game game({.edition = test.edition});
        game.RunUntilContent(ContentType::MainMenu);
        M::TutorialManager()->ToggleTutorials(false);
        game.StartLevel(test.level);
        RunUntilTagsAreUp(game);
        const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
        for (const char* name : test.stations) {
            SCOPED_TRACE(name);
            const Handle<engine::Object> station = game.Find(name);
            if (const auto stock = station->GetComponent<Stocker>()) ASSERT_GT(stock->Count(), 0);
            const std::optional<Rect> drawn = DrawnBox(*station);
            ASSERT_TRUE(drawn);
            const auto onTheStation = std::ranges::find_if(
                tags, [&](const Handle<NewItemPopup>& tag) { return engine::Contains(tag->items, std::string(name)); });
            ASSERT_NE(onTheStation, tags.end()) << "the station has no tag";
            const Rect tag = (*onTheStation)->GetComponentInChildren<engine::SpriteRenderer>()->OpaqueBounds();
            EXPECT_GT(tag.Center().x, drawn->min.x);
            EXPECT_LT(tag.Center().x, drawn->max.x);
            const Rect covered = tag.Intersection(*drawn);
            EXPECT_LT(std::max(covered.Width(), 0.f) * std::max(covered.Height(), 0.f),
                      0.02f * drawn->Width() * drawn->Height())
                << "the tag covers the station";
            EXPECT_LT(tag.min.y - drawn->max.y, 0.25f * tag.Height()) << "the tag strays above the station";
        }
        game.Screenshot(fmt::format("station_tags_{}_{}", test.level, engine::EnumName(test.edition)));
    }
}

// A tag stands on its station at the station's depth: the stationmaster walking out in front of the newspaper rack at
// the start of the fourth shift is drawn over the rack's tag, not under it, wherever his figure and the tag meet.
TEST(NewThingTagDepth, IsDrawnUnderACharacterWhoPassesInFrontOfItsStation) {
    Game game;
    game.StartLevel("1_4");
    game.RunUntil([] { return !engine::FindAllOfType<NewItemPopup>().empty(); }, 60, "the tags at the shift's start");
    int passes = 0;
    game.RunUntil(
        [&] {
            const std::vector<Handle<NewItemPopup>> tags = engine::FindAllOfType<NewItemPopup>();
            for (const Handle<NewItemPopup>& tag : tags) {
                const Handle<engine::SpriteRenderer> ribbon = tag->GetComponentInChildren<engine::SpriteRenderer>();
                // The foot of the station that the tag stands on: a thing of the room is named as its station.
                const float foot = game.Find(tag->items.front())->Position().y;
                for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
                    const auto body = actor->GetComponentInChildren<engine::SkeletonRenderer>();
                    if (!body || !body->IsActiveAndEnabled()) continue;
                    // Across the tag, whether or not it reaches up to it: the tag stands on top of its station.
                    const Rect figure = body->Bounds(), label = ribbon->Bounds();
                    if (figure.max.x <= label.min.x || label.max.x <= figure.min.x) continue;
                    if (actor->Position().y >= foot) continue;  // behind the station
                    ++passes;
                    const bool drawnLater = body->sortingOrder > ribbon->sortingOrder ||
                                            (body->sortingOrder == ribbon->sortingOrder &&
                                             body->GetObject()->Position().z < ribbon->GetObject()->Position().z);
                    EXPECT_TRUE(drawnLater) << actor->Name() << " in front of a tag is drawn under it";
                }
            }
            return tags.empty() || HasFailure();
        },
        20, "the tags to go");
    EXPECT_GT(passes, 0) << "no one passed in front of a tag";
}

/// Whether the tag stands on the picture: over it, or in a stack of tags just above it.
bool StandsOn(const Rect& tag, const Rect& picture) {
    return tag.Center().x > picture.min.x && tag.Center().x < picture.max.x && tag.Center().y > picture.min.y &&
           tag.min.y < picture.max.y + 2 * tag.Height();
}

// Level after level in the order of play, from the start of play of each, a thing is tagged "New!" only in the first
// level that brings it, not when it comes back after levels without it nor when a later location has it again (the
// dining car's tea, cocoa and sandwiches at the café), and every tag stands on the picture of a station in the room,
// never over bare floor.
class NewThingTagsThroughTheGame : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, NewThingTagsThroughTheGame, kBothEditions, testing::PrintToStringParamName());

TEST_P(NewThingTagsThroughTheGame, ComeOnlyWithTheFirstLevelThatBringsAThingAndStandOnIt) {
    Game game({.edition = GetParam()});
    game.RunUntilContent(ContentType::MainMenu);
    M::TutorialManager()->ToggleTutorials(false);
    std::vector<std::string> shown;
    M::EM()->NewItemShown.Subscribe(M::EM(), [&](Item* item) { shown.push_back(item->Name()); });
    // The level that first tagged each thing.
    std::map<std::string, std::string> firstTagged;
    int tagged = 0;
    for (const std::string& level : level_table::Plain()) {
        SCOPED_TRACE(level);
        shown.clear();
        game.StartLevel(level);
        RunUntilTagsAreUp(game);
        for (const std::string& thing : shown) {
            const auto [first, isFirst] = firstTagged.emplace(thing, level);
            EXPECT_TRUE(isFirst) << thing << " is new again, after " << first->second;
        }
        std::vector<Rect> stations;
        for (const Handle<OperativeTarget>& station : engine::FindAllOfType<OperativeTarget>()) {
            for (const auto& picture : station->GetComponentsInChildren<engine::SpriteRenderer>()) {
                if (picture->IsActiveAndEnabled()) stations.push_back(picture->Bounds());
            }
        }
        for (const Handle<NewItemPopup>& tag : engine::FindAllOfType<NewItemPopup>()) {
            ++tagged;
            const Rect box = TagBox(*tag);
            EXPECT_TRUE(std::ranges::any_of(stations, [&](const Rect& station) { return StandsOn(box, station); }))
                << "a tag at " << box.Center().x << ", " << box.Center().y << " stands on nothing";
        }
    }
    EXPECT_GT(tagged, 10);
}

TEST(BonusLabels, AtTheTillBesideTheHudStayClearOfItsTrayOnEveryShapeOfScreen) {
    Game game;
    game.StartLevel("1_1");
    const Handle<BubbleSpeaker> till = engine::FindOfType<CheckoutRegister>()->GetComponent<BubbleSpeaker>();
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    // Left of 16:10 the HUD stands along the left edge, and at the bottom on narrower screens.
    for (const auto& [width, height] : {std::pair(1280, 720), {2560, 1080}, {1024, 768}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        game.SetScreenSize(width, height);
        game.RunSeconds(1.5f);
        labels.ShowScoreLabel(till, 10, "Combo: 2 and a long title");
        game.RunFrames();
        const Rect label = labels.scoreLabels.front()->rectTransform()->ScreenBounds();
        const Rect hud = M::UI()->gamePlayMenu->currentHUD->RectTransform()->ScreenBounds();
        EXPECT_FALSE(Overlap(label, hud)) << "the label covers the HUD";
        EXPECT_TRUE(Overlap(label, {{}, engine::Screen::Size()}));
    }
}

// Odile says that her tray is full where she stands, at a station on the counter. The words, all the way that they
// rise, keep clear of every station, whose machines the player is about to need, in each place.
class FullTrayWarning : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, FullTrayWarning, testing::Values("1_1", "1_4", "2_1", "3_1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(FullTrayWarning, RisesClearOfTheStations) {
    Game game;
    game.StartLevel(GetParam());
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const auto drawn = [&](const engine::Renderer& renderer) {
        const Rect world = renderer.Bounds();
        const Vec2 a(camera->WorldToScreenPoint({world.min, 0})), b(camera->WorldToScreenPoint({world.max, 0}));
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    int said = 0;
    for (const Handle<ItemMaker>& maker : engine::FindAllOfType<ItemMaker>()) {
        const Handle<OperativeTarget> station = maker->GetComponent<OperativeTarget>();
        if (!station || !station->node) continue;
        odile->GetObject()->SetPosition(station->node->Position());
        game.RunFrames();
        labels.ShowWarningLabel(odile->bubbleSpeaker, "inventory_full");
        game.RunFrames();
        const ScoreLabel& label = *labels.scoreLabels.front();
        const Rect box = label.rectTransform()->ScreenBounds();
        const Rect path{box.min, box.max + Vec2(0, static_cast<float>(label.moveOffsetY))};
        for (const Handle<OperativeTarget>& other : engine::FindAllOfType<OperativeTarget>()) {
            for (const Handle<engine::Renderer>& renderer : other->GetComponentsInChildren<engine::Renderer>()) {
                if (!renderer->IsActiveAndEnabled()) continue;
                EXPECT_FALSE(Overlap(path, drawn(*renderer)))
                    << "at " << maker->Name() << " the words hide " << renderer->GetObject()->Path();
            }
        }
        EXPECT_TRUE(Overlap(box, {{}, engine::Screen::Size()})) << "at " << maker->Name();
        if (said++ == 0) game.Screenshot(fmt::format("tray_full_warning_{}", GetParam()));
        game.RunSeconds(2);  // until the words have faded
    }
    EXPECT_GE(said, 3);
}

// The snail's bonus, said where it was caught, leaves the goal's medal beside the HUD in sight, and the goal's words
// while they are unfolded, in German, whose words for it are long: from each of the tailor's spots, and from one right
// under the medal, as a spot high on a wall may be on a wide screen.
TEST(BonusLabels, OfTheSnailKeepClearOfTheGoal) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    C::SetLanguage(SupportedLanguages::de);
    game.RunFrames(5);  // the language's font comes
    game.StartLevel("2_4");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    ObjectivesUI& goal = *M::UI()->gamePlayMenu->objectives;
    game.RunUntil([&] { return goal.GetObject()->IsActive() && goal.IsOpen(); }, 5, "the goal");
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    const std::string title = M::LANG()->Item("bonus_critter");
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const auto medal = [&] { return goal.arrow->GetComponent<engine::RectTransform>()->ScreenBounds(); };
    std::vector<Handle<Critter>> snails = engine::FindAllOfType<Critter>(engine::Inactive::Include);
    ASSERT_FALSE(snails.empty());
    snails.push_back(snails.front());  // moved under the medal
    int said = 0;
    for (const bool unfolded : {true, false}) {
        for (size_t spot = 0; spot < snails.size(); ++spot) {
            if (goal.IsOpen() != unfolded) {
                goal.Toggle();  // it folds itself away after a while
                game.RunSeconds(0.7f);
            }
            BubbleSpeaker& speaker = *snails[spot]->GetComponent<BubbleSpeaker>();
            const Vec3 home = snails[spot]->GetObject()->Position();
            if (spot + 1 == snails.size()) {
                const Vec3 under = camera->ScreenToWorldPoint(medal().Center());
                const Vec3 bubble = speaker.BubblePoint();
                snails[spot]->GetObject()->SetPosition(snails[spot]->GetObject()->Position() +
                                                       Vec3(Vec2(under - bubble), 0));
            }
            labels.ShowScoreLabel(&speaker, 50, title);
            game.RunFrames();
            const ScoreLabel& label = *labels.scoreLabels.front();
            const Rect box = label.rectTransform()->ScreenBounds();
            const Rect path{box.min, box.max + Vec2(0, static_cast<float>(label.moveOffsetY))};
            const std::string from = spot + 1 == snails.size() ? "under the medal" : snails[spot]->Name();
            EXPECT_FALSE(Overlap(path, medal())) << "from " << from << " the bonus hides the goal's medal";
            if (goal.IsOpen()) {
                const Rect words = goal.descriptionFrame->GetComponent<engine::RectTransform>()->ScreenBounds();
                EXPECT_FALSE(Overlap(path, words)) << "from " << from << " the bonus hides the goal";
            }
            EXPECT_TRUE(Overlap(box, {{}, engine::Screen::Size()})) << "from " << from;
            if (spot + 1 == snails.size()) game.Screenshot(fmt::format("snail_bonus_goal_{}", unfolded));
            ++said;
            snails[spot]->GetObject()->SetPosition(home);
            game.RunSeconds(2);  // until the words have faded
        }
    }
    C::SetLanguage(SupportedLanguages::en);
    EXPECT_GE(said, 8);
}

/// Where a figure's face is drawn on the screen.
Rect FaceOnScreen(const engine::Component& figure) {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Rect face = crowding::Face(figure.GetComponentInChildren<engine::SkeletonRenderer>()->Bounds());
    const Vec2 a(camera->WorldToScreenPoint({face.min, 0})), b(camera->WorldToScreenPoint({face.max, 0}));
    return {glm::min(a, b), glm::max(a, b)};
}

// The same words while the notice that no more guests are coming stands along the top: they do not pass under it, and
// they stay by Odile, who says them, rather than go across the room to find room.
TEST(WarningLabels, KeepClearOfTheNoticeOnShow) {
    Game game;
    game.StartLevel("1_4");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    Popup& notice = *M::UI()->gamePlayMenu->dayEndPopup;
    const Rect ribbon =
        notice.GetObject()->FindDescendant("Ribbon")->GetComponent<engine::RectTransform>()->ScreenBounds();
    int said = 0;
    for (const Handle<ItemMaker>& maker : engine::FindAllOfType<ItemMaker>()) {
        const Handle<OperativeTarget> station = maker->GetComponent<OperativeTarget>();
        if (!station || !station->node) continue;
        odile->GetObject()->SetPosition(station->node->Position());
        notice.Open();
        game.RunUntil([&] { return notice.IsVisible(); }, 1, "the notice");
        game.RunSeconds(0.5f);
        labels.ShowWarningLabel(odile->bubbleSpeaker, "inventory_full");
        game.RunFrames();
        const ScoreLabel& label = *labels.scoreLabels.front();
        const Rect box = label.rectTransform()->ScreenBounds();
        const Rect path{box.min, box.max + Vec2(0, static_cast<float>(label.moveOffsetY))};
        EXPECT_FALSE(Overlap(path, ribbon)) << "at " << maker->Name() << " the words pass under the notice";
        const Rect face = FaceOnScreen(*odile);
        EXPECT_LT(box.max.x > face.min.x && box.min.x < face.max.x ? std::abs(box.Center().y - face.Center().y) : 1e9,
                  250)
            << "at " << maker->Name() << " the words are far from Odile";
        EXPECT_TRUE(Overlap(box, {{}, engine::Screen::Size()})) << "at " << maker->Name();
        if (maker->Name() == "Oven") game.Screenshot("tray_full_warning_under_notice");
        ++said;
        game.RunSeconds(2);
        notice.Close(true);
    }
    EXPECT_GE(said, 3);
}

// A bonus of the till, such as a run of guests served one after another, rises from where Odile stands to take the
// money: each one, and the one that it pushes away, keeps off her face.
TEST(BonusLabels, AtTheTillKeepOffOdilesFace) {
    Game game;
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    const Handle<CheckoutRegister> till = engine::FindOfType<CheckoutRegister>();
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    odile->GetObject()->SetPosition(till->node->Position());
    game.RunFrames();
    const Rect onScreen = FaceOnScreen(*odile);
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    for (int run = 2; run <= 4; ++run) {
        labels.ShowScoreLabel(till->GetComponent<BubbleSpeaker>(), 10 * (run - 1), fmt::format("Combo: {}", run), 20);
        game.RunSeconds(0.25f);
        if (run == 3) game.Screenshot("combo_at_the_till");
        for (const Handle<ScoreLabel>& label : labels.scoreLabels) {
            EXPECT_FALSE(Overlap(label->rectTransform()->ScreenBounds(), onScreen)) << "after " << run << " in a row";
            EXPECT_TRUE(Overlap(label->rectTransform()->ScreenBounds(), {{}, engine::Screen::Size()}));
        }
    }
}

float HiddenArea(const Rect& part, const std::vector<Rect>& bubbles) {
    float area = 0;
    for (const Rect& bubble : bubbles) {
        const Rect both = part.Intersection(bubble);
        if (both.Width() > 0 && both.Height() > 0) area += both.Width() * both.Height();
    }
    return area;
}

TEST(StarNotice, GoesWhereItHidesNoGuestsBubble) {
    // Nobody serves, so the guests sit and wait with their orders up, at the back tables too, where the notice would
    // stand in the middle of the screen.
    Game game;
    game.StartLevel("1_4");
    StarReachedPopup& notice = static_cast<StarReachedPopup&>(*M::UI()->gamePlayMenu->starReachedPopup);
    engine::Object& body = *notice.starImage->GetObject()->Parent();
    const auto parts = [&] {
        std::vector<Rect> rects;
        for (const auto& child : body.Children()) {
            if (child->Name() == "Ribbon" || child->Name() == "Star") {
                rects.push_back(child->GetComponent<engine::RectTransform>()->ScreenBounds());
            }
        }
        return rects;
    };
    int moved = 0;
    for (int second = 0; second < 90 && moved < 3; second += 2) {
        game.RunSeconds(2);
        notice.Open(1);
        const std::vector<Rect> bubbles = M::UI()->bubbleCanvas->ShownBubbleBounds();
        if (engine::RectTransform::Of(&body)->AnchoredPosition().y == 0) continue;
        ++moved;
        ASSERT_EQ(parts().size(), 2u);
        for (const Rect& part : parts()) EXPECT_EQ(HiddenArea(part, bubbles), 0) << "at " << second << " s";
        EXPECT_TRUE(Overlap(parts().front(), {{}, engine::Screen::Size()})) << "on the screen";
    }
    EXPECT_EQ(moved, 3) << "the bubbles never stood where the notice does at first";
}

// The player steers Odile through the room. As she passes behind a guest who waits with an order up, that bubble fades
// while her face is behind it, so that she is not lost from sight, and comes back whole once she has gone on. The
// guests' other bubbles stay whole.
TEST(GuestsBubbles, FadeWhileOdilesFaceIsBehindThem) {
    Game game({.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.StartLevel("1_4");
    const auto alphaOf = [](const Bubble& bubble) {
        const Handle<engine::CanvasGroup> group = bubble.GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.f;
    };
    const auto ordersUp = [] {
        std::vector<Handle<Bubble>> shown;
        for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
            if (bubble && bubble->GetObject()->IsActive() && bubble->IsActive() && bubble->GetCharacter() &&
                bubble->GetCharacter()->GetComponentInParent<Customer>())
                shown.push_back(bubble);
        }
        return shown;
    };
    game.RunUntil([&] { return ordersUp().size() >= 2; }, 60, "two guests with their orders up");
    game.RunSeconds(1);
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    ASSERT_TRUE(camera && odile);
    for (const Handle<Bubble>& bubble : ordersUp()) EXPECT_EQ(alphaOf(*bubble), 1) << "with Odile far off";

    // Odile steps behind the first guest's bubble, her face where its middle is.
    const Handle<BubbleSpeaker> guest = ordersUp().front()->GetCharacter();
    const Vec3 home = odile->Position();
    const std::optional<engine::Rect> face = FaceInTheWorld(*odile);
    ASSERT_TRUE(face);
    const Vec3 middle = camera->ScreenToWorldPoint(guest->bubble->BubbleRT()->ScreenBounds().Center());
    odile->GetObject()->SetPosition(home + Vec3(Vec2(middle) - face->Center(), 0));
    game.RunSeconds(1);
    game.Screenshot("odile_behind_a_bubble");
    const Handle<Bubble> covering = guest->bubble;
    ASSERT_TRUE(covering && covering->IsActive());
    EXPECT_LT(alphaOf(*covering), 0.5f) << "the bubble hides her face";
    for (const Handle<Bubble>& bubble : ordersUp()) {
        const engine::Rect both = bubble->BubbleRT()->ScreenBounds().Intersection(covering->BubbleRT()->ScreenBounds());
        if (bubble != covering && !(both.Width() > 0 && both.Height() > 0)) EXPECT_EQ(alphaOf(*bubble), 1);
    }
    EXPECT_EQ(Harness::WhyUntappable(covering->GetObject()), "") << "a faded order can still be tapped";

    odile->GetObject()->SetPosition(home);
    game.RunSeconds(1);
    ASSERT_TRUE(guest->bubble);
    EXPECT_EQ(alphaOf(*guest->bubble), 1) << "once she has gone on";

    // Right under the bubble, the top of her hat a few pixels below its body, beside its tip: the bubble hides none
    // of her, and stays whole.
    const Rect body = guest->bubble->BackgroundsRT()->ScreenBounds();
    const Rect figure = *DrawnRect(*odile->GetObject());
    const Vec2 hatTop(figure.Center().x, figure.max.y);
    const Vec2 under(body.Center().x + body.Width() / 4, body.min.y - 3);
    const Vec3 shift = camera->ScreenToWorldPoint(under) - camera->ScreenToWorldPoint(hatTop);
    odile->GetObject()->SetPosition(home + Vec3(Vec2(shift), 0));
    game.RunSeconds(1);
    game.Screenshot("odile_under_a_bubble");
    ASSERT_TRUE(guest->bubble);
    const Rect lowered = *DrawnRect(*odile->GetObject());
    ASSERT_LT(lowered.max.y, body.min.y) << "she was not put under the bubble";
    ASSERT_GT(lowered.max.y, body.min.y - 10) << "she was not put under the bubble";
    EXPECT_EQ(alphaOf(*guest->bubble), 1) << "a bubble over her hat fades";
}

/// The "No" of the question whether to be shown round, which the first shift asks as it opens, while it is asked.
Handle<engine::Object> AnswerToTheQuestion() {
    for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
        if (bubble && bubble->IsActive() && !bubble->IsHiding() &&
            bubble->GetBubbleType() == BubbleType::TutorialQuestion)
            return bubble->GetObject()->FindDescendant("No");
    }
    return nullptr;
}

/// Answers the question no, once it has stood long enough to take a tap, if it is asked.
void SayNoToTheQuestion(Game& game) {
    if (const Handle<engine::Object> no = AnswerToTheQuestion()) {
        game.RunSeconds(1.5f);
        game.Tap(no.Get());
        game.RunSeconds(0.5f);
    }
}

// Odile stands behind a guest whose order is up, higher in the room than the guest: the order hides the lower part of
// her face, her eyes and mouth, and fades. Close behind her, as at the dining car's till, the order's body comes up to
// her chin and its hearts lie across her mouth: between them they hide her face, and it fades too. Standing lower, her
// face whole under the order and only her hat behind it, she loses nothing from sight, and the order stays whole.
class GuestsOrders : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, GuestsOrders, testing::Values("1_4", "9_1"));

TEST_P(GuestsOrders, FadeOverWhatIsDrawnOfOdilesFaceAndNotOverHerHat) {
    Game game({.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.StartLevel(GetParam());
    const auto anOrderUp = [] {
        for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
            if (bubble && bubble->IsActive() && bubble->GetCharacter() &&
                bubble->GetCharacter()->GetComponentInParent<Customer>())
                return Handle<BubbleSpeaker>(bubble->GetCharacter());
        }
        return Handle<BubbleSpeaker>();
    };
    game.RunUntil([&] { return AnswerToTheQuestion() || anOrderUp(); }, 60, "a guest with an order up");
    SayNoToTheQuestion(game);
    game.RunUntil([&] { return !!anOrderUp(); }, 60, "a guest with an order up");
    game.RunSeconds(1);
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const Handle<BubbleSpeaker> guest = anOrderUp();
    ASSERT_TRUE(camera && odile && guest);
    const Vec3 home = odile->Position();
    struct Place {
        const char* name;
        /// Where the top of her face goes, in heights of her face: above the bottom of the order's body, or with
        /// `overTheTop` above its top.
        float faceTop;
        bool fades;
        bool overTheTop = false;
    };
    for (const Place& place :
         {Place{"eyes_and_mouth_behind", 0.4f, true}, Place{"chin_behind_and_hearts_over_the_mouth", 0.8f, true, true},
          Place{"hat_behind", -0.05f, false}}) {
        SCOPED_TRACE(place.name);
        odile->GetObject()->SetPosition(home);
        game.RunSeconds(1);
        ASSERT_TRUE(guest->bubble);
        const Rect body = guest->bubble->BackgroundsRT()->ScreenBounds();
        const Rect face = *DrawnFaceOnScreen(*odile);
        const float from = place.overTheTop ? body.max.y : body.min.y;
        const Vec2 to(body.Center().x, from + place.faceTop * face.Height());
        const Vec2 top(face.Center().x, face.max.y);
        const Vec2 shift(camera->ScreenToWorldPoint(to) - camera->ScreenToWorldPoint(top));
        odile->GetObject()->SetPosition(home + Vec3(shift, 0));
        game.RunSeconds(1);
        game.Screenshot(fmt::format("odile_{}_{}", place.name, GetParam()));
        ASSERT_TRUE(guest->bubble);
        const Rect moved = *DrawnFaceOnScreen(*odile);
        const Rect hidden = guest->bubble->BackgroundsRT()->ScreenBounds().Intersection(moved);
        const float share = hidden.Width() > 0 && hidden.Height() > 0
                                ? hidden.Width() * hidden.Height() / (moved.Width() * moved.Height())
                                : 0;
        const float alpha = guest->bubble->GetComponent<engine::CanvasGroup>()->alpha;
        if (place.overTheTop) {
            ASSERT_GT(share, 0) << "she was not put behind the order";
            ASSERT_LT(share, 0.25f) << "the body alone hides much of her face";
            EXPECT_LT(alpha, 0.5f) << "the order and its hearts hide her mouth and chin";
        } else if (place.fades) {
            ASSERT_GT(share, 0.3f) << "she was not put behind the order";
            EXPECT_LT(alpha, 0.5f) << "the order hides " << share << " of her face";
        } else {
            ASSERT_EQ(share, 0) << "she was put behind the order";
            EXPECT_EQ(alpha, 1) << "the order hides nothing of her face";
        }
    }
}

// A shift played by taps. Whenever, a moment long, a guest's order has hidden a good part of Odile's face as drawn, it
// has faded, and one that has hidden none of it, over her hat or beside her, is whole. As she walks the room, she
// passes behind the orders of the back tables.
TEST(GuestsBubbles, FadeOverOdilesDrawnFaceAndOnlyOverIt) {
    Game game({.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.StartLevel("1_4");
    LevelPlayer player{game, Pace::Slow};
    const auto alphaOf = [](const Bubble& bubble) {
        const Handle<engine::CanvasGroup> group = bubble.GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.f;
    };
    constexpr double kAMoment = 0.3;
    // Since when each order has hidden a good part of her face, or none of it; and how often one at a back table
    // has hidden it a moment long.
    struct Since {
        double covering = -1, clear = -1;
        bool counted = false;
    };
    std::map<const Bubble*, Since> since;
    int backTables = 0, clearLooks = 0;
    std::string shot;
    game.afterEachFrame = [&] {
        const Handle<LevelManager> level = M::LM();
        const Handle<Operative> odile = level ? level->GetMainOperative() : nullptr;
        const std::optional<Rect> face = odile ? DrawnFaceOnScreen(*odile) : std::nullopt;
        if (!face || !(face->Width() > 0 && face->Height() > 0)) return since.clear();
        const double now = engine::Time::RealNow();
        std::map<const Bubble*, Since> still;
        for (const Handle<Bubble>& bubble : M::UI()->bubbleCanvas->bubbles) {
            if (!bubble || !bubble->GetObject()->IsActive() || !bubble->IsActive() || bubble->IsHiding()) continue;
            const Handle<BubbleSpeaker> speaker = bubble->GetCharacter();
            const Handle<Customer> guest = speaker ? speaker->GetComponentInParent<Customer>() : nullptr;
            const bool words =
                bubble->TextT() && bubble->TextT()->GetObject()->IsActive() && !bubble->TextT()->GetText().empty();
            if (!guest || words) continue;
            const Rect both = bubble->BackgroundsRT()->ScreenBounds().Intersection(*face);
            const float share = both.Width() > 0 && both.Height() > 0
                                    ? both.Width() * both.Height() / (face->Width() * face->Height())
                                    : 0;
            Since& it = still[bubble.Get()] = since[bubble.Get()];
            it.covering = share >= 0.5f ? (it.covering < 0 ? now : it.covering) : -1;
            it.clear = share == 0 ? (it.clear < 0 ? now : it.clear) : -1;
            if (it.covering >= 0 && now - it.covering >= kAMoment) {
                EXPECT_LT(alphaOf(*bubble), 0.5f) << "an order hides " << share << " of her face and stays whole";
                const Handle<OrderTarget> table = guest->orderTarget();
                const bool atTheBack =
                    table && (table->GetObject()->Name() == "Table1" || table->GetObject()->Name() == "Table2");
                if (atTheBack && !std::exchange(it.counted, true)) {
                    ++backTables;
                    if (shot.empty()) shot = game.Screenshot("odile_behind_a_back_tables_order");
                }
            } else if (it.clear >= 0 && now - it.clear >= kAMoment) {
                ++clearLooks;
                EXPECT_EQ(alphaOf(*bubble), 1) << "an order that hides nothing of her face has faded";
            }
            if (it.covering < 0) it.counted = false;
        }
        since = std::move(still);
    };
    player.PlayToResult();
    game.afterEachFrame = nullptr;
    EXPECT_GE(backTables, 1) << "she never passed behind the order of a back table";
    EXPECT_GT(clearLooks, 0);
}

TEST(BonusLabels, RiseClearOfTheGuestsBubbles) {
    // A bonus stands over the guest or the table that earned it, beside the guests who wait with their orders up.
    Game game;
    game.StartLevel("1_4");
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    int shown = 0;
    for (int wait = 0; wait < 30 && shown < 8; ++wait) {
        game.RunSeconds(3);
        for (const Handle<Customer>& customer : engine::FindAllOfType<Customer>()) {
            const Handle<BubbleSpeaker> speaker = customer->GetComponent<BubbleSpeaker>();
            if (!speaker || !speaker->bubble || !speaker->bubble->IsActive() || speaker->bubble->IsHiding()) continue;
            labels.ShowScoreLabel(speaker, 7, "2 in a row");
            game.RunFrames();
            const ScoreLabel& label = *labels.scoreLabels.front();
            const Rect box = label.rectTransform()->ScreenBounds();
            const Rect path{box.min, box.max + Vec2(0, static_cast<float>(label.moveOffsetY))};
            for (const Rect& bubble : M::UI()->bubbleCanvas->ShownBubbleBounds()) {
                EXPECT_FALSE(Overlap(path, bubble)) << "a label over " << customer->Name() << " hides a bubble";
            }
            EXPECT_TRUE(Overlap(box, {{}, engine::Screen::Size()}));
            ++shown;
        }
    }
    EXPECT_GE(shown, 8) << "too few guests waited with their orders up";
}

/// Where the faces of the guests are drawn on the screen.
std::vector<Rect> GuestsFacesOnScreen() {
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    std::vector<Rect> faces;
    const auto add = [&](const engine::Component& guest) {
        const auto body = guest.GetComponentInChildren<engine::SkeletonRenderer>();
        if (!body || !body->IsActiveAndEnabled()) return;
        const Rect face = crowding::Face(body->Bounds());
        const Vec2 a(camera->WorldToScreenPoint({face.min, 0})), b(camera->WorldToScreenPoint({face.max, 0}));
        faces.push_back({glm::min(a, b), glm::max(a, b)});
    };
    for (const Handle<Customer>& customer : engine::FindAllOfType<Customer>()) add(*customer);
    for (const Handle<Follower>& follower : engine::FindAllOfType<Follower>()) add(*follower);
    return faces;
}

// What a served guest earns rises from its bubble, the amount or a bonus, and passes no guest's face on the way: not
// its own, nor those at the table above it or beside it, in the café with its two rows of tables and at the till.
TEST(ScoreLabels, RiseClearOfTheGuestsFaces) {
    Game game;
    game.StartLevel("1_4");
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    int shown = 0;
    for (int wait = 0; wait < 30 && shown < 12; ++wait) {
        game.RunSeconds(3);
        for (const Handle<Customer>& customer : engine::FindAllOfType<Customer>()) {
            const Handle<BubbleSpeaker> speaker = customer->GetComponent<BubbleSpeaker>();
            if (!speaker || !speaker->bubble || !speaker->bubble->IsActive() || speaker->bubble->IsHiding()) continue;
            const Handle<engine::Object> middle = speaker->bubble->BubbleMiddlePosition();
            for (const bool bonus : {false, true}) {
                if (bonus) {
                    labels.ShowScoreLabel(speaker, 7, "2 in a row");
                } else {
                    labels.ShowScoreLabel(middle ? middle->Position() : speaker->BubblePoint(), 12);
                }
                game.RunFrames();
                const ScoreLabel& label = *labels.scoreLabels.front();
                const Rect box = label.rectTransform()->ScreenBounds();
                const Rect path{box.min, box.max + Vec2(0, static_cast<float>(label.moveOffsetY))};
                for (const Rect& face : GuestsFacesOnScreen()) {
                    EXPECT_FALSE(Overlap(path, face))
                        << (bonus ? "a bonus" : "an amount") << " earned by " << customer->Name() << " lands on a face";
                }
                EXPECT_TRUE(Overlap(box, {{}, engine::Screen::Size()}));
            }
            ++shown;
        }
    }
    EXPECT_GE(shown, 12) << "too few guests waited with their orders up";
}

// What a guest pays rises from where she paid, and Odile often stands just above it, at the till or behind the guest:
// the amount stops short of her face as it is drawn, her mouth and chin too, which lie below the top of her figure,
// or goes up past it, in the café and at the dining car's till.
class PaidAmounts : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, PaidAmounts, testing::Values("1_4", "9_1"));

TEST_P(PaidAmounts, RiseClearOfOdilesDrawnFace) {
    Game game({.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.StartLevel(GetParam());
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    game.RunSeconds(3);  // the first shift's question comes
    SayNoToTheQuestion(game);
    game.RunSeconds(1);
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    ScoreLabelCanvas& labels = *M::UI()->scoreLabelCanvas;
    const Rect face = *DrawnFaceOnScreen(*odile);
    // Shown so that, left where it is, its rise would end across her mouth, a third of the way up her face, or with
    // its top at her chin.
    for (const float reach : {0.33f, 0.05f}) {
        SCOPED_TRACE(reach);
        labels.ShowScoreLabel(Vec3(camera->ScreenToWorldPoint(face.Center())), 12);
        const ScoreLabel& probe = *labels.scoreLabels.front();
        const Rect box = probe.rectTransform()->ScreenBounds();
        const float rise = static_cast<float>(probe.moveOffsetY);
        const Vec2 at(face.Center().x, face.min.y + reach * face.Height() - rise - box.Height() / 2);
        labels.ShowScoreLabel(Vec3(camera->ScreenToWorldPoint(at)), 25);
        game.RunFrames();
        const ScoreLabel& label = *labels.scoreLabels.front();
        const Rect shown = label.rectTransform()->ScreenBounds();
        const Rect path{shown.min, shown.max + Vec2(0, rise)};
        EXPECT_FALSE(Overlap(path, face)) << "the amount " << path.min.x << "," << path.min.y << "-" << path.max.x
                                          << "," << path.max.y << " rises over her face";
        EXPECT_TRUE(Overlap(shown, {{}, engine::Screen::Size()}));
    }
    game.Screenshot(fmt::format("amount_under_odile_{}", GetParam()));
}

// The inn's spring is worked over the room, as the story plays it: its panel of buttons lies along the foot of the
// screen, over the water, and leaves in sight the faces of Odile, who works it, and of those who sit in the spring,
// on every shape of screen.
class SpringPanel : public testing::TestWithParam<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(, SpringPanel,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

TEST_P(SpringPanel, LeavesTheFacesInTheRoomInSight) {
    Game game({.beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.SetScreenSize(GetParam().first, GetParam().second);
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("3_1", 0, TimelineType::Intro);
    const auto panel = [] {
        const Handle<engine::Object> spring = engine::FindByName("Spring");
        const Handle<engine::Object> found = spring ? spring->Find("Screen/Panel") : nullptr;
        return found && found->IsActive() ? found : nullptr;
    };
    LevelPlayer player(game, Pace::Slow);
    player.PlayUntil([&] { return !!panel(); }, 120);
    game.RunSeconds(1);  // the panel comes in
    game.Screenshot(fmt::format("spring_panel_{}x{}", GetParam().first, GetParam().second));
    const Rect buttons = engine::RectTransform::Of(panel())->ScreenBounds();
    const Handle<engine::Camera> camera = M::CM()->gameplayCamera;
    std::set<const engine::Object*> seen;
    const auto expectInSight = [&](const engine::Component& character) {
        if (!seen.insert(character.GetObject()).second) return;
        const std::optional<Rect> face = FaceAndHatInTheWorld(character);
        if (!face) return;
        const Vec2 a(camera->WorldToScreenPoint({face->min, 0})), b(camera->WorldToScreenPoint({face->max, 0}));
        const Rect drawn{glm::min(a, b), glm::max(a, b)};
        EXPECT_FALSE(Overlap(buttons, drawn))
            << "the panel " << buttons.min.x << "," << buttons.min.y << "-" << buttons.max.x << "," << buttons.max.y
            << " covers the face of " << character.GetObject()->Path() << " " << drawn.min.x << "," << drawn.min.y
            << "-" << drawn.max.x << "," << drawn.max.y;
    };
    for (const Handle<Operative>& worker : engine::FindAllOfType<Operative>()) expectInSight(*worker);
    for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) expectInSight(*actor);
    for (const Handle<Customer>& guest : engine::FindAllOfType<Customer>()) expectInSight(*guest);
    EXPECT_GE(seen.size(), 3u) << "Odile and the bathers were not in the room";
}

/// Where the unlock message stands once it has slid in.
Rect ShowAchievementMessage(Game& game, int achievement) {
    AchievementsMessagePopup& message = *M::UI()->achievementsMessagePopup;
    M::CFG()->achievementConfig->achievements.at(achievement)->Score(1000, true);
    game.RunUntil([&] { return message.isOpen; }, 1, "the message");
    game.RunSeconds(0.6f);
    return message.achievementRow->GetComponent<engine::RectTransform>()->ScreenBounds();
}

// The message's plaque gives every achievement's words room at their own size: a long description wraps to a second
// line rather than shrinking out of reading, in each edition and in the languages whose words run longest.
TEST(AchievementMessageWords, FitTheirPlaqueAtTheirOwnSize) {
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        SCOPED_TRACE(engine::EnumName(edition));
        Game game({.edition = edition});
        game.RunUntilContent(ContentType::MainMenu);
        AchievementsPopupRow& row = *M::UI()->achievementsMessagePopup->achievementRow;
        for (const SupportedLanguages language :
             {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::fr}) {
            C::SetLanguage(language);
            game.RunFrames();
            for (const auto& achievement : M::CFG()->achievementConfig->achievements) {
                row.InitAchievemntUnlockNotification(&*achievement, "");
                row.UpdateState(true);
                game.RunFrames();
                engine::Text& words = *row.description;
                EXPECT_LE(words.PreferredHeight(), words.GetRect().Height() + 0.5f)
                    << engine::EnumName(language) << ": \"" << words.GetText() << "\" is shrunk to fit";
            }
        }
        C::SetLanguage(SupportedLanguages::en);
    }
}

class AchievementMessage : public testing::TestWithParam<std::pair<int, int>> {};
INSTANTIATE_TEST_SUITE_P(, AchievementMessage, testing::Values(std::pair(1280, 720), std::pair(1024, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

/// The summary's window fills the screen from its title to its foot: a message anywhere on it would cover a part.
Rect SummaryWindow() {
    return M::UI()
        ->summaryPopup->GetObject()
        ->FindDescendant("Window")
        ->GetComponent<engine::RectTransform>()
        ->ScreenBounds();
}

TEST_P(AchievementMessage, ThatCameOverTheLevelMakesWayForTheSummaryAndComesBackAfterIt) {
    // An achievement that the end of a level brings shows over the level, at the top, where the summary's title comes
    // a moment later, when the player skips the story that follows.
    Game game;
    game.SetScreenSize(GetParam().first, GetParam().second);
    game.StartLevel("1_1");
    LevelPlayer player{game};
    player.PlayUntil([] { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro; });
    AchievementsMessagePopup& message = *M::UI()->achievementsMessagePopup;
    const Handle<SummaryPopup> summary = M::UI()->summaryPopup;
    M::CFG()->achievementConfig->achievements.at(0)->Score(1000, true);
    game.RunFrames();
    ASSERT_TRUE(message.isOpen);
    const std::string name = message.achievementRow->nameText->GetText();
    const auto placed = [&] { return message.achievementRow->GetComponent<engine::RectTransform>()->ScreenBounds(); };
    ASSERT_GT(placed().min.y, engine::Screen::Size().y / 2) << "first at the top, over the level";

    game.Tap(M::UI()->gamePlayMenu->skipButton);
    game.RunUntil([&] { return summary->isOpen; }, 2, "the summary");
    for (int frame = 0; frame < 120; ++frame) {
        game.RunFrames();
        ASSERT_FALSE(message.isOpen && Overlap(placed(), SummaryWindow())) << "the message covers the summary";
    }
    EXPECT_FALSE(message.isOpen);
    bool back = false;
    player.PlayUntil([&] {
        back = back || (message.isOpen && summary->isOpen);
        return !summary->isOpen;
    });
    EXPECT_FALSE(back) << "back over the summary";
    game.RunUntil([&] { return message.isOpen; }, 3, "the message to come back");
    EXPECT_EQ(message.achievementRow->nameText->GetText(), name) << "the achievement that made way";
    EXPECT_TRUE(Overlap(placed(), {{}, engine::Screen::Size()}));
}

TEST_P(AchievementMessage, WaitsForTheSummaryAndStandsAtTheTopOverALevel) {
    Game game;
    game.SetScreenSize(GetParam().first, GetParam().second);
    game.StartLevel("1_1");
    const Vec2 screen = engine::Screen::Size();
    LevelPlayer player{game};
    player.PlayToResult();
    game.RunSeconds(1);
    AchievementsMessagePopup& message = *M::UI()->achievementsMessagePopup;
    M::CFG()->achievementConfig->achievements.at(0)->Score(1000, true);
    game.RunSeconds(2);
    ASSERT_TRUE(M::UI()->summaryPopup->isOpen);
    EXPECT_FALSE(message.isOpen) << "a message would cover a part of the summary";
    game.Screenshot("summary_with_achievement_waiting");
    player.LeaveSummary();
    game.RunUntil([&] { return message.isOpen; }, 3, "the message once the summary has gone");
    game.RunUntil([&] { return !message.isOpen; }, 10, "the message to go");

    game.StartLevel("1_2");
    game.RunSeconds(1);
    const Rect overLevel = ShowAchievementMessage(game, 1);
    EXPECT_GT(overLevel.min.y, screen.y / 2) << "over a level, at the top";
    const IngameMenu& menu = *M::UI()->gamePlayMenu;
    for (const engine::Object* part : {menu.objectives->GetObject(), menu.BoosterObject()->GetObject()}) {
        EXPECT_FALSE(Overlap(overLevel, part->GetComponent<engine::RectTransform>()->ScreenBounds())) << part->Name();
    }
}

// An achievement and a star can come with the same serving: the message about the achievement waits for the star's
// notice to go, and one already up makes way for the star.
TEST(StarNotice, AndAnAchievementMessageNeverShowOnTopOfEachOther) {
    Game game;
    game.StartLevel("1_4");
    game.RunSeconds(2);
    StarReachedPopup& notice = static_cast<StarReachedPopup&>(*M::UI()->gamePlayMenu->starReachedPopup);
    AchievementsMessagePopup& message = *M::UI()->achievementsMessagePopup;
    const auto messageBounds = [&] {
        return message.achievementRow->GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const auto starBounds = [&] {
        std::vector<Rect> rects;
        for (const auto& child : notice.starImage->GetObject()->Parent()->Children()) {
            if (child->Name() == "Ribbon" || child->Name() == "Star") {
                rects.push_back(child->GetComponent<engine::RectTransform>()->ScreenBounds());
            }
        }
        return rects;
    };

    notice.Open(1);
    game.RunFrames();
    M::CFG()->achievementConfig->achievements.at(0)->Score(1000, true);
    game.RunFrames();
    EXPECT_FALSE(message.isOpen) << "while the star shows";
    game.RunUntil([&] { return message.isOpen; }, 6, "the message, after the star");

    game.RunSeconds(0.5f);
    notice.Open(2);
    game.RunSeconds(0.6f);
    ASSERT_TRUE(notice.isOpen && message.isOpen);
    for (const Rect& part : starBounds()) EXPECT_FALSE(Overlap(messageBounds(), part));
}

// Words without a tail, said from a point of the room over Odile's face, go where they leave it in sight, and of those
// ways the nearest that hides no other bubble: here not down, the nearest, onto the order of a guest below her, but up
// over her hat.
TEST(LessonWordsWithoutATail, GoOffTheWorkersFaceWhereTheyHideNoOrder) {
    Game game;
    game.StartLevel("1_3");
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
    engine::Time::SetScale(0);
    BubbleCanvas& canvas = *M::UI()->bubbleCanvas;
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const std::optional<Rect> world = FaceAndHatInTheWorld(*odile);
    ASSERT_TRUE(world);
    const Vec2 a = DrawnPoint(*odile->GetObject(), {world->min, 0});
    const Vec2 b = DrawnPoint(*odile->GetObject(), {world->max, 0});
    const Rect face{glm::min(a, b), glm::max(a, b)};
    const auto speakerAt = [](Vec2 screen) {
        const Handle<engine::Object> speaker = engine::Object::Create("Speaker");
        speaker->SetPositionXY(M::CM()->MainCamera()->ScreenToWorldPoint(screen));
        return speaker->AddComponent<BubbleSpeaker>();
    };
    const Vec2 point(face.Center().x, face.min.y - 10);
    const auto say = [&] { return canvas.ShowBubble(speakerAt(point), "Tap the urn.", BubbleType::SimpleNoTip); };
    Handle<Bubble> words = say();
    game.RunSeconds(2);
    const Rect alone = words->BubbleRT()->ScreenBounds();
    ASSERT_FALSE(Overlap(alone, face));
    ASSERT_LT(alone.max.y, face.min.y) << "the nearest way is down";
    words->Remove();

    // The order's foot stands well under where the words went alone, its body reaching up into that place.
    const Handle<BubbleSpeaker> guest = speakerAt({alone.Center().x, 60});
    const Handle<Bubble> order =
        canvas.ShowBubble(guest, std::vector{engine::Resources::Load<engine::Sprite>("ui/coin")}, BubbleType::Hearts);
    game.RunSeconds(1);
    const float height = order->BubbleRT()->ScreenBounds().Height();
    guest->GetObject()->SetPositionXY(
        M::CM()->MainCamera()->ScreenToWorldPoint(Vec2(alone.Center().x, alone.min.y - 0.75f * height)));
    game.RunSeconds(1);
    const Rect ordered = order->BubbleRT()->ScreenBounds();
    ASSERT_TRUE(Overlap(ordered, alone));

    words = say();
    game.RunSeconds(2);
    game.Screenshot("words_without_a_tail_over_an_order");
    const Rect there = words->BubbleRT()->ScreenBounds();
    EXPECT_FALSE(Overlap(there, face));
    EXPECT_FALSE(Overlap(there, order->BubbleRT()->ScreenBounds())) << "the words hide the order";
    EXPECT_GT(there.min.y, face.max.y) << "the words stand over her hat";
}

}  // namespace
