#pragma once

#include "engine/engine.h"

class Customer;
class Item;
class Stocker;

/// How the level's side objective changes the way to play. With no objective, or a finished one, nothing does.
struct Tactics {
    static Tactics ForCurrentObjective();

    /// The counts between which a stock has to stay.
    int FewestIn(const Stocker& stocker) const;
    int MostIn(const Stocker& stocker) const;
    bool Shuns(const Customer& customer) const;

    bool mayThrowAway = true;
    bool mayServeInParts = true;
    bool cleansAtOnce = false;
    bool restocksEagerly = false;
    bool standsStill = false;
    bool keepsMoving = false;
    bool sendsActionOperatives = false;
    /// How many of each to let gather, so as to do them in one go.
    int paymentsAtOnce = 1;
    int servicesAtOnce = 1;
    int cleaningsAtOnce = 1;
    /// What to tap before anything else, and what when there is time.
    std::vector<Handle<engine::Object>> urgentTaps;
    std::vector<Handle<engine::Object>> errands;
    Handle<Item> itemToCollect;

    std::vector<std::string> shunnedCustomers;
    /// The limits hold for these stocks, or for all when none is named.
    std::vector<std::string> limitedStocks;
    int fewestInStock = 0;
    int mostInStock = std::numeric_limits<int>::max();
};
