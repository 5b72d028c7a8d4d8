#pragma once

#include "engine/engine.h"

#include "ui/camera/aspect_ratio_settings.h"

/// The reference screen shapes for gameplay, cutscenes and menus. Keys run from the widest to the narrowest.
class CameraConfig : public engine::Component {
public:
    /// On a screen wider than the maximum, the HUD takes the extra width and the camera shifts to make room.
    bool useShiftingHorizontallyCameraAndHUD = false;
    /// Keeps the top edge of the view at or below `upperLimit`.
    bool useUpperLimit = false;
    float upperLimit = 8.5f;

    AspectRatioSettings maxGameplayAspect{2960, 1440, 5.1f, {-0.77f, 0.41f}};
    /// The two keys share their aspect on purpose: the view steps where the HUD moves from the side to the bottom.
    std::vector<AspectRatioSettings> keyGameplayAspects{{16, 10.1f, 6.6f, {-0.78f, 1.75f}},
                                                        {16, 10.1f, 6.1f, {0, 0.19f}}};
    AspectRatioSettings minGameplayAspect{4, 3, 7.1f, {0, 0.5f}};
    float hudOrientationBorderX = 16;
    float hudOrientationBorderY = 10.1f;
    float hudAdditionalWidthBorderX = 16.1f;
    float hudAdditionalWidthBorderY = 10;

    AspectRatioSettings maxCutsceneAspect{2960, 1440, 3.8f};
    std::vector<AspectRatioSettings> keyCutsceneAspects{{16, 9, 4.608f}, {16, 10, 4.71024f, {0, 0.6142f}}};
    AspectRatioSettings minCutsceneAspect{4, 3, 5.655f, {0, 1.559f}};

    AspectRatioSettings maxMenuAspect{2960, 1440, 4.95f};
    AspectRatioSettings minMenuAspect{5, 4, 7.68f, {0, 2.56f}};

    void Describe(engine::Fields& fields) override;
    /// Becomes the camera manager's global configuration.
    virtual void Init();

    float HudOrientationBorderAspect() const { return hudOrientationBorderX / hudOrientationBorderY; }
    float HudAdditionalWidthBorderAspect() const { return hudAdditionalWidthBorderX / hudAdditionalWidthBorderY; }
};

/// A location's own configuration, in force while its object is active. What it does not override is the global one's.
class LocationCameraConfig : public CameraConfig {
public:
    bool overrideGlobalMenuAspect = false;
    bool overrideGlobalCutsceneAspect = false;
    bool overrideGlobalGameplayAspect = false;
    Vec2 lastMinCutsceneAspectCamPos{0, 0};
    Vec2 lastMaxCutsceneAspectCamPos{0, 0};

    void Describe(engine::Fields& fields) override;
    void Init() override;

private:
    void OnEnable() override { Init(); }
    void InheritFrom(const CameraConfig& global);
};
