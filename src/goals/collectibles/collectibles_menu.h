#pragma once

#include "ui/menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class CollectibleRoot;

/// The menu over the collectibles room: the player's premium currency and the way back to the map.
class CollectiblesMenu : public Menu {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Enable() override;

    /// Lets a gamepad select what is in the room.
    void LoadContent(CollectibleRoot* root);
    void OnClick();
    void UpdateCoinsCount();
    void UpdateCoinsCount(int count);

    Handle<engine::Button> mapButton;
    Handle<engine::Text> coinsCount;

private:
    void OnCreate() override;
};
