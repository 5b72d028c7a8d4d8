/*
 * Turns a configuration's reference shapes and the screen's aspect into a camera size, a position
 * and spare pixels for the HUD. FitView sends screens beyond the range to one of the two shifting
 * functions and blends the others between their neighbouring shapes.
 */
#include "ui/camera/view_fitting.h"

#include "ui/camera/camera_config.h"
#include "ui/camera/camera_manager.h"

namespace {

FittedView Between(const AspectRatioSettings& lower, const AspectRatioSettings& upper, float aspect) {
    // Equal aspects would make the blend divide by zero.
    if (lower.Value() == upper.Value()) return {lower.cameraSize, lower.cameraPosition, {}, lower.Value()};
    const auto setup = CameraManager::CalculateSetupFromLimits(aspect, upper, lower);
    return {setup.cameraSize, setup.cameraPosition, {}, lower.Value()};
}

/// The HUD takes the width beyond the widest shape, and the camera makes room for it.
FittedView ShiftedForWideScreen(const AspectRatioSettings& max, float aspect, float referenceHeight) {
    // At a reference height of 1000 and a widest shape of 2, an aspect of 2.2 leaves 200 pixels
    // for the HUD.
    const float extraWidth = std::ceil(referenceHeight * aspect - referenceHeight * max.Value());
    const Vec2 shift{CameraManager::GetCompensationShift(extraWidth), 0};
    return {max.cameraSize, max.cameraPosition + shift, {extraWidth, 0}, max.Value()};
}

/// The narrowest shape's width stays in view, and the HUD takes the height that this leaves.
FittedView ShiftedForTallScreen(const AspectRatioSettings& min, float aspect, float referenceWidth) {
    const float extraHeight = std::ceil(referenceWidth / aspect - referenceWidth / min.Value());
    const Vec2 shift{0, CameraManager::GetCompensationShift(extraHeight)};
    // Half the visible width is size times aspect. A size of 4 at 1.5 shows 6; at an aspect of 1.2
    // the size becomes 5, which shows 6 again.
    return {min.cameraSize * min.Value() / aspect, min.cameraPosition + shift, {0, extraHeight}, aspect};
}

}  // namespace

AspectRange AspectRange::Gameplay(const CameraConfig& config) {
    return {config.maxGameplayAspect, config.keyGameplayAspects, config.minGameplayAspect};
}

AspectRange AspectRange::Cutscene(const CameraConfig& config) {
    return {config.maxCutsceneAspect, config.keyCutsceneAspects, config.minCutsceneAspect};
}

AspectRange AspectRange::Menu(const CameraConfig& config) { return {config.maxMenuAspect, {}, config.minMenuAspect}; }

const AspectRatioSettings* AspectRange::Find(float aspect) const {
    if (min.Value() == aspect) return &min;
    if (max.Value() == aspect) return &max;
    const auto key = std::ranges::find(keys, aspect, &AspectRatioSettings::Value);
    return key == keys.end() ? nullptr : &*key;
}

FittedView FitView(const CameraConfig& config, const AspectRange& range, float aspect, Vec2 referenceSize) {
    const bool shifts = config.useShiftingHorizontallyCameraAndHUD;
    const bool isWide = aspect >= range.max.Value();
    if (shifts && isWide) return ShiftedForWideScreen(range.max, aspect, referenceSize.y);
    if (aspect < range.min.Value()) return ShiftedForTallScreen(range.min, aspect, referenceSize.x);

    const AspectRatioSettings* upper = &range.max;
    const AspectRatioSettings* lower = &range.min;
    if (!isWide) {
        // The keys must run from the widest to the narrowest. With 2, 1.8 and 1.6, an aspect of
        // 1.7 passes the first two and stops at 1.6, leaving 1.8 as the upper limit.
        for (const AspectRatioSettings& key : range.keys) {
            if (aspect >= key.Value()) {
                lower = &key;
                break;
            }
            upper = &key;
        }
    }

    const bool widensHud = !shifts && aspect >= config.HudAdditionalWidthBorderAspect();
    // With both limits the same, the widest setting is used without blending.
    if (widensHud && isWide) lower = &range.max;
    FittedView view = Between(*lower, *upper, aspect);
    if (widensHud) view.extraHud.x = std::trunc(lower->additionalHudWidth);
    return view;
}
