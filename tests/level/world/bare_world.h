#pragma once

#include "app/register_components.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "support/runtime_test.h"

/// The game's components and the few managers that walking and props need, with no level around them.
class BareWorld : public RuntimeTest {
protected:
    BareWorld() {
        RegisterGameComponents(engine::Service<engine::Registry>());
        LoadObjects(R"({ "name": "Managers", "components": {
            "EventManager": {}, "BalanceManager": {}, "BoosterManager": {}, "OrderManager": {} } })");
    }

    template <class T>
    static Handle<T> Find(const std::string& name) {
        return engine::FindByName(name)->GetComponent<T>();
    }
};
