#pragma once

#include <functional>

#include "support/game/player/supply.h"
#include "support/game/player/tactics.h"

class Customer;
class Operative;
class OrderTarget;
class Stocker;

/// Looks at a level's gameplay as it stands and lists what is worth a tap. An operative gets a job only when it has
/// finished the last, so the list never rests on a guess about what is going to happen.
class Planner {
public:
    using Objects = std::vector<Handle<engine::Object>>;

    /// Whether the player has seen that a stand wants refilling; empty for one who sees it at once.
    using StockWatch = std::function<bool(const Stocker&)>;
    /// Whether the player would send a helper to this guest; empty for one who would send it to anybody.
    using CheerWatch = std::function<bool(const Customer&)>;

    /// `delivering`: the last tap served somebody, so whoever else can be served comes before more fetching.
    explicit Planner(bool delivering, StockWatch seesLowStock = {}, CheerWatch wouldCheer = {});

    /// The most pressing first.
    const Objects& Taps() const { return _taps; }

private:
    using Items = std::vector<Handle<Item>>;

    /// A spot that waits for a visit: to be served, or to be cleaned with something.
    struct Want {
        bool IsReady() const { return missing.empty(); }
        int TraySlots() const;

        Handle<OrderTarget> spot;
        /// Seconds until its customer walks out.
        float patience = 0;
        /// What it needs, split into what is on the tray for it and what is not.
        Items carried;
        Items missing;
        bool needsVisit = true;
    };

    // Taking stock (planner_orders.cpp, as are the orders)
    void ReadWants();
    void ShareOutTray();
    /// The wants that fit on the tray together.
    std::span<const Want> Round() const;
    bool TrayHasRoom() const;
    bool CanWaitForMore(int gathered, int wanted) const;

    // Orders
    void FinishCompound();
    void StartCookers();
    void Deliver();
    void Fetch(std::span<const Want> wants);
    void MakeRoom();

    // The rest of the house
    void SpotCritter();
    void SaveCookingItems();
    void TakePayments(float belowPatience);
    void AnswerTerminals();
    void OpenSpots();
    void Clean();
    void MindStocks(bool atLeisure);
    void SendActionOperatives();
    void RunErrands();
    void PassTheTime();

    void Add(engine::Object* object);
    void Add(const Supply::Step& step);

    const Tactics _tactics = Tactics::ForCurrentObjective();
    const Supply _supply{_tactics};
    StockWatch _seesLowStock;
    CheerWatch _wouldCheer;
    Handle<Operative> _carrier;
    std::vector<Want> _wants;
    /// On the tray, and asked for by nobody.
    Items _spare;
    /// That of the customer who has least.
    float _patience;
    Objects _taps;
};

/// Seconds until the customer walks out, were nothing done.
float PatienceOf(const Customer& customer);
