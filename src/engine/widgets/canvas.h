#pragma once

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

class Camera;
class Graphic;
class Mask;
class ParticleSystem;
class SpriteRenderer;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// Fades the widgets below it as one, and can take them out of the pointer's reach.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Describe(Fields& fields) override;

    /// Whether the groups around the object let it be used.
    static bool AllowInteraction(const Object* object);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Decides how many units wide and high the screen-space canvas on its object is.
class CanvasScaler : public Component {
public:
    /// Expand shows at least the reference area, Shrink at most.
    enum class Match { Expand, Shrink, Width, Height };

    Vec2 referenceResolution{1280, 720};
    Match match = Match::Expand;

    void Describe(Fields& fields) override;
    /// Screen pixels for each unit.
    float ScaleFor(Vec2 screenSize) const;
};

/// Draws the widgets below it in hierarchy order and finds those under the pointer. A canvas inside another is part
/// of that one unless it overrides the sorting. Disabling any canvas hides what is below it, which stays active.
class Canvas : public Renderer {
public:
    /// Only the outermost canvas's mode and camera count. With no camera, the main camera serves.
    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Handle<Camera> worldCamera;
    /// How far in front of its camera a camera-space canvas stands.
    float planeDistance = 1;
    /// Whether the pointer can hit anything on it.
    bool receivesPointer = true;

    void Describe(Fields& fields) override;

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting);
    Handle<RectTransform> GetRectTransform() const { return RectTransform::Of(GetObject()); }

    /// The outermost canvas around the object, or null.
    static Handle<Canvas> RootOf(const Object* object);
    Handle<Canvas> RootCanvas() const { return RootOf(GetObject()); }
    /// Null for an overlay, whose world units are screen pixels.
    Handle<Camera> EventCamera() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// Screen pixels for each unit.
    float ScaleFactor() const;

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
    bool IsOverlay() const override;
    bool IsDrawnBy(const Camera& camera) const override;

protected:
    void OnCreate() override;
    void OnParentChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WidgetSystem;

    /// A group, mask or inner canvas, and what holds inside it in this frame.
    struct Scope {
        int outer = -1;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;

        float alpha = 1;
        bool takesHits = true;
        std::optional<Rect> clip;
    };
    /// One thing to draw: a graphic or a particle system.
    struct Item {
        Graphic* graphic;
        Handle<ParticleSystem> particles;
        int scope;
        Handle<SpriteRenderer> picture;
    };

    /// The nearest canvas above this one.
    Canvas* Outer() const;
    const Canvas& Outermost() const;
    void FitToScreen();
    /// Whether it is drawn on its own, as opposed to hidden or as a part of another canvas.
    bool IsDrawnAlone() const;
    /// Front first.
    void Raycast(Vec2 screenPoint, std::vector<Handle<Object>>& hits);

    void Refresh();
    int OpenScope(const Object& object, int outer);
    int OpenScopesAbove(const Object* object);
    void Collect(const Object& object, int outer);
    void ResolveScopes();
    static void DrawItem(DrawList& list, const Item& item, Color tint);

    bool _overrideSorting = false;
    // These point at enabled components only, and are collected again after any of those is disabled.
    std::vector<Scope> _scopes;
    std::vector<Item> _items;
    uint32_t _collectedVersion = 0;
    mutable Handle<Canvas> _outer;
    mutable uint32_t _outerVersion = 0;
};

}  // namespace engine
