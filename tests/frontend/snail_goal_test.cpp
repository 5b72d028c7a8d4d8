// Where the free-to-play edition loses a level without the snail, its briefing and the shift's goal say so in words;
// the premium edition, where the snail is only a bonus, says nothing of that, but names beside the goals' icons what
// each is won by.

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
        // Beside the goals, clear of their tray and of the stars above.
        const engine::Rect words = engine::RectTransform::Of(meaning)->ScreenBounds();
        const Handle<engine::Object> goals = Game::Find("BriefingPopup/Body/Window/Page/Goals");
        EXPECT_FALSE(words.Overlaps(engine::RectTransform::Of(goals->Children().front())->ScreenBounds()));
        for (const char* star : {"Easy", "Medium", "Hard"}) {
            const auto starRect =
                engine::RectTransform::Of(Game::Find("BriefingPopup/Body/Window/Page/Stars/" + std::string(star)));
            EXPECT_FALSE(words.Overlaps(starRect->ScreenBounds())) << star;
        }
        EXPECT_FALSE(meaning->GetComponent<engine::Text>()->Overflows());
    }
    const Handle<engine::Object> goals = Game::Find("BriefingPopup")->FindDescendant("GoalsMeaning");
    ASSERT_TRUE(goals);
    EXPECT_EQ(goals->IsActive(), c.edition == Edition::Premium);
    if (c.edition == Edition::Premium) {
        EXPECT_EQ(goals->GetComponent<engine::Text>()->GetText(), "Catch the snail.\nRefill the tart stand twice.");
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

// The premium edition's words on the goals stand beside their tray, clear of it and of the stars, and fit their room in
// every language, for the longest goal of the shifts with a snail.
TEST(PremiumGoalWords, StandBesideTheGoalsAndFitInEveryLanguage) {
    Game game{{.edition = Edition::Premium, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }}};
    game.SetScreenSize(1280, 720);
    game.RunUntilContent(ContentType::MainMenu);
    game.GoTo(ContentType::MapMenu);
    M::PP()->GetLevelData("3_7")->unlocked = true;
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        M::UI()->briefingPopup->Open("3_7", C::EASY_DIFFICULTY, {});
        game.RunSeconds(1.5f);
        const Handle<engine::Object> meaning = Game::Find("BriefingPopup")->FindDescendant("GoalsMeaning");
        ASSERT_TRUE(meaning && meaning->IsActive());
        const Handle<engine::Text> text = meaning->GetComponent<engine::Text>();
        EXPECT_FALSE(text->Overflows()) << text->GetText();
        const engine::Rect words = engine::RectTransform::Of(meaning)->ScreenBounds();
        const Handle<engine::Object> tray = Game::Find("BriefingPopup/Body/Window/Page/Goals")->Children().front();
        EXPECT_FALSE(words.Overlaps(engine::RectTransform::Of(tray)->ScreenBounds()));
        for (const char* star : {"Easy", "Medium", "Hard"}) {
            const auto starRect =
                engine::RectTransform::Of(Game::Find("BriefingPopup/Body/Window/Page/Stars/" + std::string(star)));
            EXPECT_FALSE(words.Overlaps(starRect->ScreenBounds())) << star;
        }
        if (HasFailure()) game.Screenshot("premium_goal_words_" + C::GetLanguageName(SupportedLanguages(language)));
        M::UI()->briefingPopup->Close();
        game.RunSeconds(0.5f);
    }
    C::SetLanguage(SupportedLanguages::en);
}

}  // namespace
