/*
 * Remembers a button's own price colour and face when it first meets that button, then switches
 * between those and the short look.
 */
#include "economy/shop/price_look.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

void PriceLook::Show(engine::Button& button, bool affordable) {
    // Capturing again on a later call could store the short colour as the paid one.
    if (_button.Get() != &button) {
        _button = &button;
        _price = button.GetComponentInChildren<engine::Text>();
        if (_price) _paidColor = _price->color;
        _face = button.face ? button.face->GetComponent<engine::Image>() : nullptr;
        if (_face) _paidFace = _face->sprite;
    }
    if (_price) _price->color = affordable ? _paidColor : shortPriceColor;
    if (_face && shortFace) _face->sprite = affordable ? _paidFace : shortFace;
}
