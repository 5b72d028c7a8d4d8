#pragma once

#include "engine/engine.h"

#include "ui/camera/aspect_ratio_settings.h"

namespace engine {
class Camera;
}

struct AspectRange;
class CameraConfig;
class HUD;

/// Fits the gameplay camera to the screen's shape, moves it for level scripts and keeps the other cameras on it.
/// A size is half the visible height in world units; an aspect is a width divided by a height.
class CameraManager : public engine::Component {
public:
    using AspectRatioSettings = ::AspectRatioSettings;

    struct AspectSetup {
        float aspect = 0;
        float cameraSize = 0;
        Vec2 cameraPosition{0, 0};
        Handle<HUD> hud;
    };

    Handle<engine::Camera> UICamera;
    Handle<engine::Camera> gameplayCamera;
    Handle<engine::Camera> onTopCamera;
    Handle<engine::Camera> ingamePopupsCamera;
    Handle<engine::Camera> minigamePopupCamera1024x768;
    Handle<engine::Camera> toolsCamera;
    Handle<engine::Camera> staticCamera;

    void Describe(engine::Fields& fields) override;
    void Init();

    Handle<engine::Camera> MainCamera() const { return _camera; }
    float CurrentAspect() const { return _currentAspect; }

    // Configurations.
    /// The earliest registered location configuration that is active, else the global one.
    Handle<::CameraConfig> CameraConfig();
    void SetGlobalCameraConfig(::CameraConfig* cameraConfig);
    void SetLocationCameraConfig(::CameraConfig* cameraConfig);
    /// Fits the view again after the configuration or the screen has changed.
    void ApplyNewLocalConfig(bool forced = false);

    // Choosing how the view is fitted. Unless `instant`, the camera glides there; `reset` drops the scripted framing.
    void InitBaseCalculation(bool instant = true, Action callback = {});
    void InitMenuCalculation(bool instant = true, Action callback = {});
    void InitIngameCalculation(bool instant = true, Action callback = {});
    void InitCutsceneCalculation(bool instant = true, Action callback = {}, bool reset = true);
    void InitCalculation(bool instant, Action callback, bool reset);

    // Moves, in game time. A new move replaces the running one, whose callbacks then run with its own.
    /// Sets the scripted offset and zoom, which apply on top of the fitted view.
    void MoveSceneCamera(Vec2 newPosition, float newScale, float time, Action callback = {});
    void MoveCamera(float time, Action callback = {});
    void RawMoveCamera(Vec2 newPosition, float newSize, float time, Action callback = {});
    void RawCameraSize(float size, engine::Camera* cam = nullptr);
    void RawCameraPosition(Vec2 position, engine::Camera* cam = nullptr);
    void ResetSceneValues();
    Vec2 ScenePosition() const { return _scenePosition; }
    float SceneScale() const { return _sceneScale; }
    bool isMoving() const { return _isMoving; }

    // The visible area.
    /// Half extents of the camera's view, less the padding.
    Vec2 GetCameraBoundaries(engine::Camera* cam, float padding = 0) const;
    /// Moves the object so that its sprite lies inside the view.
    void ClampToBoundaries(engine::Object* tr, engine::Camera* camera, float padding = 0) const;
    /// Left, right, bottom and top.
    std::array<float, 4> GetCameraConstraints(engine::Camera* camera) const;
    float GetMinBonusLabelCanvasOffset();

    // Formulas.
    static float GetProjectionLength(float parallelSize, float orthogonalSize, float angleDeg);
    float GetAspectSizeCompensationShift(float referenceDimension, bool dimensionIsWidth, float referenceAspect,
                                         int& additionalHudSize) const;
    static float GetCompensationShift(float pixelDimensionDifference);
    static AspectSetup CalculateSetupFromLimits(float currentAspect, const AspectRatioSettings& upperLimit,
                                                const AspectRatioSettings& lowerLimit);

private:
    enum class Calculation { Base, Menu, Ingame, Cutscene };

    void Update() override;
    void LateUpdate() override;
    void KeepWindowWithinAspects();

    void CalculateView();
    void CalculateBaseView();
    void CalculateViewFromKeyAaspects(const AspectRange& range, bool isCutsceneAspects);
    void ChooseHud();
    void Place(engine::Camera* camera, Vec2 position, float size);
    Routine Move();

    Handle<engine::Camera> _camera;
    float _camera_position_z = 0;
    bool _initialized = false;
    /// The window size last objected to, so that a refusal is not argued with in every frame.
    Vec2 _rejectedWindowSize{0, 0};

    Handle<::CameraConfig> _globalCameraConfig;
    std::vector<Handle<::CameraConfig>> _locationCameraConfigs;
    Handle<::CameraConfig> _lastAppliedCameraConfig;

    Calculation _calculation = Calculation::Base;
    float _currentAspect = 0;
    Vec2 _aspectPosition{0, 0};
    float _aspectSize = 0;
    Vec2 _scenePosition{0, 0};
    float _sceneScale = 1;

    bool _isMoving = false;
    Vec2 _cameraTargetPosition{0, 0};
    float _cameraTargetSize = 0;
    float _cameraTargetTime = 0;
    std::vector<Action> _callbacks;
    engine::RoutineHandle _move;
};
