#pragma once

#include "engine/engine.h"

namespace engine {
class Camera;
class CanvasGroup;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Toggle;
}  // namespace engine

class FlyingObject;
enum class FadeType;
enum class FlyingAnimationType;

/// Small operations on engine objects that the interface, the world and the rewards share.
class Extensions {
public:
    static constexpr float DegToRad = engine::kDegToRad;

    // Rectangles of the interface
    static void SetLeft(engine::RectTransform* rt, float left);
    static void SetRight(engine::RectTransform* rt, float right);
    static void SetTop(engine::RectTransform* rt, float top);
    static void SetBottom(engine::RectTransform* rt, float bottom);
    /// Takes the other's position, scale, size and pivot.
    static void MatchOther(engine::RectTransform* rt, engine::RectTransform* other);
    /// The bounds of `source` in the local space of `target`; empty for no source.
    static engine::Rect TransformBoundsTo(engine::RectTransform* source, engine::Object* target);
    static int CountCornersVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);
    static bool IsFullyVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);
    static bool IsVisibleFrom(engine::RectTransform* rectTransform, engine::Camera* camera);

    // Vectors
    static Vec2 Rotate(Vec2 v, float degrees) { return engine::Rotated(v, degrees); }
    static Vec2 RotateRadians(Vec2 v, float radians) { return engine::Rotated(v, radians * engine::kRadToDeg); }
    static Vec2 getV3fromV2(Vec3 point) { return point; }
    static std::vector<Vec2> toVector2Array(const std::vector<Vec3>& points) { return {points.begin(), points.end()}; }
    static Vec2 WorldSizeToCanvasSize(Vec2 size, float pixelsPerUnit) { return size * pixelsPerUnit; }
    /// The screen point measured from the screen's centre; through the main camera when `camera` is null.
    static Vec2 WorldToCanvasCoords(engine::RectTransform* canvasTransform, engine::Camera* camera, Vec3 worldPosition,
                                    float pixelsPerUnit);
    /// Top right, top left, bottom right, bottom left.
    static std::array<Vec2, 4> GetCorners(const engine::Rect& bounds);

    // Scrolling. Axis 0 is horizontal and 1 vertical.
    /// The distance as a share of how far the content can scroll; 0 when it cannot.
    static float NormalizeScrollDistance(engine::ScrollRect* scrollRect, int axis, float distance);
    /// The normalised position that centres the target; the scroll area is not moved.
    static float ScrollToVerticalCeneter(engine::ScrollRect* scrollRect, engine::RectTransform* target);
    static float ScrollToHorizontalCeneter(engine::ScrollRect* scrollRect, engine::RectTransform* target);
    /// Sets the position now, and again two frames later when the layout has settled.
    static Routine ScrollToNormalizedPositionHorizontal(Handle<engine::ScrollRect> scrollRect,
                                                        float normalizedPosition);

    // Setters that no listener hears
    static void SetValue(engine::Slider* slider, float value);
    static void SetValue(engine::Toggle* toggle, bool value);
    static void SetValue(engine::InputField* inputField, const std::string& text);

    static void Hide(engine::CanvasGroup* canvasGroup);
    static void Show(engine::CanvasGroup* canvasGroup);
    /// Whether the object is active and no group around it has faded it out, as `Hide` does.
    static bool IsShown(const engine::Object* object);
    static void DoPulse(engine::Object* go, float time);

    // Objects
    static Handle<engine::Object> FindObjectByName(engine::Object* areaToSearch, const std::string& objectName) {
        return areaToSearch->FindDescendant(objectName);
    }
    static void ClearAllChildrens(engine::Object* source);
    static void DestroyObjectsFromList(std::vector<Handle<engine::Object>>& list);
    /// The element nearest to `source` in the plane, the earlier one on a tie.
    template <class Source, class T>
    static Handle<T> GetClosest(const Source& source, const std::vector<Handle<T>>& selectableObjects) {
        const auto closest = std::ranges::min_element(selectableObjects, {}, [&](const Handle<T>& each) {
            return glm::distance(Vec2(each->Position()), Vec2(source->Position()));
        });
        return closest == selectableObjects.end() ? Handle<T>() : *closest;
    }
    /// A new component, on no object, of the registered class of that name; null unless that class is a T.
    template <class T>
    static std::unique_ptr<T> CreateInstance(const std::string& classType) {
        const engine::ComponentFactory factory = engine::Service<engine::Registry>().Find(classType);
        std::unique_ptr<engine::Component> instance(factory ? factory() : nullptr);
        if (!dynamic_cast<T*>(instance.get())) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(instance.release()));
    }

    // Collections
    template <class T, class Collection>
    static void EnqueueRange(std::deque<T>& queue, const Collection& collection) {
        queue.insert(queue.end(), collection.begin(), collection.end());
    }
    template <class T>
    static const T& Last(const std::vector<T>& list) {
        return list.at(list.size() - 1);
    }
    /// Whether both hold the same entries, in any order.
    template <class Dictionary>
    static bool Compare(const Dictionary& dictionary, const Dictionary& comparedDictionary) {
        return std::is_permutation(dictionary.begin(), dictionary.end(), comparedDictionary.begin(),
                                   comparedDictionary.end());
    }

    // Rewards that fly one after another above the popups. `callback` runs as each one lands.
    /// The pause between two copies counts game time.
    static Routine PlayRewardAnimation(Handle<FlyingObject> original, int rewardsCount, float waitToSendNextReward,
                                       Vec3 from, Vec3 to, Action callback, Asset<engine::Sprite> sprite,
                                       bool scaleImage, FadeType fadeType, FlyingAnimationType flyingAnimationType);
    /// Flies as a purchase does; the pause counts real time.
    static Routine PlayRewardAnimation(Handle<FlyingObject> original, int rewardsCount, float delay, Vec3 from, Vec3 to,
                                       Action callback, Asset<engine::Sprite> sprite, bool scaleImage,
                                       FadeType fadeType);
};
