/*
 * Flips a panel's canvas group and its open flag together, so IsOpen matches the last call.
 */
#include "economy/shop/shop_panel.h"

#include "engine/widgets/canvas.h"

#include "core/extensions.h"

void ShopPanel::Hide() {
    Extensions::Hide(GetComponent<engine::CanvasGroup>());
    _isOpen = false;
}

void ShopPanel::Show() {
    Extensions::Show(GetComponent<engine::CanvasGroup>());
    _isOpen = true;
}
