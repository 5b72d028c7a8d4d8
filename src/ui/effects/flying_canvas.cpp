/*
 * Sends a copy of a template across this canvas between two points given in world space. FlyItem
 * converts both points, creates the copy under its own object, then loads it with the type's
 * settings, the sprites and the flags. The flight starts last, because it reads all of these.
 */
#include "ui/effects/flying_canvas.h"

#include "engine/render/camera.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "ui/camera/camera_manager.h"

void FlyingCanvas::Describe(engine::Fields& fields) {
    fields("prefab", prefab);
    fields("starPrefab", starPrefab);
}

Handle<FlyingObject> FlyingCanvas::FlyItem(FlyingObject* original, FlyingObjectType objectType, Vec3 from, Vec3 to,
                                           Pictures arg, Action callback, FadeType fade, bool scale, bool peakInX,
                                           bool scaleImage, float flyingTime, FlyingAnimationType flyingAnimationType) {
    const Vec3 start = GetLocalPointFromWorld(from);
    const Vec3 end = GetLocalPointFromWorld(to);
    const Handle<FlyingObject> object = engine::Instantiate(original ? Handle(original) : prefab, GetObject());
    object->GetObject()->SetLocalPosition(start);
    // Must precede SetSprites, which works out the time per sprite from the itemLoopTime set here.
    SetFlyingObjectParams(object, objectType);
    object->SetSprites(std::move(arg.list), scaleImage);
    // Takes the world target, not the canvas point, since a purchase compares it with the
    // positions of the counters.
    object->SetParams(fade, scale, to);
    // The default -1 gives a coin the 1 second of its type; 0.3 makes the flight last 0.3 seconds
    // and start without waiting for an appear animation.
    if (flyingTime < 0) {
        object->Fly(start, end, std::move(callback), peakInX, flyingAnimationType);
    } else {
        object->FlyWithSpeed(start, end, flyingTime, std::move(callback), peakInX, flyingAnimationType);
    }
    return object;
}

Vec3 FlyingCanvas::GetLocalPointFromWorld(Vec3 point) const {
    return {GetRectTransform()->ScreenToLocal(M::CM()->MainCamera()->WorldToScreenPoint(point)), 0};
}

Handle<engine::RectTransform> FlyingCanvas::GetRectTransform() const { return engine::RectTransform::Of(GetObject()); }

void FlyingCanvas::SetFlyingObjectParams(FlyingObject* object, FlyingObjectType objectType) {
    object->flyingObjectType = objectType;
    const auto set = [object](float flyingTime, float maxScale, float loopTime) {
        object->flyingTime = flyingTime;
        object->itemMaxScale = maxScale;
        object->itemLoopTime = loopTime;
    };
    switch (objectType) {
        case FlyingObjectType::Item: return set(0.5f, 1.2f, 5);
        case FlyingObjectType::Coin: return set(1, 2, 0.25f);
        // A star keeps the flying time of its template.
        case FlyingObjectType::Star: return set(object->flyingTime, 1, 0.25f);
    }
    set(10, 1.2f, 5);
}
