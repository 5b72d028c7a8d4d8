#pragma once

#include "engine/engine.h"

#include "ui/camera/aspect_ratio_settings.h"

class CameraConfig;

/// The reference shapes of one kind of view, from the widest to the narrowest.
struct AspectRange {
    static AspectRange Gameplay(const CameraConfig& config);
    static AspectRange Cutscene(const CameraConfig& config);
    static AspectRange Menu(const CameraConfig& config);

    /// The setting for exactly that aspect, or null.
    const AspectRatioSettings* Find(float aspect) const;

    AspectRatioSettings max;
    std::vector<AspectRatioSettings> keys;
    AspectRatioSettings min;
};

/// How the camera stands on one screen.
struct FittedView {
    float size = 0;
    Vec2 position{0, 0};
    /// Pixels of width and height that the screen leaves over for the HUD.
    Vec2 extraHud{0, 0};
    /// The aspect of the narrower of the two settings that the view lies between.
    float lowerAspect = 0;
};

/// Blends between the two reference shapes around `aspect`. `referenceSize` is the interface's, in pixels.
FittedView FitView(const CameraConfig& config, const AspectRange& range, float aspect, Vec2 referenceSize);
