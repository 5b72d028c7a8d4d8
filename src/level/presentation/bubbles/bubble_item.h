#pragma once

#include "engine/engine.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

/// One icon of an order, which turns into a check mark when the item is served.
class BubbleItem : public engine::Component {
public:
    void Init(Asset<engine::Sprite> sprite, engine::Image* itemRawImage, engine::Image* checkMarkerRawImage);
    void Check() { StartRoutine(SwitchIconsAlphas()); }

    const Asset<engine::Sprite>& ItemSprite() const { return _itemSprite; }
    Handle<engine::RectTransform> ItemRectTransform() const;

    /// An item is on its way to this icon.
    bool isTemporaryBusy = false;

private:
    Routine SwitchIconsAlphas();

    Asset<engine::Sprite> _itemSprite;
    Handle<engine::Image> _itemRawImage;
    Handle<engine::Image> _chekmarkerRawImage;
};
