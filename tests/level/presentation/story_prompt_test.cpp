#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/lookup.h"
#include "engine/widgets/button.h"

#include "core/c.h"
#include "frontend/briefing/briefing_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_popup.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/actors/actor.h"
#include "level/world/mechanics/item_maker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/stations/operative_target.h"
#include "support/game/bare_screens.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/message_popups.h"
#include "ui/popups/timeline_reward_popup.h"
#include "ui/ui_manager.h"

namespace {

float StoryArea(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

std::string Shown(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

struct StoryCase {
    const char* level;
    TimelineType story;
};
void PrintTo(const StoryCase& story, std::ostream* out) { *out << story.level << "_" << engine::EnumName(story.story); }

using ScreenSize = std::pair<int, int>;

class TailorStory : public testing::TestWithParam<std::tuple<StoryCase, ScreenSize>> {};

// Through every line of the tailor's stories, the "Tap to continue" along the screen's foot leaves the stations of the
// room in sight, such as the scales and the parcels at the front, and the skip button; the skip button stays in the
// lower right corner however the camera frames the room, where players look for it, and stands on no count of the
// stock, such as the parcels' and the stamps' in front of it.
TEST_P(TailorStory, PromptLeavesTheStationsInSightAndSkipKeepsItsCorner) {
    const auto [story, shape] = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.SetScreenSize(shape.first, shape.second);
    game.StartLevel(story.level, 0, story.story);
    const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt);
    int lines = 0, skips = 0;
    std::optional<engine::Rect> corner;
    for (int step = 0; step < 40; ++step) {
        game.RunUntil(
            [&] {
                const Handle<MinigamePopup> minigame = M::UI()->minigamePopup1024x768.GetHandle();
                const Handle<TimelineRewardPopup> award = M::UI()->timelineRewardPopup.GetHandle();
                // A story's minigame ends the walk through its lines, as the line over it is a lesson's, and so does
                // an award, which waits for its own button. While the story plays, the level already names the step
                // after it.
                return (prompt->isOpen && M::LM()->storyBubble) ||
                       (lines > 0 && ((minigame && minigame->isOpen) || (award && award->isOpen) ||
                                      M::LM()->currentTimelineType != TimelineType(int(story.story) + 1)));
            },
            20);
        if (!prompt->isOpen || !M::LM()->storyBubble) break;
        game.RunSeconds(0.6f);  // the camera settles and the line finds its place
        if (lines++ == 0) {
            game.Screenshot(fmt::format("story_{}_{}_{}x{}", story.level, engine::EnumName(story.story), shape.first,
                                        shape.second));
        }
        const engine::Rect line = prompt->ShownLine();
        // The last line may close the story and give way to the shift before it is tapped.
        const std::optional<engine::Rect> skip = DrawnRect(*M::UI()->gamePlayMenu->skipButton->GetObject());
        const Vec2 screen = engine::Screen::Size();
        if (skip) {
            ++skips;
            const Vec2 at = skip->Center();
            EXPECT_TRUE(skip->max.x > screen.x - 1.5f * skip->Width() && skip->min.y < 1.5f * skip->Height())
                << "line " << lines << ": the skip button has left the corner for " << at.x << ", " << at.y;
            if (!corner) corner = skip;
            EXPECT_LT(glm::length(at - corner->Center()), 1.f)
                << "line " << lines << ": the skip button moved from " << corner->Center().x << ", "
                << corner->Center().y << " to " << at.x << ", " << at.y;
            EXPECT_FALSE(skip->Overlaps(line)) << "line " << lines << ": the skip button stands on the prompt";
            for (const Handle<StockerCounter>& counter : engine::FindAllOfType<StockerCounter>()) {
                const std::optional<engine::Rect> count = DrawnRect(*counter->GetObject());
                EXPECT_FALSE(count && skip->Overlaps(*count))
                    << "line " << lines << ": the skip button stands on " << counter->GetObject()->Path();
            }
        }
        std::vector<Handle<engine::Object>> stations;
        for (const auto& station : engine::FindAllOfType<OperativeTarget>()) stations.push_back(station->GetObject());
        for (const auto& stand : engine::FindAllOfType<ItemMaker>()) stations.push_back(stand->GetObject());
        for (const Handle<engine::Object>& station : stations) {
            const std::optional<engine::Rect> drawn = DrawnRect(*station);
            if (!drawn) continue;
            EXPECT_LT(StoryArea(line.Intersection(*drawn)), 0.05f * StoryArea(line))
                << "line " << lines << ": the prompt covers " << station->Path();
        }
        game.TapAt(engine::Screen::Size() / 2.f);
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(skips, 0) << "no line had the skip button beside it";
}

INSTANTIATE_TEST_SUITE_P(
    , TailorStory,
    testing::Combine(testing::Values(StoryCase{"2_1", TimelineType::Outro}, StoryCase{"2_2", TimelineType::Intro},
                                     StoryCase{"2_2", TimelineType::Outro}, StoryCase{"2_3", TimelineType::Intro},
                                     StoryCase{"2_4", TimelineType::Intro}, StoryCase{"2_5", TimelineType::Intro},
                                     StoryCase{"2_5", TimelineType::Outro}, StoryCase{"2_6", TimelineType::Intro},
                                     StoryCase{"2_7", TimelineType::Intro}, StoryCase{"2_8", TimelineType::Outro}),
                     testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
    [](const auto& info) {
        const StoryCase story = std::get<0>(info.param);
        const ScreenSize shape = std::get<1>(info.param);
        return fmt::format("{}_{}_{}x{}", story.level, engine::EnumName(story.story), shape.first, shape.second);
    });

class StoryLine : public testing::TestWithParam<std::tuple<StoryCase, ScreenSize>> {};

/// The tailor's counter under the till with the pincushion on its top, in screen pixels: where its picture draws them,
/// 190 of its units wide and 94 high from its foot, at 60 to a world unit. None in another room.
std::optional<engine::Rect> TillCounter() {
    const Handle<engine::Object> desk = engine::FindByName("TillDesk");
    if (!desk) return std::nullopt;
    constexpr float kUnits = 60;
    const Vec3 foot = desk->Position();
    const Vec2 a = DrawnPoint(*desk, foot + Vec3(-95 / kUnits, 0, 0));
    const Vec2 b = DrawnPoint(*desk, foot + Vec3(95 / kUnits, 94 / kUnits, 0));
    return engine::Rect{glm::min(a, b), glm::max(a, b)};
}

// Through every line of a story, in every language, "Tap to continue" stands along the screen's foot, whole, on none of
// the room's stations, its tables and stands among them, nor on what the room marks to be kept in sight, such as a
// till's drawers or the pincushion on the tailor's counter under the till, nor on anybody in the story, nor on the skip
// button: in the café, whose front tables stand low on a wide screen, in the dining car, in the tailor's and in the
// inn, whose garden scene comes close to its hot pools. A
// lesson or a minigame on the story's way, such as the stuck door's at the tailor's first shift, is answered and
// played as a player would, and the lines after it are walked too.
TEST_P(StoryLine, KeepsClearOfTheRoomInEveryLanguage) {
    const auto [story, shape] = GetParam();
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.SetScreenSize(shape.first, shape.second);
    // Back to English before the game goes, whichever way the checks end.
    const EnglishAfterwards english;
    const auto speakIn = [&](SupportedLanguages language) {
        if (C::LANGUAGE == language) return;
        C::SetLanguage(language);
        game.RunUntil([] { return !M::LANG()->isReloadingLanguage; }, 5, "the language's tables");
        game.RunFrames(3);  // the line's words and their font come, and the line finds its place
    };
    game.StartLevel(story.level, 0, story.story);
    const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
    LevelPlayer player(game);
    // While a story plays, the level already names the step after it.
    const TimelineType next = TimelineType(int(story.story) + 1);
    bool started = false;
    // Until the story gives way to the next step, or its award comes, which waits for a tap of its own.
    const auto storyOver = [&] {
        started = started || M::LM()->currentTimelineType == next;
        const Handle<TimelineRewardPopup> award = M::UI()->timelineRewardPopup.GetHandle();
        return started && (M::LM()->currentTimelineType != next || (award && award->isOpen));
    };
    const auto lineUp = [&] { return prompt->isOpen && M::LM()->storyBubble; };
    const auto lessonOrMinigame = [&] {
        const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
        const Handle<MinigamePopup> minigame = M::UI()->minigamePopup1024x768.GetHandle();
        return (step && step->OnShow()) || (minigame && minigame->isOpen) || MinigamePlayer::Current();
    };
    const engine::Rect screen{{}, engine::Screen::Size()};
    int lines = 0;
    while (true) {
        for (int steps = 0; !lineUp() && !storyOver(); ++steps) {
            if (steps >= 600) {
                const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
                const Handle<Minigame> playing = MinigamePlayer::Current();
                Handle<TimelineEvent> hint;
                Handle<engine::Object> awaited;
                M::IN()->GetTutorialBlocker(hint, awaited);
                FAIL() << "a lesson or a minigame holds the story: "
                       << (awaited ? "waiting for " + awaited->Path() : std::string("waiting for no tap")) << ", "
                       << (step && step->OnShow() ? step->uniqueId : std::string("no lesson")) << ", "
                       << (playing ? playing->GetObject()->Path() : std::string("no minigame")) << "; see "
                       << game.Screenshot(fmt::format("story_held_{}_{}", story.level, engine::EnumName(story.story)));
            }
            game.RunUntil([&] { return lineUp() || storyOver() || lessonOrMinigame(); }, 30, "the story's next line");
            if (!lineUp() && !storyOver() && !player.ObeyTutorial()) player.Step();
        }
        if (!lineUp()) break;
        ++lines;
        game.RunSeconds(0.6f);  // the camera settles
        for (int language = 0; language < C::kLanguageCount; ++language) {
            const std::string name = C::GetLanguageName(SupportedLanguages(language));
            SCOPED_TRACE(fmt::format("line {} in {}", lines, name));
            speakIn(SupportedLanguages(language));
            const engine::Rect line = prompt->ShownLine();
            EXPECT_EQ(line.Intersection(screen), line) << "the line " << Shown(line) << " is cut by the screen";
            EXPECT_LT(line.max.y, 0.15f * screen.Height()) << "the line " << Shown(line) << " has left the foot";
            std::vector<std::pair<std::string, engine::Rect>> kept;
            for (const engine::Rect& station : DrawnStations()) kept.emplace_back("a station", station);
            for (const engine::Rect& mark : DrawnMarks()) kept.emplace_back("a marked thing", mark);
            if (const std::optional<engine::Rect> counter = TillCounter())
                kept.emplace_back("the till's counter", *counter);
            for (const Handle<Actor>& actor : engine::FindAllOfType<Actor>()) {
                const std::optional<engine::Rect> drawn = DrawnRect(*actor->GetObject());
                if (drawn) kept.emplace_back(actor->GetObject()->Name(), *drawn);
            }
            const Handle<engine::Object> skip = M::UI()->gamePlayMenu->skipButton->GetObject();
            if (const std::optional<engine::Rect> drawn = DrawnRect(*skip))
                kept.emplace_back("the skip button", *drawn);
            for (const auto& [what, where] : kept) {
                EXPECT_EQ(StoryArea(line.Intersection(where)), 0)
                    << "the line " << Shown(line) << " stands on " << what << " " << Shown(where);
            }
            if ((lines == 1 && language == int(SupportedLanguages::ru)) || HasFailure()) {
                game.Screenshot(fmt::format("story_line_{}_{}_{}_{}_{}x{}", story.level, engine::EnumName(story.story),
                                            lines, name, shape.first, shape.second));
            }
            if (HasFailure()) return;
        }
        speakIn(SupportedLanguages::en);
        game.TapAt(screen.Center());
        game.RunUntil([&] { return !M::LM()->storyBubble; }, 5, "the line tapped away");
    }
    EXPECT_GT(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(
    , StoryLine,
    testing::Combine(testing::Values(StoryCase{"1_4", TimelineType::Intro}, StoryCase{"1_6", TimelineType::Intro},
                                     StoryCase{"9_1", TimelineType::Intro}, StoryCase{"9_1", TimelineType::Outro},
                                     StoryCase{"2_2", TimelineType::Intro}, StoryCase{"2_5", TimelineType::Outro},
                                     StoryCase{"3_2", TimelineType::Intro}, StoryCase{"3_7", TimelineType::Intro},
                                     StoryCase{"1_6", TimelineType::Outro}, StoryCase{"1_7", TimelineType::Outro},
                                     StoryCase{"1_8", TimelineType::Outro}, StoryCase{"3_5", TimelineType::Intro},
                                     StoryCase{"3_5", TimelineType::Outro}, StoryCase{"3_6", TimelineType::Intro},
                                     StoryCase{"3_6", TimelineType::Outro}, StoryCase{"3_7", TimelineType::Outro},
                                     StoryCase{"3_8", TimelineType::Intro}, StoryCase{"3_8", TimelineType::Outro},
                                     StoryCase{"2_7", TimelineType::Intro}, StoryCase{"2_1", TimelineType::Intro},
                                     StoryCase{"2_3", TimelineType::Intro}),
                     testing::Values(ScreenSize(1728, 720), ScreenSize(1280, 720), ScreenSize(1280, 800),
                                     ScreenSize(1024, 768))),
    [](const auto& info) {
        const StoryCase story = std::get<0>(info.param);
        const ScreenSize shape = std::get<1>(info.param);
        return fmt::format("{}_{}_{}x{}", story.level, engine::EnumName(story.story), shape.first, shape.second);
    });

// The dining car's picture has a gold rim along the floor's front edge, this many of its units below its middle, at
// 60 units to a world unit.
constexpr float kCarRimTop = 252, kCarRimFoot = 261, kCarUnitsPerWorldUnit = 60;

class FirstStory : public testing::TestWithParam<std::tuple<TimelineType, ScreenSize>> {};
INSTANTIATE_TEST_SUITE_P(, FirstStory,
                         testing::Combine(testing::Values(TimelineType::Intro, TimelineType::Outro),
                                          testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768))),
                         [](const auto& info) {
                             const ScreenSize shape = std::get<1>(info.param);
                             return fmt::format("{}_{}x{}", engine::EnumName(std::get<0>(info.param)), shape.first,
                                                shape.second);
                         });

// In the first level's stories, in the dining car, "Tap to continue" along the screen's foot stands wholly under the
// rim of the floor's front edge or wholly over it, never across it, in every language.
TEST_P(FirstStory, PromptStandsClearOfTheFloorsEdge) {
    const auto [story, shape] = GetParam();
    for (int language = 0; language < C::kLanguageCount; ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.SetScreenSize(shape.first, shape.second);
        C::SetLanguage(SupportedLanguages(language));
        game.StartLevel("9_1", 0, story);
        const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
        game.RunUntil([&] { return prompt->isOpen; }, 20, "the story's first line");
        game.RunSeconds(0.8f);  // the camera settles and the line finds its place
        const Vec3 car = Harness::Find("9_dining_car/Backdrop")->Position();
        const auto onScreen = [&](float units) {
            return M::CM()->gameplayCamera->WorldToScreenPoint(car - Vec3(0, units / kCarUnitsPerWorldUnit, 0)).y;
        };
        const float rimTop = onScreen(kCarRimTop), rimFoot = onScreen(kCarRimFoot);
        const engine::Rect line = prompt->ShownLine();
        EXPECT_TRUE(line.max.y < rimFoot || line.min.y > rimTop)
            << "the line from " << line.min.y << " to " << line.max.y << " crosses the rim from " << rimFoot << " to "
            << rimTop;
        if (language == int(SupportedLanguages::de) || HasFailure()) {
            game.Screenshot(fmt::format("story_9_1_{}_{}_{}x{}", engine::EnumName(story),
                                        C::GetLanguageName(SupportedLanguages(language)), shape.first, shape.second));
        }
        if (HasFailure()) break;
    }
}

class BareLineOnTheBriefing : public testing::TestWithParam<ScreenSize> {};
INSTANTIATE_TEST_SUITE_P(, BareLineOnTheBriefing, testing::Values(ScreenSize(1280, 720), ScreenSize(1024, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

// A "Tap to continue" that stands by no bubble keeps to the screen's foot, clear of what an open briefing shows, its
// best score above all, though the same line stood beside the goal lesson's bubble over the host's portrait a moment
// before: in every language.
TEST_P(BareLineOnTheBriefing, KeepsToTheFootClearOfTheBestScore) {
    const ScreenSize shape = GetParam();
    for (int language = 0; language < C::kLanguageCount; ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(name);
        MapVisit game(Edition::Premium, "1_5", {}, UseBareLevelScreens);
        game.SetScreenSize(shape.first, shape.second);
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        game.OpenCafeBriefing("1_5");
        const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        game.RunUntil([&] { return prompt->isOpen && prompt->StandsBy(); }, 30, "the goal's lesson");
        game.RunSeconds(1.5f);
        game.TapAt(engine::Screen::Size() / 2.f);
        game.RunUntil([&] { return !prompt->isOpen; }, 5, "the lesson answered");
        prompt->Open();
        game.RunFrames(3);
        const engine::Rect line = prompt->ShownLine();
        const engine::Object& page = *M::UI()->briefingPopup.Get()->GetObject();
        for (const char* kept : {"Best", "Stars", "GoalRow", "Story", "Start", "Host"}) {
            const Handle<engine::Object> part = page.FindDescendant(kept);
            ASSERT_TRUE(part) << kept;
            const std::optional<engine::Rect> drawn = DrawnRect(*part);
            ASSERT_TRUE(drawn) << kept;
            EXPECT_FALSE(line.Overlaps(*drawn)) << "the line covers " << kept;
        }
        EXPECT_LT(line.min.y, 0.1f * engine::Screen::Size().y) << "the line has left the screen's foot";
        if (language == int(SupportedLanguages::de) || HasFailure()) {
            game.Screenshot(fmt::format("bare_line_briefing_{}_{}x{}", name, shape.first, shape.second));
        }
        if (HasFailure()) break;
    }
}

// A tap where the skip button is drawn skips the story, once the camera has moved in on the speakers, in the tailor's
// stories whose parcels stand in the corner.
TEST(TailorStorySkip, ATapOnTheButtonSkipsTheStory) {
    for (const char* level : {"2_3", "2_5"}) {
        SCOPED_TRACE(level);
        Game game;
        game.RunUntilContent(ContentType::MainMenu);
        game.StartLevel(level, 0, TimelineType::Intro);
        const auto prompt = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
        // At the story's first line, once the camera has framed the speakers.
        game.RunUntil([&] { return prompt->isOpen; }, 20, "the story's first line");
        game.RunSeconds(1.f);
        const engine::Button& button = *M::UI()->gamePlayMenu->skipButton;
        const std::optional<engine::Rect> skip = DrawnRect(*button.GetObject());
        ASSERT_TRUE(skip) << "no skip button beside the story";
        game.TapAt(skip->Center());
        game.RunFrames(2);
        // The button goes as it skips, and the story's line with it.
        EXPECT_FALSE(button.GetObject()->IsActive())
            << "the tap at " << skip->Center().x << ", " << skip->Center().y << " missed the skip button";
        game.RunUntil([&] { return !prompt->isOpen; }, 5, "the story skipped");
    }
}

// The skip button at a story's first line goes on to the minigame that follows it, the parcels' shelf, whose lesson
// any tap passes: one "Tap to continue" stands there, the lesson's, and none once the lesson has been answered. The
// story's own went with its line, in German as in any language.
TEST(TailorStorySkip, LeavesOnlyTheLessonsLineOverTheMinigame) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    C::SetLanguage(SupportedLanguages::de);
    game.StartLevel("2_4", 0, TimelineType::Intro);
    const auto story = M::UI()->clickToContinuePopup.GetHandle().As<ContinuePopup>();
    const auto lesson = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    game.RunUntil([&] { return story->isOpen; }, 20, "the story's first line");
    game.RunSeconds(1.f);
    const std::optional<engine::Rect> skip = DrawnRect(*M::UI()->gamePlayMenu->skipButton->GetObject());
    ASSERT_TRUE(skip);
    game.TapAt(skip->Center());
    game.RunUntil([&] { return lesson->isOpen; }, 20, "the shelf's lesson");
    game.RunSeconds(1.5f);  // read before it is tapped
    game.Screenshot("story_2_4_skipped_to_the_shelf");
    EXPECT_FALSE(story->isOpen) << "the story's line stands beside the lesson's";
    ASSERT_TRUE(M::UI()->minigamePopup1024x768->isOpen);
    game.TapAt(engine::Screen::Size() / 2.f);
    game.RunSeconds(0.5f);
    EXPECT_FALSE(lesson->isOpen);
    EXPECT_FALSE(story->isOpen) << "a line stays over the shelf once its lesson has gone";
}

}  // namespace
