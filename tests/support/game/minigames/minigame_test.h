#pragma once

#include <gmock/gmock.h>

#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/flow/minigame/minigame_popup.h"
#include "support/game/game.h"
#include "support/game/minigames/minigame_player.h"

/// The real game in a level that has Odile in the sampler location and one minigame, the object "Game".
class MinigameTest : public testing::Test {
protected:
    explicit MinigameTest(Edition edition = Edition::Premium);
    explicit MinigameTest(GameOptions options);

    /// The script plays "minigames/NAME" twice, a second apart. Runs until the first has opened.
    /// `changes` are further keys of the minigame's object, such as R"("components": { ... })". `row` is the script's
    /// line, as "event|actor|place|arg".
    void Open(const std::string& name, const std::string& changes = "", const std::string& row = "MINIGAME|||Game");
    /// The same for one that stands in the location, as it must to refer to its nodes.
    void OpenInRoom(const std::string& name, const std::string& changes);
    /// The station "Launcher" plays it instead, for that `RewardMinigameType`. Runs until Odile is ready.
    void OpenAtStation(const std::string& name, const std::string& rewardType, const std::string& changes = "");
    /// Taps the station and runs until its minigame has opened.
    void Launch();
    void RunUntilOpen();
    /// Runs until the minigame has finished, and expects its popup gone and the level in charge again.
    void ExpectLevelGoesOn();
    /// Wins both of the script's rounds, and expects that Odile then walks where she is sent.
    void WinTwice();

    template <class T>
    Handle<T> As() const {
        return minigame.As<T>();
    }
    /// An object below the minigame, active or not.
    Handle<engine::Object> Part(const std::string& name) const { return minigame->GetObject()->FindDescendant(name); }
    static Handle<MinigamePopup> Frame();

    Game game;
    MinigamePlayer player{game};
    Handle<Minigame> minigame;

private:
    void StartLevel(const std::string& levelObjects, const std::string& roomObjects, std::vector<std::string> rows);
};
