/*
 * Shows or hides a goal's mark, with the free-to-play flag able to overrule the caller's wish.
 */
#include "economy/payment/content_bonus.h"

#include "engine/widgets/image.h"

#include "core/c.h"

void ContentBonus::Describe(engine::Fields& fields) {
    fields("icon", _icon);
    fields("tickObject", _tickObject);
    fields("crossObject", _crossObject);
}

void ContentBonus::ToggleBonus(bool active) { SetActive(C::IF_ENABLE_FREE_TO_PLAY && active); }
