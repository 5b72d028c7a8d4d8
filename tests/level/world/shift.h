#pragma once

#include <gmock/gmock.h>

#include "core/event_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "level/flow/level_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target_occupiable.h"
#include "level/world/stations/service_point.h"
#include "support/game/game.h"

/// The real game playing a script of the test's own in the sampler location, with Odile and a tray of three.
class Shift : public testing::Test {
protected:
    /// Without the shipped tutorials, which would stop the sampler's time; a test may still set its own.
    Shift();

    /// Each row is "event,delay,actor,place,arg". `overrides` change the sampler as a scene would.
    void Open(const std::vector<std::string>& rows, const std::string& overrides = "{}");

    template <class T>
    static Handle<T> Find(const std::string& name) {
        return Harness::Find<T>(name);
    }

    /// Adds a visit to Odile's schedule.
    void Send(const std::string& station);
    /// Sends her to each station and waits until she is through.
    void Visit(const std::vector<std::string>& stations);
    void RunUntilIdle();
    Handle<Customer> RunUntilOrdering(const std::string& spot);
    void RunUntilStep(const Handle<Customer>& customer, Customer::Action step);
    /// What she carries, then her ghost items in brackets: "Tea (Tart)".
    std::string Tray() const;

    Game game;
    Handle<Operative> odile;
    std::vector<BonusType> bonuses;
};
