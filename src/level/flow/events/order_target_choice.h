#pragma once

#include "engine/engine.h"

class Customer;
class OrderTarget;

/// Whether a script may name this in place of one order target, as "TABLE".
bool IsOrderTargetCategory(std::string_view name);
/// The active order targets of a script's category, such as "TABLE", in the order in which they are tried.
std::vector<Handle<OrderTarget>> GetTargetsInCategory(const std::string& category);

/// The target of the category that suits a group best, or none. `customer` is null while it has yet to be spawned.
Handle<OrderTarget> ChooseOrderTarget(const std::string& category, int groupSize, const Customer* customer);
