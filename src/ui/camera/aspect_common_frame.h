#pragma once

#include <limits>

#include "engine/engine.h"

struct AspectRatioSettings;
class CameraConfig;

/// A developer's frame around the area that cutscenes show on screens of every shape.
class AspectCommonFrame : public engine::Component {
public:
    void ToggleDisplay();

private:
    void Update() override;
    void Examine(const AspectRatioSettings& settings, float zoom);

    float _minAspectRatio = std::numeric_limits<float>::max();
    float _minSize = std::numeric_limits<float>::max();
    float _minAspectHeight = 0;
    float _xShift = 0;
    Handle<CameraConfig> _lastCameraConfig;
};
