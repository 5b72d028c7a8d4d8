#pragma once

#include "economy/purchase_manager.h"

/// An offer of the shop, made from a row of the purchases table.
struct BundleData {
    std::string Name;
    std::string Tag;
    std::string CurrencyCode;
    float Price = 0;
    std::string PriceString;
    RewardContent Content;
    std::string Id;
    int Priority = 0;
};

/// An offer whose content is boosters.
struct BoosterBundleData : BundleData {};
