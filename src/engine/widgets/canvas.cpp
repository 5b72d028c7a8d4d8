/*
 * Flattens the hierarchy below a canvas into a list of items, each pointing at a scope that holds
 * the alpha, clip and hit rule around it, then walks that list forwards to draw and backwards to
 * raycast. Collecting is repeated only when the widget system's structure version has moved, which
 * is why enabling, disabling, reparenting and sorting changes are reported to it. Scope values are
 * resolved on each Refresh, so a changed alpha needs no report. Mode and camera come from the
 * outermost canvas, which also fits itself to the screen.
 */
#include "engine/widgets/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/widget_system.h"

namespace engine {
namespace {

template <class T>
T* RunningComponent(const Object& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

void NoteStructureChanged() { Service<WidgetSystem>().NoteStructureChanged(); }

}  // namespace

void CanvasGroup::Describe(Fields& fields) {
    fields("alpha", alpha);
    fields("interactable", interactable);
    fields("blocksRaycasts", blocksRaycasts);
    fields("ignoreParentGroups", ignoreParentGroups);
}

// Walks upwards and stops at the first running group that forbids use or ignores its parents; that
// group's own flag is the answer. A group that is interactable and ignores its parents thus allows
// use even below one that forbids it.
bool CanvasGroup::AllowInteraction(const Object* object) {
    for (; object; object = object->Parent()) {
        const CanvasGroup* group = RunningComponent<CanvasGroup>(*object);
        if (group && (!group->interactable || group->ignoreParentGroups)) return group->interactable;
    }
    return true;
}

void CanvasGroup::OnEnable() { NoteStructureChanged(); }

void CanvasGroup::OnDisable() { NoteStructureChanged(); }

void CanvasScaler::Describe(Fields& fields) {
    fields("referenceResolution", referenceResolution);
    fields("match", match);
}

// On a 1920 x 720 screen with the 1280 x 720 reference the ratios are 1.5 and 1. Expand takes 1,
// which makes the canvas 1920 x 720 units; Shrink takes 1.5, which makes it 1280 x 480.
float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 scale = screenSize / referenceResolution;
    switch (match) {
        case Match::Shrink: return std::max(scale.x, scale.y);
        case Match::Width: return scale.x;
        case Match::Height: return scale.y;
        case Match::Expand: break;
    }
    return std::min(scale.x, scale.y);
}

void Canvas::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("renderMode", renderMode);
    fields("worldCamera", worldCamera, optional);
    fields("planeDistance", planeDistance);
    fields("receivesPointer", receivesPointer);
    fields("overrideSorting", _overrideSorting);
}

void Canvas::OnCreate() {
    Service<WidgetSystem>().canvases.push_back(this);
    OnParentChanged();
}

void Canvas::OnParentChanged() {
    // This comes first because FitToScreen asks Outer(), whose cached answer holds until the
    // structure version changes.
    NoteStructureChanged();
    FitToScreen();
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    NoteStructureChanged();
}

void Canvas::OnDisable() {
    Renderer::OnDisable();
    NoteStructureChanged();
}

void Canvas::SetOverrideSorting(bool overrideSorting) {
    _overrideSorting = overrideSorting;
    NoteStructureChanged();
}

// Looked up at most once for each structure version. The search starts at the parent so that the
// canvas does not find itself.
Canvas* Canvas::Outer() const {
    const uint32_t version = Service<WidgetSystem>().StructureVersion();
    if (std::exchange(_outerVersion, version) != version) {
        const Handle<Object> parent = GetObject()->Parent();
        _outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    }
    return _outer;
}

const Canvas& Canvas::Outermost() const { return Outer() ? Outer()->Outermost() : *this; }

Handle<Canvas> Canvas::RootOf(const Object* object) {
    Canvas* canvas = object ? object->GetComponentInParent<Canvas>() : nullptr;
    while (canvas && canvas->Outer()) canvas = canvas->Outer();
    return canvas;
}

bool Canvas::IsOverlay() const { return Outermost().renderMode == RenderMode::ScreenSpaceOverlay; }

Handle<Camera> Canvas::EventCamera() const {
    if (IsOverlay()) return nullptr;
    const Handle<Camera>& camera = Outermost().worldCamera;
    return camera ? camera : Camera::Main();
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const Handle<Camera> camera = EventCamera();
    return camera ? Vec2(camera->WorldToScreenPoint({world, 0})) : world;
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const Handle<Camera> camera = EventCamera();
    return camera ? Vec2(camera->ScreenToWorldPoint(screen)) : screen;
}

// Measures how far apart the local points (0, 0) and (0, 1) of the outermost canvas land on the
// screen, which counts both the object's scale and the camera's zoom, and is not upset by
// rotation.
float Canvas::ScaleFactor() const {
    const Affine& toWorld = Outermost().GetObject()->LocalToWorld();
    return glm::distance(WorldToScreen(toWorld.Point({0, 1})), WorldToScreen(toWorld.origin));
}

// Sizes the canvas in units, then scales it to fill the view. For a 1920 x 1080 overlay with a
// 1280 x 720 reference, ScaleFor gives 1.5, the size becomes 1280 x 720, the scale 1080 / 720 =
// 1.5 and the position (960, 540, 0). Inner canvases and world-space ones keep their own
// placement.
void Canvas::FitToScreen() {
    if (Outer() || renderMode == RenderMode::WorldSpace) return;
    const Handle<Camera> camera = EventCamera();
    const Vec2 pixels = camera ? camera->PixelRect().Size() : Screen::Size();
    const Rect view = camera ? camera->View() : Rect{{0, 0}, pixels};
    // A screen without height would make size.y zero, which is divided by below.
    if (pixels.x <= 0 || pixels.y <= 0 || view.Height() <= 0) return;

    const Handle<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    const Vec2 size = pixels / (scaler ? scaler->ScaleFor(pixels) : 1.f);
    const Handle<RectTransform> rect = GetRectTransform();
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);

    // Writing the placement makes every widget below recompute its own, so only a change is written.
    Object& object = *GetObject();
    // Height alone sets the scale for both axes: a view 10 world units high and a canvas 720 units
    // high give 1/72.
    const Vec2 scale(view.Height() / size.y);
    const Vec3 position(view.Center(), camera ? camera->Position().z + planeDistance : 0);
    if (object.LocalScale() != scale) object.SetLocalScale(scale);
    if (object.Position() != position) object.SetPosition(position);
}

bool Canvas::IsDrawnAlone() const {
    if (!IsActiveAndEnabled() || (Outer() && !_overrideSorting)) return false;
    // Disabling an outer canvas component leaves the objects below it active, so
    // IsActiveAndEnabled alone would miss it.
    for (const Canvas* outer = Outer(); outer; outer = outer->Outer()) {
        if (!outer->IsEnabled()) return false;
    }
    return true;
}

bool Canvas::IsDrawnBy(const Camera& camera) const {
    if (!IsDrawnAlone()) return false;
    // A screen-space canvas belongs to exactly one camera. An overlay has no event camera, so it
    // matches none here.
    return Outermost().renderMode == RenderMode::WorldSpace ? Renderer::IsDrawnBy(camera) : EventCamera() == &camera;
}

Rect Canvas::Bounds() const { return GetRectTransform()->WorldBounds(); }

void Canvas::Draw(DrawList& list) {
    if (!IsDrawnAlone()) return;
    Refresh();
    for (const Item& item : _items) {
        const Scope& scope = _scopes[item.scope];
        if (scope.alpha <= 0) continue;
        // Only graphics are tested against the clip beforehand; particles and pictures rely on the
        // pushed clip.
        if (scope.clip && item.graphic && !scope.clip->Overlaps(item.graphic->GetRectTransform()->WorldBounds()))
            continue;
        // The scope's clip is already intersected with the outer ones, so one push for each item
        // is enough and no nesting has to be tracked.
        if (scope.clip) list.PushClip(*scope.clip);
        DrawItem(list, item, Color::White().WithAlpha(scope.alpha) * color);
        if (scope.clip) list.PopClip();
    }
}

// Collect takes particle systems and pictures whether they run or not, so that is checked here at
// each draw. Draw state set for one item is put back afterwards, or it would carry over to the
// next.
void Canvas::DrawItem(DrawList& list, const Item& item, Color tint) {
    if (item.graphic) {
        const Color shown = item.graphic->color * item.graphic->Tint() * tint;
        if (shown.a > 0) item.graphic->Draw(list, shown);
    } else if (item.particles && item.particles->IsActiveAndEnabled()) {
        item.particles->DrawTinted(list, tint);
        list.SetAdditive(false);
    } else if (item.picture && item.picture->IsActiveAndEnabled()) {
        list.SetWhiteFill(item.picture->whiteFill);
        item.picture->DrawTinted(list, tint);
        list.SetWhiteFill(0);
    }
}

void Canvas::Raycast(Vec2 screenPoint, std::vector<Handle<Object>>& hits) {
    Refresh();
    const Vec2 point = ScreenToWorld(screenPoint);
    // Items lie in drawing order, so going backwards yields the frontmost hit first.
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        const Scope& scope = _scopes[item->scope];
        if (!item->graphic || !scope.takesHits || (scope.clip && !scope.clip->Contains(point))) continue;
        if (item->graphic->IsHitAt(point)) hits.push_back(item->graphic->GetObject());
    }
}

void Canvas::Refresh() {
    const uint32_t version = Service<WidgetSystem>().StructureVersion();
    if (std::exchange(_collectedVersion, version) != version) {
        // Scope 0 is neutral, with full alpha, hits allowed and no clip, and is the outer end of
        // each chain of scopes.
        _scopes.assign(1, Scope());
        _items.clear();
        Collect(*GetObject(), OpenScopesAbove(GetObject()->Parent()));
    }
    ResolveScopes();
}

// Returns `outer` itself when nothing on the object affects what is below it, so a caller can tell
// from the index whether a scope was opened.
int Canvas::OpenScope(const Object& object, int outer) {
    Scope scope;
    scope.outer = outer;
    scope.canvas = RunningComponent<Canvas>(object);
    scope.group = RunningComponent<CanvasGroup>(object);
    scope.mask = RunningComponent<Mask>(object);
    if (!scope.canvas && !scope.group && !scope.mask) return outer;
    _scopes.push_back(scope);
    return Count(_scopes) - 1;
}

// A canvas that sorts on its own still fades with the groups around it, but escapes their masks.
int Canvas::OpenScopesAbove(const Object* object) {
    if (!object) return 0;
    // The recursion runs before the new scope is pushed, so outer scopes get the lower indices
    // that ResolveScopes depends on.
    const int scope = OpenScope(*object, OpenScopesAbove(object->Parent()));
    // If this object opened nothing, the index is one from further up, already cleared, or the
    // neutral scope 0, so clearing again changes nothing.
    _scopes[scope].mask = nullptr;
    _scopes[scope].canvas = nullptr;
    return scope;
}

void Canvas::Collect(const Object& object, int outer) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A canvas that is off hides its whole branch, and one that overrides the sorting draws its
    // branch itself.
    if (canvas && canvas != this && (!canvas->IsActiveAndEnabled() || canvas->_overrideSorting)) return;

    const int scope = OpenScope(object, outer);
    // When no scope was opened, the mask stored at that index belongs to an object further up and
    // must not hide this graphic.
    const Mask* mask = scope != outer ? _scopes[scope].mask : nullptr;
    Graphic* graphic = RunningComponent<Graphic>(object);
    if (graphic && (!mask || mask->showMaskGraphic)) _items.push_back({graphic, nullptr, scope});
    if (const auto particles = object.GetComponent<ParticleSystem>()) _items.push_back({nullptr, particles, scope});
    const auto picture = object.GetComponent<SpriteRenderer>();
    if (picture && picture->amongWidgets) _items.push_back({nullptr, nullptr, scope, picture});

    // Children follow their parent's own items, so they are drawn over it.
    for (const Object* child : object.ChildrenView()) {
        if (child->IsActive()) Collect(*child, scope);
    }
}

void Canvas::ResolveScopes() {
    for (Scope& scope : std::span(_scopes).subspan(1)) {
        const Scope& outer = _scopes[scope.outer];
        const CanvasGroup* group = scope.group;
        const bool inherits = !group || !group->ignoreParentGroups;
        scope.alpha = (inherits ? outer.alpha : 1) * (group ? Clamp01(group->alpha) : 1);
        scope.takesHits = (!inherits || outer.takesHits) && (!group || group->blocksRaycasts) &&
                          (!scope.canvas || scope.canvas->receivesPointer);
        scope.clip = outer.clip;
        // Masks narrow each other, and ignoreParentGroups does not lift them. Without an outer
        // clip the mask is intersected with itself, which leaves it as it is.
        if (scope.mask) scope.clip = scope.mask->WorldClip().Intersection(outer.clip.value_or(scope.mask->WorldClip()));
    }
}

}  // namespace engine
