#pragma once

#include "engine/engine.h"

#include "ui/effects/flying_object.h"

namespace engine {
class RectTransform;
}

/// The canvas on which coins, stars and items fly to whatever receives them.
class FlyingCanvas : public engine::Component {
public:
    using FlyingObjectType = ::FlyingObjectType;

    /// What flies: one sprite, several to cycle through, or nothing for the template's own picture.
    struct Pictures {
        Pictures(std::nullptr_t = nullptr) {}
        Pictures(Asset<engine::Sprite> sprite) {
            if (sprite) list.push_back(std::move(sprite));
        }
        Pictures(std::vector<Asset<engine::Sprite>> sprites) : list(std::move(sprites)) {}

        std::vector<Asset<engine::Sprite>> list;
    };

    Handle<FlyingObject> prefab, starPrefab;

    void Describe(engine::Fields& fields) override;

    /// Flies a copy of the template, or of `prefab` for null, between two world points. A negative time is the type's.
    Handle<FlyingObject> FlyItem(FlyingObject* original, FlyingObjectType objectType, Vec3 from, Vec3 to,
                                 Pictures arg = {}, Action callback = {}, FadeType fade = FadeType::None,
                                 bool scale = false, bool peakInX = false, bool scaleImage = true,
                                 float flyingTime = -1,
                                 FlyingAnimationType flyingAnimationType = FlyingAnimationType::NONE);

    Vec3 GetLocalPointFromWorld(Vec3 point) const;
    Handle<engine::RectTransform> GetRectTransform() const;
    static void SetFlyingObjectParams(FlyingObject* object, FlyingObjectType objectType);
};
