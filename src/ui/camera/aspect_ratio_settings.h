#pragma once

#include "engine/engine.h"

/// How the camera and the HUD stand on a screen of one reference shape.
struct AspectRatioSettings {
    float aspectX = 1;
    float aspectY = 1;
    /// Half the visible height, in world units.
    float cameraSize = 0;
    Vec2 cameraPosition{0, 0};
    Vec2 objectivesUIOffset{0, 0};
    Vec2 boosterUIOffset{0, 0};
    float minBonusLabelCanvasOffset = 0;
    /// Pixels.
    float additionalHudWidth = 0;

    float Value() const { return aspectX / aspectY; }
    void Describe(engine::Fields& fields);
};
