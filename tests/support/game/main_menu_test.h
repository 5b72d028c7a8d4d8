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
    void LoadObjects(const std::string& objects) {
        engine::Files::Override("scenes/test.json", "{\"objects\": [" + objects + "]}");
        std::ranges::copy(engine::Scenes::Load("test")->Roots(), std::front_inserter(_placed));
    }
    /// The newest object of that name among those loaded here, whatever the shipped screens call theirs.
    Handle<engine::Object> Placed(const std::string& name) const {
        for (const auto& root : _placed) {
            if (const auto found = !root || root->Name() == name ? root : root->FindDescendant(name)) return found;
        }
        throw std::runtime_error("nothing named " + name + " was loaded");
    }
    template <class T>
    Handle<T> Placed(const std::string& name) const {
        return Placed(name)->GetComponent<T>();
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

    std::deque<Handle<engine::Object>> _placed;
};
