/*
 * Keeps the level's list of leaving characters and has the register check its state when that list
 * changes. A group is entered as a whole but struck off one character at a time.
 */
#include "level/world/customers/departures.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/stations/checkout_register.h"

namespace {

void TellRegister() {
    if (const auto checkoutRegister = M::LM()->CheckoutRegister()) checkoutRegister->CheckForDespawnStateChange();
}

}  // namespace

void Departures::Begin(const Customer& customer) {
    auto& leaving = M::LM()->customersGoingToDespawn;
    if (engine::Contains(leaving, customer.GetObject())) return;

    leaving.push_back(customer.GetObject());
    for (const auto& follower : customer.followers) {
        if (follower) leaving.push_back(follower->GetObject());
    }
    // Told once, after the whole group is listed.
    TellRegister();
}

void Departures::Finish(engine::Object* character) {
    if (engine::RemoveFirst(M::LM()->customersGoingToDespawn, character)) TellRegister();
    // The name is read from the character, so destroying it has to come last.
    M::LM()->spawnedActors.erase(character->Name());
    engine::Destroy(character);
}
