/*
 * Adjusts and measures interface rectangles, works out scroll positions, shows and hides canvas
 * groups and sends rewards flying. Centring in a scroll area is a chain: the target's bounds are
 * brought into the view's space, the gap between the two centres becomes a share of the hidden
 * length, and that share is taken off the current position. The camera visibility tests are handed
 * on to `C`, and reward flights go through the UI manager's flying canvas. Nothing is kept here
 * between calls.
 */
#include "core/extensions.h"

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/m.h"
#include "core/routine_util.h"
#include "ui/effects/flying_canvas.h"
#include "ui/ui_manager.h"

using engine::RectTransform;

namespace {

constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
constexpr Vec2 kPulseAmount{-0.15f, -0.15f};
constexpr float kDefaultFlightTime = -1;

// Both centres are taken in the view's local space, so their gap can be set against the content's
// hidden length. Vertically, from position 0.8, a target 100 units below the view's centre gives
// an offset of 100; with 400 units hidden the step is 0.25 and the result 0.55. The clamp stops a
// target near an end of the content from asking for a position past that end, so such a target
// stays off centre.
float PositionThatCentres(engine::ScrollRect* scrollRect, RectTransform* target, int axis) {
    const Handle<RectTransform> view = scrollRect->View();
    const Vec2 offset = view->GetRect().Center() - Extensions::TransformBoundsTo(target, view->GetObject()).Center();
    const float step = Extensions::NormalizeScrollDistance(scrollRect, axis, offset[axis]);
    return engine::Clamp01(scrollRect->NormalizedPosition()[axis] - step);
}

// The object itself stays active. Input is switched along with alpha, because a group that is
// merely transparent would still catch clicks.
void SetShown(engine::CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1 : 0;
    group.interactable = group.blocksRaycasts = shown;
}

void FlyReward(FlyingObject* original, Vec3 from, Vec3 to, const Asset<engine::Sprite>& sprite, const Action& callback,
               FadeType fadeType, bool scaleImage, FlyingAnimationType animation) {
    M::UI()->flyingCanvasOnTop->FlyItem(original, FlyingObjectType::Coin, from, to, sprite, callback, fadeType,
                                        /*scale=*/false, /*peakInX=*/true, scaleImage, kDefaultFlightTime, animation);
}

}  // namespace

void Extensions::SetLeft(RectTransform* rt, float left) { rt->SetOffsetMin({left, rt->OffsetMin().y}); }
// The inset is stored with its sign turned, as the far edge moves inward when its offset falls: 20
// gives an x of -20. The y part is read back so that it survives.
void Extensions::SetRight(RectTransform* rt, float right) { rt->SetOffsetMax({-right, rt->OffsetMax().y}); }
void Extensions::SetTop(RectTransform* rt, float top) { rt->SetOffsetMax({rt->OffsetMax().x, -top}); }
void Extensions::SetBottom(RectTransform* rt, float bottom) { rt->SetOffsetMin({rt->OffsetMin().x, bottom}); }

void Extensions::MatchOther(RectTransform* rt, RectTransform* other) {
    rt->SetPosition(other->Position());
    rt->GetObject()->SetLocalScale(other->GetObject()->LocalScale());
    rt->SetSize(other->Size());
    rt->SetPivot(other->Pivot());
}

engine::Rect Extensions::TransformBoundsTo(RectTransform* source, engine::Object* target) {
    if (!source) return {};
    // Read from right to left: source space to world, then world to the target's space.
    return (target->LocalToWorld().Inverse() * source->GetObject()->LocalToWorld()).Bounds(source->GetRect());
}

int Extensions::CountCornersVisibleFrom(RectTransform* rectTransform, engine::Camera* camera) {
    return static_cast<int>(std::ranges::count(C::GetCornersVisibility(rectTransform, camera), true));
}

bool Extensions::IsFullyVisibleFrom(RectTransform* rectTransform, engine::Camera* camera) {
    return C::IsFullyVisibleFrom(rectTransform, camera);
}
bool Extensions::IsVisibleFrom(RectTransform* rectTransform, engine::Camera* camera) {
    return C::IsVisibleFrom(rectTransform, camera);
}

Vec2 Extensions::WorldToCanvasCoords(RectTransform*, engine::Camera* camera, Vec3 worldPosition, float) {
    const Handle<engine::Camera> view = camera ? camera : engine::Camera::Main().Get();
    // The result is in the camera's pixels: on a 1920 by 1080 view, the screen point (1160, 540)
    // becomes (200, 0).
    return Vec2(view->WorldToScreenPoint(worldPosition)) - Vec2(view->PixelWidth() / 2, view->PixelHeight() / 2);
}

std::array<Vec2, 4> Extensions::GetCorners(const engine::Rect& bounds) {
    return {bounds.max, Vec2(bounds.min.x, bounds.max.y), Vec2(bounds.max.x, bounds.min.y), bounds.min};
}

float Extensions::NormalizeScrollDistance(engine::ScrollRect* scrollRect, int axis, float distance) {
    const Handle<RectTransform> view = scrollRect->View();
    const Vec2 hidden = TransformBoundsTo(scrollRect->content, view->GetObject()).Size() - view->Size();
    // Content 1000 long in a view of 600 hides 400, so a distance of 100 becomes 0.25. Content
    // that fits leaves zero or less, which would divide by zero or reverse the direction; the 0
    // returned instead leaves a centring request where it was.
    return hidden[axis] > 0 ? distance / hidden[axis] : 0;
}

float Extensions::ScrollToVerticalCeneter(engine::ScrollRect* scrollRect, RectTransform* target) {
    return PositionThatCentres(scrollRect, target, kVertical);
}
float Extensions::ScrollToHorizontalCeneter(engine::ScrollRect* scrollRect, RectTransform* target) {
    return PositionThatCentres(scrollRect, target, kHorizontal);
}

Routine Extensions::ScrollToNormalizedPositionHorizontal(Handle<engine::ScrollRect> scrollRect,
                                                         float normalizedPosition) {
    scrollRect->SetHorizontalNormalizedPosition(normalizedPosition);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The scroll area may have been destroyed during the two frames, so the handle is tested
    // again.
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(normalizedPosition);
}

void Extensions::SetValue(engine::Slider* slider, float value) { slider->SetValueWithoutNotify(value); }
void Extensions::SetValue(engine::Toggle* toggle, bool value) { toggle->SetIsOnWithoutNotify(value); }
void Extensions::SetValue(engine::InputField* inputField, const std::string& text) {
    inputField->SetTextWithoutNotify(text);
}

void Extensions::Hide(engine::CanvasGroup* canvasGroup) { SetShown(*canvasGroup, false); }
void Extensions::Show(engine::CanvasGroup* canvasGroup) { SetShown(*canvasGroup, true); }

bool Extensions::IsShown(const engine::Object* object) {
    if (!object || !object->IsActive()) return false;
    // The walk starts at the object's own group and climbs to the root. Alphas are not multiplied
    // together: a single group at 0 hides the object, while one at 0.01 still counts as shown.
    for (; object; object = object->Parent()) {
        const Handle<engine::CanvasGroup> group = object->GetComponent<engine::CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        if (group->alpha <= 0) return false;
        // Tested after alpha, so a group that ignores its parents can still hide the object
        // itself. With alpha 1 it ends the walk, and a parent at 0 no longer matters.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Extensions::DoPulse(engine::Object* go, float time) { engine::Tween::PunchScale(go, go, kPulseAmount, time); }

void Extensions::ClearAllChildrens(engine::Object* source) { C::DestroyChildrenInParent(source); }

void Extensions::DestroyObjectsFromList(std::vector<Handle<engine::Object>>& list) {
    for (const Handle<engine::Object>& object : list) engine::Destroy(object);
    list.clear();
}

// The arguments are taken by value because the routine outlives the call that started it. A count
// of zero or less sends nothing.
Routine Extensions::PlayRewardAnimation(Handle<FlyingObject> original, int rewardsCount, float waitToSendNextReward,
                                        Vec3 from, Vec3 to, Action callback, Asset<engine::Sprite> sprite,
                                        bool scaleImage, FadeType fadeType, FlyingAnimationType flyingAnimationType) {
    for (int i = 0; i < rewardsCount; ++i) {
        FlyReward(original, from, to, sprite, callback, fadeType, scaleImage, flyingAnimationType);
        // The wait also follows the last copy: three rewards at 0.2 seconds leave at 0, 0.2 and
        // 0.4, and the routine ends at 0.6.
        co_await engine::Seconds(waitToSendNextReward);
    }
}

Routine Extensions::PlayRewardAnimation(Handle<FlyingObject> original, int rewardsCount, float delay, Vec3 from,
                                        Vec3 to, Action callback, Asset<engine::Sprite> sprite, bool scaleImage,
                                        FadeType fadeType) {
    for (int i = 0; i < rewardsCount; ++i) {
        FlyReward(original, from, to, sprite, callback, fadeType, scaleImage, FlyingAnimationType::PURCHASE);
        // Real time keeps the copies coming while the time scale is 0, where the other overload
        // would stand still.
        co_await RoutineUtil::WaitForRealSeconds(delay);
    }
}
