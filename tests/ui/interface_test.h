#pragma once

#include <gmock/gmock.h>

#include "core/c.h"
#include "core/event_manager.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "ui/ui_manager.h"

/// The real game, before the backdrop of its main menu with every screen out of the way.
class InterfaceTest : public testing::Test, public engine::Tracked {
protected:
    static constexpr float kSettleSeconds = 0.5f;

    InterfaceTest() {
        // A player with a name is not asked for one.
        game.RunUntil([] { return M::UI()->Initialized(); });
        M::PP()->SetCurrentName("Tester");
        game.GoTo(ContentType::MainMenu);
        M::UI()->HideMenus();
        Settle();
    }

    /// Copies an object, written as in a template, into a layer of the interface.
    Handle<engine::Object> Add(const std::string& json, const std::string& layer = "PopupLayer") {
        const std::string path = "test/" + std::to_string(++_added);
        engine::Files::Override("templates/" + path + ".json", json);
        const Handle<engine::Object> object =
            engine::Instantiate(engine::Templates::Load(path).Get(), game.Find(layer));
        game.RunFrames(2);
        return object;
    }
    void Settle() { game.RunSeconds(kSettleSeconds); }
    /// A callback that notes its name in `calls`.
    Action Note(std::string name) {
        return {this, [this, name] { calls.push_back(name); }};
    }

    Game game;
    std::vector<std::string> calls;

private:
    int _added = 0;
};
