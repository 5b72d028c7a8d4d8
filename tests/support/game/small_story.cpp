/*
 * Boots the game's managers on a small set of made-up tables and lets a test move through it by
 * finishing levels and passing time. A start first registers components, sets the clock and
 * overrides the sheets, then loads the managers and waits for their tables, and only then brings
 * up the profile. A restart goes through the same boot again, so whatever a test sets in its hooks
 * is set again as well.
 */
#include "support/game/small_story.h"

#include "engine/platform/device_clock.h"

#include "app/register_components.h"
#include "data/balance/balance_config.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "profile/game_data.h"

namespace {

constexpr const char* kDocument = "SmallStory";

void OverrideLevels() {
    std::vector<std::string> lines = {
        "#level|#number|#unlockedBy|#type|#E|#M|#H",
        "0_1|Intro||CS|S|X|X",
        "1_1|1|||U||",
        "1_2|2|1_1|TU|U|O|O",
        "1_2a|2a|1_2|TM|||",
        "1_3|3|1_2|TM|S|U O|",
        "2_1|4|1_3|TM|U O||",
        "2_2|5|2_1|TM|U||",
        "2_3|6|2_2|TM|U||",
        "3_1|7|2_3|ML|||",
    };
    lines[0] += "|#DE|#DM|#DH|#S1E|#S2E|#S3E|#S1M|#S2M|#S3M|#S1H|#S2H|#S3H|#SR";
    lines[0] += "|#storyDocument|#gameplayDocument|#enviroLabel|#enviroBefore|#enviroAfter|#replayable";
    // The thirteen numbers fill "#DE" to "#SR" and the six empty cells "#storyDocument" to
    // "#replayable". Cells belong to columns by position, so a column added to the header needs a
    // cell here too.
    for (std::string& line : std::span(lines).subspan(1)) line += "|2|3|4|1|2|3|1|2|3|1|2|3|1||||||";
    OverrideSheet(kDocument, "Levels", lines);
}

void OverrideTables() {
    OverrideLevels();
    OverrideSheet(
        kDocument, "Chapters",
        {"#id|#navbar|#episode|#chapter|#map|#levels|#flags|#mainScene|#locationGroup|#gameplayDocument|#storyDocument",
         "p1|nb1|episode_1|season_1|location_name_1|1_1 1_2 1_2a 1_3|||town||",
         "p2|nb2|episode_2|season_1|location_name_2|2_1 2_2|||hills||",
         "p3|nb3|episode_3|season_2|location_name_2|2_3|||hills||",
         "p4|nb4|episode_3|season_2|location_name_3|3_1|ML||hills||"});
    OverrideSheet(
        kDocument, "Upgrades",
        {"#uniqueId|#upgradeDisplayName|#locationNumber|#upgradeId|#unlockLevel|#costLevel1|#costLevel2|#costLevel3|"
         "#affectedObjectsLevel1|#affectedObjectsLevel2|#affectedObjectsLevel3|#episodeLevel3",
         "oven1|Oven|1|oven|1_1|100|200|||||", "table1|Table|1|table|1_3|10|20|||Table4||",
         "oven2|Big oven|2|oven|2_1|10|20|30||||episode_3", "table2|Terrace|2|table|2_1|10|20|||Table4||"});
    OverrideSheet(kDocument, "UpgradesBalance",
                  {"#upgradeId|#valuesLevel1|#valuesLevel2|#valuesLevel3|#descLevel1|#descLevel2|#descLevel3",
                   "oven||||warm|hot|hotter", "table||||cloth|more|"});
    // Rows of several kinds share this sheet, told apart by "#type". The prices include a
    // fraction, "30.9", and a text that is no number, "lots".
    OverrideSheet(
        kDocument, "InGamePurchases",
        {"#id|#type|#content|#price|#displayName|#spriteName|#tag|#currencyCode|#priority",
         "pair|booster|skates_2 broom_1|30.9|||||", "skates|booster|skates_3|40|||||",
         "broom|booster|broom_1|lots|||||", "cake|booster|cake_1|5|||||", "keep_playing_price|price||50|||||",
         "return_reward|return_reward|CC_100 skates_2 InfiniteLHearts_90|0|||||", "day1|daily_reward|PC_1|0|||||",
         "day2|daily_reward|PC_2|0|||||", "reward_upgrade_episode_2|episode_upgrade_reward|PC_7|0|||||",
         "reward_upgrade_episode_3|episode_upgrade_reward|PC_9|0|||||"});
    // Each task fills the cells of a single difficulty: "a" easy, "b" medium and "c" hard.
    OverrideSheet(kDocument, "DailyTasks",
                  {"#id|#paramsEasy|#awardEasy|#paramsMedium|#awardMedium|#paramsHard|#awardHard", "a|5|CC_1||||",
                   "b|||5|CC_1||", "c|||||5|CC_1"});
    // These keep the text of the main document, served under the small story's path.
    for (const char* unused : {"Balance", "MasterValues", "Tutorials"}) {
        engine::Files::Override(fmt::format("GameSheets/{}/{}.json", kDocument, unused),
                                engine::Files::Read(fmt::format("GameSheets/MainDocument/{}.json", unused)));
    }
}

}  // namespace

void SmallStoryTest::Start(Edition edition) {
    // Set before the game starts, because `Boot` reads it, and on a restart too, so the edition
    // can change between two starts.
    _edition = edition;
    if (game) {
        game->KillAndRestart();
    } else {
        // The harness runs `Boot` inside its constructor and keeps the callback for later
        // restarts.
        game.emplace([this] { Boot(); });
    }
    game->RunUntil([] { return M::MM()->MainSheetsLoaded(); });
    AfterTables();
    // Called for its effect alone: the profile must not exist before `AfterTables` has run, and
    // has to from here on.
    M::PP();
    M::CFG()->mainConfig->InitChaptersData();
    game->RunFrames(2);
}

void SmallStoryTest::Boot() {
    RegisterGameComponents(engine::Service<engine::Registry>());
    // Every start puts the clock back to this date, so time added by `Pass` does not last through
    // a restart.
    engine::DeviceClock::Set(kStartDate);
    OverrideTables();
    // Comes after the tables, so that a test can replace one of them, and before the managers,
    // which read them.
    BeforeStart();
    engine::Instantiate(engine::Templates::Load("small_story/managers"));
    M::CFG()->Init();
    // Set after `Init`, so that nothing done there can replace the edition chosen by the test.
    C::IF_ENABLE_FREE_TO_PLAY = _edition == Edition::FreeToPlay;
    MainManager::Config = M::CFG()->mainConfig;
    // Only begins the loading, which goes on over later frames; `Start` waits for its end.
    M::MM()->StartRoutine(M::MM()->LoadMainSheets());
}

// Puts the level manager and its gameplay into the state of a finished play without running one.
// The difficulty goes to both the profile and the gameplay. An unknown level throws through `at`.
PlayerProfile::RewardFlags SmallStoryTest::Finish(const std::string& level, int difficulty, int stars, int score) {
    Profile().SetCurrentDifficulty(difficulty);
    M::LM()->levelData = GameData::LevelRows().at(level);
    MinigameTimeManagement& gameplay = *M::LM()->MainGameplay();
    gameplay.currentDifficulty = difficulty;
    gameplay.starsReached = stars;
    gameplay.SetScore(score);
    // The score is handled before the level is completed, so the returned flags come from a
    // profile that does not yet count this play as a completion.
    const PlayerProfile::RewardFlags earned = Profile().HandleScore(level);
    Profile().CompleteLevel(level, false);
    return earned;
}

// Setting the device clock is not enough: the time manager runs its start routine again to take
// the new time over, and gets two frames for it.
void SmallStoryTest::Pass(engine::TimeSpan time) {
    engine::DeviceClock::Set(engine::DeviceClock::Now() + time);
    M::TimeManager()->StartRoutine(M::TimeManager()->SetDateTimeOnStart({}));
    game->RunFrames(2);
}

// Empties the log, so a second call returns only what has come since.
SmallStoryTest::Texts SmallStoryTest::TakeErrors() { return std::exchange(M::DM()->errorLog, {}); }
