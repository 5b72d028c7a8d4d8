#pragma once

#include "engine/engine.h"

class Customer;

/// The level's books on customers and followers who walk out. The register opens its doors by them.
namespace Departures {

/// Lists the whole group as going to despawn, unless it is listed already.
void Begin(const Customer& customer);
/// Strikes one character off the books and destroys it.
void Finish(engine::Object* character);

}  // namespace Departures
