#pragma once

#include "level/presentation/bubbles/bubble_component.h"

/// One heart of the row: a background, and over it a heart that a mask cuts to how full it is.
class BubbleHeartContainer : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The container takes the picture's size.
    void ShowBackground(const Asset<engine::Sprite>& sprite);
    void ShowFill(float part);
    void HideFill();
    void SetAlpha(float alpha);

    Handle<engine::Image> backgroundRawImage;
    Handle<engine::RectTransform> maskRectTransform;
    Handle<engine::Image> heartRawImage;
};

/// A row of hearts over an order; the last one drains with the customer's patience.
class BubbleComponentHearts : public BubbleComponent {
public:
    /// At or below this part, the last heart shakes.
    static constexpr float heartMinThreshold = 0.1f;
    /// From this part on, a heart counts as full.
    static constexpr float heartMaxThreshold = 0.24f;

    void Describe(engine::Fields& fields) override;
    void ComponentSpecificUpdate() override;
    void AnimateComponent() override;
    void SubscribeToEvents() override;

    void AnimateLastHeart(float animationTime, Vec3 size);
    void AnimateLastHeartOnService(float animationTime, Vec3 size) { AnimateLastHeart(animationTime, size); }
    void OnSetAlpha(float alpha);
    /// On the screen: the heart as it stands, or while it punches, as large as the punch makes it.
    engine::Rect ScreenReach(const BubbleHeartContainer& heart) const;

    /// The row that holds the hearts, as a lesson on them lights it.
    Handle<engine::RectTransform> Row() const { return _heartsLayoutRT; }

    std::vector<Handle<BubbleHeartContainer>> heartContainers;

private:
    void OnCreate() override;
    void ShowHearts(int count);
    void FillHearts(float mood);
    void SetShaking(BubbleHeartContainer& heart, bool shaking);
    void PlaceRow();

    int _heartShakeDistance = 2;
    float _heartShakeFrequency = 0.08f;
    Asset<engine::Sprite> _heartFilled;
    Asset<engine::Sprite> _heartFillingBg;
    Asset<engine::Sprite> _heartFilling;
    Handle<engine::RectTransform> _heartsLayoutRT;
    Vec2 _defaultPosition;
    int _shownHearts = -1;
    Vec3 _punchAmount{0, 0, 0};
    /// The width last asked of the bubble.
    float _claimedWidth = 0;
};
