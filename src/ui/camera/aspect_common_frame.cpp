/*
 * Sizes and places the frame each update from the widest and narrowest cutscene shapes of the
 * current camera configuration.
 */
#include "ui/camera/aspect_common_frame.h"

#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/m.h"
#include "ui/camera/camera_config.h"
#include "ui/camera/camera_manager.h"

void AspectCommonFrame::ToggleDisplay() { SetActive(!GetObject()->IsActiveSelf()); }

void AspectCommonFrame::Update() {
    const auto config = M::CM()->CameraConfig();
    if (!config) return;
    if (std::exchange(_lastCameraConfig, config) != config) _minSize = std::numeric_limits<float>::max();

    const float zoom = M::CM()->SceneScale();
    Examine(config->maxCutsceneAspect, zoom);
    Examine(config->minCutsceneAspect, zoom);

    // `cameraSize` is half a height, hence the doubling. At zoom 1, a 4:3 shape of size 5.655 and
    // a wide one of size 3.8 give a width of 11.31 * 4/3 = 15.08 and a height of 7.6 units.
    const Vec2 size{_minAspectHeight * _minAspectRatio, _minSize * zoom * 2};
    engine::RectTransform::Of(GetObject())->SetSize(size * static_cast<float>(C::PIXEL_PER_UNIT));
    SetPosition({M::CM()->ScenePosition() + Vec2(_xShift, config->maxCutsceneAspect.cameraPosition.y), 0});
}

void AspectCommonFrame::Examine(const AspectRatioSettings& settings, float zoom) {
    _minSize = std::min(_minSize, settings.cameraSize);
    // Width and horizontal shift come from the narrowest shape, while `_minSize` is taken from
    // both.
    if (settings.Value() >= _minAspectRatio) return;
    _minAspectRatio = settings.Value();
    _minAspectHeight = settings.cameraSize * zoom * 2;
    _xShift = settings.cameraPosition.x;
}
