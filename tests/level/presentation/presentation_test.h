#pragma once

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "support/game/bare_levels.h"
#include "support/game/bare_screens.h"
#include "support/game/game.h"
#include "ui/camera/camera_manager.h"
#include "ui/ui_manager.h"

/// The game in the gameplay of an empty level that lasts some seconds, with thresholds of 100, 200 and 300.
class PresentationTest : public testing::Test {
protected:
    explicit PresentationTest(Edition edition = Edition::Premium, const std::string& level = "1_1", int seconds = 600);

    static Handle<MinigameTimeManagement> Gameplay() { return M::LM()->MainGameplay(); }
    static Asset<engine::Sprite> Picture(const std::string& name) {
        return engine::Resources::Load<engine::Sprite>("ui/" + name);
    }
    /// At that point of the interface, measured from the middle of the screen.
    static Handle<BubbleSpeaker> AddSpeaker(Vec2 point);

    Game game;
};
