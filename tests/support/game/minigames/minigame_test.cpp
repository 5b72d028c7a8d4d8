/*
 * Builds a one-minigame level out of overridden files and sheets, starts it, and checks that a
 * round opens, can be won and gives the level back. The Open functions and OpenAtStation differ in
 * where the minigame's object stands and in what launches it; they all go through StartLevel,
 * which also fills `minigame`. RunUntilOpen and ExpectLevelGoesOn then bracket a round, and
 * WinTwice plays two of them.
 */
#include "support/game/minigames/minigame_test.h"

#include "level/flow/minigame/minigame_manager.h"
#include "level/world/operatives/operative.h"
#include "ui/input/input_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kGameplayTables = "CafeGameplay";
constexpr float kPopupSeconds = 0.4f;

// `changes` is pasted in as raw JSON members, so it carries no outer braces of its own. The
// doubled braces come out of fmt as single ones.
std::string MinigameObject(const std::string& name, const std::string& changes) {
    return fmt::format(R"({{ "name": "Game", "template": "minigames/{}", {} }})", name, changes);
}

}  // namespace

MinigameTest::MinigameTest(Edition edition) : game({.edition = edition}) {}

MinigameTest::MinigameTest(GameOptions options) : game(std::move(options)) {}

// The overrides have to be in place before `game.StartLevel`, which plays the level built from
// them. `rows` is a copy, since the fixed rows are added around the caller's.
void MinigameTest::StartLevel(const std::string& levelObjects, const std::string& roomObjects,
                              std::vector<std::string> rows) {
    engine::Files::Override("scenes/cafe.json",
                            R"({ "objects": [{ "template": "world_sampler", "children": [)" + roomObjects + "] }] }");
    engine::Files::Override("templates/Level/1_2.json", R"({ "name": "1_2", "children": [)" + levelObjects + "] }");
    // The header goes first, then the rows that bring in Odile. Open's script thus reads: header,
    // SPAWN, INIT_PC, the minigame's row twice, ENDLEVEL.
    rows.insert(rows.begin(), {"#delay|#event|#actor|#place|#arg", "|SPAWN|Odile|Oven|", "|INIT_PC|Odile||"});
    rows.push_back("600|ENDLEVEL|||");
    OverrideSheet(kGameplayTables, "2", rows);
    // A header without rows leaves these tables empty, so no orders or customers disturb the
    // minigame.
    for (const char* table : {"Orders", "Customers", "OrderTargets", "Critter"}) {
        OverrideSheet(kGameplayTables, table, {"#object|#2"});
    }
    OverrideSheet(kGameplayTables, "LevelModifiers", {"#modifier|#2"});
    for (const char* story : {"Intro 2", "Outro 2"}) OverrideSheet("CafeStory", story, {"#event"});
    OverrideSheet("MainDocument", "Tutorials", {});

    game.StartLevel("1_2");
    game.RunUntil([] { return M::LM()->GetMainOperative() != nullptr; }, 10, "Odile");
    minigame = M::MGM()->minigames["Game"];
}

void MinigameTest::Open(const std::string& name, const std::string& changes, const std::string& row) {
    StartLevel(MinigameObject(name, changes), "", {"1|" + row, "1|" + row});
    RunUntilOpen();
}

void MinigameTest::OpenInRoom(const std::string& name, const std::string& changes) {
    StartLevel("", MinigameObject(name, changes), {"1|MINIGAME|||Game", "1|MINIGAME|||Game"});
    RunUntilOpen();
}

// The script gets no minigame row here, so nothing opens until Launch taps the station.
void MinigameTest::OpenAtStation(const std::string& name, const std::string& rewardType, const std::string& changes) {
    const std::string station = fmt::format(
        R"({{ "name": "Launcher", "template": "world/stations/base", "with": {{ "sprite": "ui/gift", "node": "#C6" }},
              "position": [3.3, -2.8],
              "components": {{ "MinigameLauncher": {{ "minigame": "#Game", "minigameType": "{}" }} }} }})",
        rewardType);
    StartLevel("", MinigameObject(name, changes) + "," + station, {});
    game.RunSeconds(2);
}

void MinigameTest::Launch() {
    game.Tap("Launcher");
    RunUntilOpen();
}

// Being current is not enough to play: the popup still needs its moment, and the curtain has to be
// gone before taps are made.
void MinigameTest::RunUntilOpen() {
    game.RunUntil([this] { return MinigamePlayer::Current() == minigame; }, 20, "the minigame");
    game.RunSeconds(kPopupSeconds);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 2, "the curtain to lift");
}

void MinigameTest::ExpectLevelGoesOn() {
    game.RunUntil([] { return !MinigamePlayer::Current(); }, 10, "the end of the minigame");
    game.RunSeconds(kPopupSeconds);
    EXPECT_FALSE(Frame()->IsVisible());
    EXPECT_FALSE(M::UI()->storyPopupDim->IsActive());
    EXPECT_FALSE(minigame->GetObject()->IsActive());
    EXPECT_FALSE(M::LM()->CurrGameplay()->IsPaused());
    EXPECT_NE(M::IN()->CurrentView().Get(), minigame.Get());
}

// The first round must already be open, and the script must hold a second, as after Open or
// OpenInRoom.
void MinigameTest::WinTwice() {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        if (round > 1) RunUntilOpen();
        player.PlayToEnd();
        EXPECT_FALSE(minigame->Interrupted());
        ExpectLevelGoesOn();
    }
    // A walk of more than one unit shows that taps reach the room again.
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    const Vec3 before = odile->Position();
    game.Tap("Register");
    game.RunUntil([&] { return glm::distance(odile->Position(), before) > 1; }, 5, "Odile to walk");
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

Handle<MinigamePopup> MinigameTest::Frame() { return M::UI()->minigamePopup1024x768; }
