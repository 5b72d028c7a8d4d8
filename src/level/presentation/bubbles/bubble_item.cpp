/*
 * Cross-fades an order's icon with its check mark: Init hands over the sprite and the two images,
 * and Check starts the fade.
 */
#include "level/presentation/bubbles/bubble_item.h"

#include "engine/widgets/image.h"

#include "core/routine_util.h"

namespace {

constexpr float kCheckSeconds = 0.1f;

}  // namespace

void BubbleItem::Init(Asset<engine::Sprite> sprite, engine::Image* itemRawImage, engine::Image* checkMarkerRawImage) {
    _itemSprite = std::move(sprite);
    _itemRawImage = itemRawImage;
    _chekmarkerRawImage = checkMarkerRawImage;
}

Handle<engine::RectTransform> BubbleItem::ItemRectTransform() const { return _itemRawImage->GetRectTransform(); }

Routine BubbleItem::SwitchIconsAlphas() {
    // Both alphas are read once, before the fade, so the two images swap values instead of chasing
    // each other's changing ones.
    const float iconAlpha = _itemRawImage->color.a;
    const float checkAlpha = _chekmarkerRawImage->color.a;
    co_await RoutineUtil::OverRealSeconds(kCheckSeconds, [=, this](float part) {
        _itemRawImage->SetAlpha(engine::Lerp(iconAlpha, checkAlpha, part));
        _chekmarkerRawImage->SetAlpha(engine::Lerp(checkAlpha, iconAlpha, part));
    });
}
