#pragma once

#include "engine/engine.h"

/// One of the shop's pages. It hides through the canvas group on its object, and so stays active.
class ShopPanel : public engine::Component {
public:
    enum class Type { Main = 0, Upgrades = 1, SingleItem = 3 };

    void Describe(engine::Fields& fields) override { fields("shopType", _shopType); }

    Type ShopType() const { return _shopType; }
    bool IsOpen() const { return _isOpen; }
    virtual void Hide();
    virtual void Show();

    // The shop itself has disappeared, or appeared.
    virtual void OnPanelDisable() {}
    virtual void OnPanelEnable() {}

private:
    Type _shopType = Type::Main;
    bool _isOpen = false;
};
