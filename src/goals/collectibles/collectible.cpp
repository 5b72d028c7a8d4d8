#include "goals/collectibles/collectible.h"

#include "engine/render/sprite.h"

#include "core/m.h"
#include "profile/player_profile.h"

void Collectible::Describe(engine::Fields& fields) {
    fields("collectibleName", _collectibleName);
    fields("collectibleDescription", _collectibleDescription);
    fields("price", _price);
    fields("requiredLevel", _requiredLevel);
    fields("purchaseImage", purchaseImage);
}

bool Collectible::RequiredLevelComplete() const {
    const auto record = M::PP()->GetLevelData(_requiredLevel);
    return !record || record->completed;
}

bool Collectible::IsAffordable() const { return M::PP()->GetPremiumCurrency() >= _price; }
