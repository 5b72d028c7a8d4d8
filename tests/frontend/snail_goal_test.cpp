// Where the free-to-play edition loses a level without the snail, its briefing and the shift's goal say so in words;
// the premium edition, where the snail is only a bonus, says nothing of that, but names in the goals' tray, beside
// their icons, what each is won by.

#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "frontend/briefing/briefing_popup.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

/// The words on the goals stand inside their tray, right of the icons, clear of the stars, and fit there: beside the
/// tray, under the last star, they would read as that star's.
void ExpectTheWordsInTheTray(engine::Object& words) {
    const Handle<engine::Object> goals = Game::Find("BriefingPopup/Body/Window/Page/Goals");
    const engine::Rect tray = engine::RectTransform::Of(goals->Find("Tray"))->ScreenBounds();
    const engine::Rect shown = engine::RectTransform::Of(&words)->ScreenBounds();
    EXPECT_EQ(shown.Intersection(tray), shown) << "the words stand outside their tray";
    for (const Handle<engine::Object>& icon : goals->Find("GoalRow")->Children()) {
        if (!icon->IsActive()) continue;
        const engine::Rect drawn = engine::RectTransform::Of(icon)->ScreenBounds();
        EXPECT_EQ(drawn.Intersection(tray), drawn) << icon->Name() << " stands outside the tray";
        EXPECT_FALSE(shown.Overlaps(drawn)) << "the words cover " << icon->Name();
    }
    for (const char* star : {"Easy", "Medium", "Hard"}) {
        const auto starRect =
            engine::RectTransform::Of(Game::Find("BriefingPopup/Body/Window/Page/Stars/" + std::string(star)));
        EXPECT_FALSE(tray.Overlaps(starRect->ScreenBounds())) << star;
    }
    EXPECT_FALSE(words.GetComponent<engine::Text>()->Overflows()) << words.GetComponent<engine::Text>()->GetText();
}

struct SnailGoalCase {
    Edition edition;
    std::string level;
    bool said;
};

void PrintTo(const SnailGoalCase& c, std::ostream* out) {
    *out << c.level << " in the " << engine::EnumName(c.edition) << " edition";
}

class SnailGoal : public testing::TestWithParam<SnailGoalCase> {
protected:
    Game game{{.edition = GetParam().edition, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
};

TEST_P(SnailGoal, TheBriefingAndTheShiftsGoalSayThatTheSnailIsNeeded) {
    const SnailGoalCase& c = GetParam();
    game.SetScreenSize(1280, 720);
    game.RunUntilContent(ContentType::MainMenu);
    game.GoTo(ContentType::MapMenu);
    M::PP()->GetLevelData(c.level)->unlocked = true;
    M::UI()->briefingPopup->Open(c.level, C::EASY_DIFFICULTY, {});
    game.RunSeconds(1.5f);

    const Handle<engine::Object> meaning = Game::Find("BriefingPopup")->FindDescendant("CritterMeaning");
    ASSERT_TRUE(meaning);
    EXPECT_EQ(meaning->IsActive(), c.said);
    if (c.said) {
        EXPECT_EQ(meaning->GetComponent<engine::Text>()->GetText(),
                  "A snail peeks out in this shift: catch it, or the shift is not won.");
        ExpectTheWordsInTheTray(*meaning);
    }
    const Handle<engine::Object> goals = Game::Find("BriefingPopup")->FindDescendant("GoalsMeaning");
    ASSERT_TRUE(goals);
    EXPECT_EQ(goals->IsActive(), c.edition == Edition::Premium);
    if (c.edition == Edition::Premium) {
        EXPECT_EQ(goals->GetComponent<engine::Text>()->GetText(), "Catch the snail.\nRefill the tart stand twice.");
        ExpectTheWordsInTheTray(*goals);
    }
    game.Screenshot("snail_goal_briefing_" + c.level + "_" + std::string(engine::EnumName(c.edition)));

    game.StartLevel(c.level, C::EASY_DIFFICULTY, TimelineType::Gameplay);
    game.RunSeconds(2);
    game.Screenshot("snail_goal_shift_" + c.level + "_" + std::string(engine::EnumName(c.edition)));
    const Handle<engine::Text> body = M::UI()->gamePlayMenu->objectives->body;
    EXPECT_FALSE(body->Overflows());
    const std::string goal = body->GetText();
    EXPECT_EQ(goal.find("Catch the snail too.") != std::string::npos, c.said) << goal;
}

// 1_1 asks for no snail on easy; 1_3 does, and is lost without it in the free-to-play edition only.
INSTANTIATE_TEST_SUITE_P(, SnailGoal,
                         testing::Values(SnailGoalCase{Edition::FreeToPlay, "1_3", true},
                                         SnailGoalCase{Edition::FreeToPlay, "1_1", false},
                                         SnailGoalCase{Edition::Premium, "1_3", false}),
                         [](const auto& info) {
                             return std::string(engine::EnumName(info.param.edition)) + "Level" +
                                    info.param.level.substr(2);
                         });

// The words on the goals stand in their tray and fit there in every language, on a wide screen and a tall one: the
// premium edition's for the longest goal of the shifts with a snail, the free-to-play edition's on a snail that must be
// caught.
struct GoalWordsCase {
    Edition edition;
    const char *level, *words;
};

void PrintTo(const GoalWordsCase& c, std::ostream* out) {
    *out << c.level << " in the " << engine::EnumName(c.edition) << " edition";
}

class GoalWords : public testing::TestWithParam<GoalWordsCase> {};
INSTANTIATE_TEST_SUITE_P(, GoalWords,
                         testing::Values(GoalWordsCase{Edition::Premium, "3_7", "GoalsMeaning"},
                                         GoalWordsCase{Edition::FreeToPlay, "1_2", "CritterMeaning"}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.edition)); });

TEST_P(GoalWords, StandInTheirTrayAndFitInEveryLanguage) {
    const GoalWordsCase& c = GetParam();
    Game game{{.edition = c.edition, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    game.RunUntilContent(ContentType::MainMenu);
    game.GoTo(ContentType::MapMenu);
    M::PP()->GetLevelData(c.level)->unlocked = true;
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1080, 1350)}) {
        game.SetScreenSize(width, height);
        for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
            const std::string name = C::GetLanguageName(SupportedLanguages(language));
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, width, height));
            C::SetLanguage(SupportedLanguages(language));
            game.RunFrames(5);  // the language's font comes
            M::UI()->briefingPopup->Open(c.level, C::EASY_DIFFICULTY, {});
            game.RunSeconds(1.5f);
            const Handle<engine::Object> meaning = Game::Find("BriefingPopup")->FindDescendant(c.words);
            ASSERT_TRUE(meaning && meaning->IsActive());
            ExpectTheWordsInTheTray(*meaning);
            if (HasFailure() || language == int(SupportedLanguages::de)) {
                game.Screenshot(
                    fmt::format("goal_words_{}_{}_{}x{}", engine::EnumName(c.edition), name, width, height));
            }
            M::UI()->briefingPopup->Close();
            game.RunSeconds(0.5f);
        }
    }
    C::SetLanguage(SupportedLanguages::en);
}

}  // namespace
