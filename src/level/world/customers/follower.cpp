/*
 * Ends a follower through the same departure books as its customer.
 */
#include "level/world/customers/follower.h"

#include "level/world/customers/departures.h"

void Follower::Despawn() { Departures::Finish(GetObject()); }
