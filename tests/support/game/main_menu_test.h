#pragma once

#include <gmock/gmock.h>

#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "support/game/bare_screens.h"
#include "support/game/game.h"

/// The real game resting on its main menu, for tests of managers that need no level.
class MainMenuTest : public testing::Test {
protected:
    explicit MainMenuTest(GameOptions options = {}) : game(WithBareLevels(std::move(options))) { OpenMainMenu(); }

    void OpenMainMenu() {
        game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
        M::PP()->SetCurrentName("Ada");  // or the menu would ask for one
        game.GoTo(ContentType::MainMenu);
    }

    /// Loads a scene with these objects, given as the elements of a JSON list.
    static void LoadObjects(const std::string& objects) {
        engine::Files::Override("scenes/test.json", "{\"objects\": [" + objects + "]}");
        engine::Scenes::Load("test");
    }

    Game game;

private:
    static GameOptions WithBareLevels(GameOptions options) {
        options.beforeBoot = [more = options.beforeBoot] {
            UseBareLevels();
            UseBareLevelScreens();
            if (more) more();
        };
        return options;
    }
};
