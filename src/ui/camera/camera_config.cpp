/*
 * Describes the camera settings to the engine and registers configurations with the camera
 * manager. A global configuration registers itself as it stands. A location's first copies the
 * groups it does not override from the global one, so the manager receives finished values.
 */
#include "ui/camera/camera_config.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "ui/camera/camera_manager.h"

void AspectRatioSettings::Describe(engine::Fields& fields) {
    fields("aspectX", aspectX);
    fields("aspectY", aspectY);
    fields("cameraSize", cameraSize);
    fields("cameraPosition", cameraPosition);
    fields("objectivesUIOffset", objectivesUIOffset);
    fields("boosterUIOffset", boosterUIOffset);
    fields("minBonusLabelCanvasOffset", minBonusLabelCanvasOffset);
    fields("additionalHudWidth", additionalHudWidth);
}

void CameraConfig::Describe(engine::Fields& fields) {
    fields("useShiftingHorizontallyCameraAndHUD", useShiftingHorizontallyCameraAndHUD);
    fields("useUpperLimit", useUpperLimit);
    fields("upperLimit", upperLimit);
    fields("maxGameplayAspect", maxGameplayAspect);
    fields("keyGameplayAspects", keyGameplayAspects);
    fields("minGameplayAspect", minGameplayAspect);
    // The borders are kept as two numbers and divided when asked for: 16 / 10.1 is about 1.58, and
    // 16.1 / 10 is 1.61.
    fields("hudOrientationBorderX", hudOrientationBorderX);
    fields("hudOrientationBorderY", hudOrientationBorderY);
    fields("hudAdditionalWidthBorderX", hudAdditionalWidthBorderX);
    fields("hudAdditionalWidthBorderY", hudAdditionalWidthBorderY);
    fields("maxCutsceneAspect", maxCutsceneAspect);
    fields("keyCutsceneAspects", keyCutsceneAspects);
    fields("minCutsceneAspect", minCutsceneAspect);
    fields("maxMenuAspect", maxMenuAspect);
    fields("minMenuAspect", minMenuAspect);
}

// The camera manager must exist before this runs.
void CameraConfig::Init() { M::CM()->SetGlobalCameraConfig(this); }

void LocationCameraConfig::Describe(engine::Fields& fields) {
    CameraConfig::Describe(fields);
    fields("overrideGlobalMenuAspect", overrideGlobalMenuAspect);
    fields("overrideGlobalCutsceneAspect", overrideGlobalCutsceneAspect);
    fields("overrideGlobalGameplayAspect", overrideGlobalGameplayAspect);
}

// Runs each time the object is enabled, so the inherited groups are copied afresh from the global
// configuration.
void LocationCameraConfig::Init() {
    const auto configs = M::CFG();
    // With no global configuration to copy from, the location keeps its own values, even in groups
    // it does not override.
    if (configs && configs->cameraConfig) InheritFrom(*configs->cameraConfig);
    if (const auto cameras = M::CM()) cameras->SetLocationCameraConfig(this);
    // Taken after inheriting, so these hold the positions in force and not those the location was
    // set up with.
    lastMinCutsceneAspectCamPos = minCutsceneAspect.cameraPosition;
    lastMaxCutsceneAspectCamPos = maxCutsceneAspect.cameraPosition;
}

void LocationCameraConfig::InheritFrom(const CameraConfig& global) {
    // A flag covers its group as a whole: a location that overrides gameplay must supply the
    // maximum, the keys and the minimum itself.
    if (!overrideGlobalGameplayAspect) {
        maxGameplayAspect = global.maxGameplayAspect;
        keyGameplayAspects = global.keyGameplayAspects;
        minGameplayAspect = global.minGameplayAspect;
    }
    if (!overrideGlobalCutsceneAspect) {
        maxCutsceneAspect = global.maxCutsceneAspect;
        minCutsceneAspect = global.minCutsceneAspect;
    }
    if (!overrideGlobalMenuAspect) {
        maxMenuAspect = global.maxMenuAspect;
        minMenuAspect = global.minMenuAspect;
    }
}
