/*
 * Fits the camera to the screen's shape, layers the scripted offset and zoom on top, and glides
 * the main camera to the result. Choosing a calculation or noticing a new aspect leads to
 * CalculateView, which stores the fitted view; MoveCamera combines it with the scene values, and
 * RawMoveCamera sets the targets that the Move routine works towards. LateUpdate then copies the
 * gameplay camera's centre and size to the cameras that follow it. Init has to come first, because
 * it finds the camera that is moved and the depth that each placement uses.
 */
#include "ui/camera/camera_manager.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "ui/camera/camera_config.h"
#include "ui/camera/view_fitting.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kGlideTime = 1;
// Centres closer than this count as one, and the blend between them is skipped.
constexpr float kSameCentreDistance = 1e-5f;
/// The one screen shape on which bonus labels keep a margin.
constexpr float kNotchedPhoneAspect = 2436.f / 1125.f;

// The result is halved because an orthographic size is half the visible height. At 100 pixels per
// unit, for instance, 1080 pixels would give 5.4.
float SizeForPixels(float pixelHeight) { return pixelHeight / C::PIXEL_PER_UNIT / 2; }

bool GameplayTimelineRuns() {
    const auto timeline = M::LM()->currentTimeline;
    return timeline && timeline->type == TimelineType::Gameplay;
}

}  // namespace

void CameraManager::Describe(engine::Fields& fields) {
    fields("UICamera", UICamera, engine::optional);
    fields("gameplayCamera", gameplayCamera);
    fields("onTopCamera", onTopCamera, engine::optional);
    fields("ingamePopupsCamera", ingamePopupsCamera, engine::optional);
    fields("minigamePopupCamera1024x768", minigamePopupCamera1024x768, engine::optional);
    fields("toolsCamera", toolsCamera, engine::optional);
    fields("staticCamera", staticCamera, engine::optional);
}

// The depth is read before the first fit, because that fit already places the camera and writes
// the depth back with it.
void CameraManager::Init() {
    _camera = engine::Camera::Main();
    _camera_position_z = _camera->Position().z;
    InitBaseCalculation();
    Place(gameplayCamera, _aspectPosition, _aspectSize);
    if (toolsCamera) toolsCamera->targetDisplay = 0;
    _initialized = true;
}

void CameraManager::Update() {
    if (!_initialized) return;
    KeepWindowWithinAspects();
    // CalculateView stores the aspect it used, so one change of shape leads to one new fit and not
    // to one in every frame.
    if (engine::Screen::Aspect() != _currentAspect) ApplyNewLocalConfig(false);
}

void CameraManager::LateUpdate() {
    if (!_initialized) return;
    const Vec2 centre = gameplayCamera->Position();
    for (engine::Camera* follower : {onTopCamera, ingamePopupsCamera, toolsCamera}) {
        if (!follower) continue;
        // Only x and y are copied, so each follower keeps its own depth.
        if (Vec2(follower->Position()) != centre) follower->GetObject()->SetPositionXY(centre);
        follower->orthographicSize = gameplayCamera->orthographicSize;
    }
}

void CameraManager::KeepWindowWithinAspects() {
    const auto config = CameraConfig();
    if (!config || engine::Screen::IsFullScreen()) return;
    const Vec2 size = engine::Screen::Size();
    const float max = config->maxGameplayAspect.Value();
    const float min = config->minGameplayAspect.Value();

    Vec2 wanted = size;
    // The correction only ever shrinks the window. With a maximum of 2, 1000 by 400 becomes 800 by
    // 400; with a minimum of 1.25, 500 by 800 becomes 500 by 400.
    if (engine::Screen::Aspect() > max) wanted.x = max * size.y;
    if (engine::Screen::Aspect() < min) wanted.y = size.x / min;
    // A window that fits resets the memory to zero, so a bad size is objected to again if it comes
    // back later.
    const Vec2 rejectedBefore = std::exchange(_rejectedWindowSize, wanted == size ? Vec2(0) : size);
    if (wanted != size && size != rejectedBefore) {
        // Rounding down stays inside the limit: at a maximum of 1.5 a height of 401 asks for
        // 601.5, and 601 is slightly narrower than allowed.
        engine::Screen::SetResolution(engine::FloorToInt(wanted.x), engine::FloorToInt(wanted.y), false);
    }
}

// Configurations

Handle<CameraConfig> CameraManager::CameraConfig() {
    const auto location = C::FindActiveListElement(_locationCameraConfigs, true);
    return location ? location : _globalCameraConfig;
}

void CameraManager::SetGlobalCameraConfig(::CameraConfig* cameraConfig) { _globalCameraConfig = cameraConfig; }

// The view is not fitted again here; a caller that wants to see the change at once follows up with
// ApplyNewLocalConfig.
void CameraManager::SetLocationCameraConfig(::CameraConfig* cameraConfig) {
    _locationCameraConfigs.emplace_back(cameraConfig);
}

// Only the configuration's handle and the aspect are compared, so values edited inside the same
// configuration need `forced` to show.
void CameraManager::ApplyNewLocalConfig(bool forced) {
    const auto config = CameraConfig();
    if (!forced && config == _lastAppliedCameraConfig && engine::Screen::Aspect() == _currentAspect) return;
    CalculateView();
    Place(gameplayCamera, _aspectPosition, _aspectSize);
    // A running glide keeps its remaining time: with 0.4 seconds left, the camera takes 0.4
    // seconds to reach the new target. With no move running the time is 0 and it arrives at once.
    MoveCamera(_cameraTargetTime);
    _lastAppliedCameraConfig = config;
    // Raised after the fit, so that a listener reading CurrentAspect gets the new value.
    M::EM()->OnScreenSizeChanged();
}

// Fitting the view

void CameraManager::InitBaseCalculation(bool instant, Action callback) {
    _calculation = Calculation::Base;
    InitCalculation(instant, std::move(callback), true);
}

void CameraManager::InitMenuCalculation(bool instant, Action callback) {
    _calculation = Calculation::Menu;
    InitCalculation(instant, std::move(callback), true);
}

void CameraManager::InitIngameCalculation(bool instant, Action callback) {
    _calculation = Calculation::Ingame;
    InitCalculation(instant, std::move(callback), true);
}

void CameraManager::InitCutsceneCalculation(bool instant, Action callback, bool reset) {
    _calculation = Calculation::Cutscene;
    InitCalculation(instant, std::move(callback), reset);
}

void CameraManager::InitCalculation(bool instant, Action callback, bool reset) {
    if (reset) ResetSceneValues();
    CalculateView();
    // During a gameplay timeline a call that is not instant leaves the camera where it is. The
    // fitted view is stored all the same, and the next MoveCamera or MoveSceneCamera takes it up.
    if (instant || !GameplayTimelineRuns()) {
        MoveCamera(instant ? 0 : kGlideTime, std::move(callback));
    } else {
        callback();
    }
}

// Every calculation but Base dereferences the configuration, so one must be set before they are
// chosen. Base needs none, which lets Init run earlier.
void CameraManager::CalculateView() {
    _currentAspect = engine::Screen::Aspect();
    switch (_calculation) {
        case Calculation::Base: return CalculateBaseView();
        case Calculation::Menu: return CalculateViewFromKeyAaspects(AspectRange::Menu(*CameraConfig()), false);
        case Calculation::Cutscene: return CalculateViewFromKeyAaspects(AspectRange::Cutscene(*CameraConfig()), true);
        case Calculation::Ingame:
            CalculateViewFromKeyAaspects(AspectRange::Gameplay(*CameraConfig()), false);
            return ChooseHud();
    }
}

void CameraManager::CalculateBaseView() {
    // Dividing the base width by the aspect gives the height at which that width just fills the
    // screen; the clamp then bounds how far the view may shrink or grow.
    const float pixelHeight =
        engine::Clamp(C::BASE_SCENE_SIZE_X / _currentAspect, C::MIN_SCENE_SIZE_Y, C::BASE_SCENE_SIZE_Y);
    // The group only serves the log. The exact comparison works because the clamp returns the
    // bound itself.
    const int group = pixelHeight == C::MIN_SCENE_SIZE_Y ? 1 : _currentAspect >= 2 ? 2 : 3;
    DebugManager::Log(fmt::format("GROUP {} _{}", group, pixelHeight));
    _aspectPosition = {0, 0};
    _aspectSize = SizeForPixels(pixelHeight);
}

void CameraManager::CalculateViewFromKeyAaspects(const AspectRange& range, bool isCutsceneAspects) {
    const ::CameraConfig& config = *CameraConfig();
    const FittedView view =
        FitView(config, range, _currentAspect, {M::UI()->ReferenceWidth(), M::UI()->ReferenceHeight()});
    _aspectPosition = view.position;
    _aspectSize = view.size;

    IngameMenu* menu = M::UI()->gamePlayMenu;
    if (!menu) return;
    menu->ResizeHUDs(view.extraHud.x, view.extraHud.y);
    const AspectRange offsets = isCutsceneAspects ? range : AspectRange::Gameplay(config);
    // The lookup is by exact value, which works because FitView hands back the aspect of one of
    // its settings unchanged. On a screen narrower than the range it returns the screen's own
    // aspect, so usually nothing matches and default offsets apply.
    const AspectRatioSettings* match = offsets.Find(view.lowerAspect);
    const AspectRatioSettings settings = match ? *match : AspectRatioSettings();
    if (isCutsceneAspects) {
        menu->SetObjectivesCutsceneUIOffset(settings.objectivesUIOffset);
        menu->SetBoosterCutsceneUIOffset(settings.boosterUIOffset);
    } else {
        menu->SetObjectivesUIOffset(settings.objectivesUIOffset);
        menu->SetBoosterUIOffset(settings.boosterUIOffset);
    }
}

void CameraManager::ChooseHud() {
    IngameMenu* menu = M::UI()->gamePlayMenu;
    if (!menu) return;
    // An aspect equal to the border still gets the bottom HUD.
    if (_currentAspect <= CameraConfig()->HudOrientationBorderAspect()) {
        menu->ShowHudHorrizontalBottom(C::MIN_HUD_HORRIZONTAL_SIZE_Y);
    } else {
        menu->ShowHudVerticalLeft(0);
    }
}

// Moves

void CameraManager::ResetSceneValues() {
    // These values leave the fitted view unchanged in MoveCamera; the camera itself stays put
    // until the next move.
    _scenePosition = {0, 0};
    _sceneScale = 1;
}

void CameraManager::MoveSceneCamera(Vec2 newPosition, float newScale, float time, Action callback) {
    _scenePosition = newPosition;
    _sceneScale = newScale;
    MoveCamera(time, std::move(callback));
}

void CameraManager::MoveCamera(float time, Action callback) {
    // A fitted view of size 5 at (1, 0) with a scene offset of (2, 1) and a scale of 0.5 gives a
    // target of size 2.5 at (3, 1).
    RawMoveCamera(_aspectPosition + _scenePosition, _aspectSize * _sceneScale, std::max(time, 0.f),
                  std::move(callback));
}

void CameraManager::RawMoveCamera(Vec2 newPosition, float newSize, float time, Action callback) {
    const auto config = CameraConfig();
    // The limit holds for the view's top edge, which is the centre plus the size. With a limit of
    // 6 and a size of 5, a requested y of 2 is lowered to 1.
    if (config && config->useUpperLimit) newPosition.y = std::min(newPosition.y, config->upperLimit - newSize);
    if (callback) _callbacks.push_back(std::move(callback));
    // The targets are set before the routine starts, since Move reads them from these members.
    _cameraTargetPosition = newPosition;
    _cameraTargetSize = newSize;
    _cameraTargetTime = time;

    _move.Stop();
    // A move that ends at once may have had a callback start another, whose handle must not be lost.
    if (const auto move = StartRoutine(Move()); move.IsRunning()) _move = move;
}

Routine CameraManager::Move() {
    _isMoving = true;
    // The loop ends once a single frame covers the remaining time, which avoids overshooting and a
    // division by zero.
    while (engine::Time::Delta() < _cameraTargetTime) {
        // Taking a share of the remaining way gives a steady speed. From 0 to 8 in 1 second at
        // 0.25 per frame, the shares are 1/4, 1/3 and 1/2, giving 2, 4 and 6, and the final
        // placement gives 8.
        const float share = engine::Time::Delta() / _cameraTargetTime;
        Place(_camera, engine::Lerp(Vec2(_camera->Position()), _cameraTargetPosition, share),
              engine::Lerp(_camera->orthographicSize, _cameraTargetSize, share));
        _cameraTargetTime -= engine::Time::Delta();
        co_await engine::NextFrame();
        if (BubbleCanvas* bubbles = M::UI()->bubbleCanvas) bubbles->AlignBubbles(false, false);
    }
    Place(_camera, _cameraTargetPosition, _cameraTargetSize);
    _cameraTargetTime = 0;
    _isMoving = false;
    // The state is settled and the list emptied first, so a callback can start another move and
    // queue a callback for it without disturbing this loop.
    for (const Action& callback : std::exchange(_callbacks, {})) callback();
}

void CameraManager::Place(engine::Camera* camera, Vec2 position, float size) {
    RawCameraPosition(position, camera);
    RawCameraSize(size, camera);
}

void CameraManager::RawCameraSize(float size, engine::Camera* cam) { (cam ? *cam : *_camera).orthographicSize = size; }

// Whichever camera is placed gets the depth that Init read from the main camera.
void CameraManager::RawCameraPosition(Vec2 position, engine::Camera* cam) {
    (cam ? *cam : *_camera).SetPosition({position, _camera_position_z});
}

// The visible area

Vec2 CameraManager::GetCameraBoundaries(engine::Camera* cam, float padding) const {
    const auto& texture = cam->targetTexture;
    // A camera that draws into a texture has the texture's shape, not the screen's. At an aspect
    // of 1.6, a size of 5 and a padding of 0.5 the result is (7.5, 4.5).
    const float aspect = texture ? texture->Size().x / texture->Size().y : _currentAspect;
    return Vec2(aspect, 1) * cam->orthographicSize - padding;
}

void CameraManager::ClampToBoundaries(engine::Object* tr, engine::Camera* camera, float padding) const {
    const auto sprite = tr->GetComponent<engine::SpriteRenderer>();
    // Taking off the sprite's half size keeps its edges in view and not just its centre, provided
    // that the sprite is centred on the object. A reach of 8 and a half width of 1 around x = 10
    // allow 3 to 17.
    const Vec2 reach = GetCameraBoundaries(camera, padding) - (sprite ? sprite->Bounds().Extents() : Vec2(0));
    const Vec2 centre = camera->Position();
    const Vec2 position = tr->Position();
    tr->SetPositionXY({engine::Clamp(position.x, centre.x - reach.x, centre.x + reach.x),
                       engine::Clamp(position.y, centre.y - reach.y, centre.y + reach.y)});
}

std::array<float, 4> CameraManager::GetCameraConstraints(engine::Camera* camera) const {
    const Vec2 centre = camera->Position();
    // Unlike GetCameraBoundaries, this uses the screen's aspect even for a camera with a target
    // texture.
    const Vec2 reach = Vec2(_currentAspect, 1) * camera->orthographicSize;
    return {centre.x - reach.x, centre.x + reach.x, centre.y - reach.y, centre.y + reach.y};
}

float CameraManager::GetMinBonusLabelCanvasOffset() {
    // The comparison is exact, so even a nearly equal shape gets 0.
    if (_currentAspect != kNotchedPhoneAspect) return 0;
    const AspectRange range = AspectRange::Gameplay(*CameraConfig());
    const AspectRatioSettings* match = range.Find(kNotchedPhoneAspect);
    return match ? match->minBonusLabelCanvasOffset : 0;
}

// Formulas

float CameraManager::GetProjectionLength(float parallelSize, float orthogonalSize, float angleDeg) {
    // For angles from 0 to 90 degrees this is the extent of a tilted rectangle along one axis:
    // parallelSize at 0 and orthogonalSize at 90.
    const float angle = angleDeg * engine::kDegToRad;
    return parallelSize * std::cos(angle) + orthogonalSize * std::sin(angle);
}

float CameraManager::GetAspectSizeCompensationShift(float referenceDimension, bool dimensionIsWidth,
                                                    float referenceAspect, int& additionalHudSize) const {
    // With a reference height of 1000, a reference aspect of 1.5 and a current one of 2, the
    // widths are 1500 and 2000, so the HUD gains 500 pixels.
    const auto otherDimension = [=](float aspect) {
        return (dimensionIsWidth ? 1 / aspect : aspect) * referenceDimension;
    };
    additionalHudSize = engine::CeilToInt(otherDimension(_currentAspect) - otherDimension(referenceAspect));
    return GetCompensationShift(static_cast<float>(additionalHudSize));
}

float CameraManager::GetCompensationShift(float pixelDimensionDifference) {
    // Extra pixels widen a centred view equally on both sides. Moving the camera back by half of
    // them gathers the whole gain on the left, or at the bottom for a height.
    return -SizeForPixels(pixelDimensionDifference);
}

CameraManager::AspectSetup CameraManager::CalculateSetupFromLimits(float currentAspect,
                                                                   const AspectRatioSettings& upperLimit,
                                                                   const AspectRatioSettings& lowerLimit) {
    // The limits must differ in aspect, or this divides by zero. Between 1.5 and 2, an aspect of
    // 1.75 gives 0.5, so sizes 6 and 4 blend to 5. The share is not clamped.
    const float share = (currentAspect - lowerLimit.Value()) / (upperLimit.Value() - lowerLimit.Value());
    AspectSetup setup{currentAspect, upperLimit.cameraSize, upperLimit.cameraPosition, {}};
    if (upperLimit.cameraSize != lowerLimit.cameraSize) {
        setup.cameraSize = glm::mix(lowerLimit.cameraSize, upperLimit.cameraSize, share);
    }
    if (glm::distance(upperLimit.cameraPosition, lowerLimit.cameraPosition) >= kSameCentreDistance) {
        setup.cameraPosition = glm::mix(lowerLimit.cameraPosition, upperLimit.cameraPosition, share);
    }
    return setup;
}
