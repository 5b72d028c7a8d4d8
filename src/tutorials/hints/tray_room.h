#pragma once

#include <algorithm>
#include <vector>

namespace hints {

/// Whether the item in `slot` can be thrown away without costing a waiting order: counted up to and including that
/// slot, it is carried more often than the orders still want it.
template <class T>
bool IsSpareSlot(const std::vector<T>& carried, const std::vector<std::vector<T>>& wanted, size_t slot) {
    if (slot >= carried.size()) return false;
    const T& item = carried[slot];
    const auto held = std::count(carried.begin(), carried.begin() + static_cast<long>(slot) + 1, item);
    long needed = 0;
    for (const std::vector<T>& order : wanted) needed += std::count(order.begin(), order.end(), item);
    return held > needed;
}

/// The first tray slot whose item the waiting orders can do without. -1 when every carried item is wanted, so that
/// throwing any of them away would cost a guest their order.
template <class T>
int SpareSlot(const std::vector<T>& carried, const std::vector<std::vector<T>>& wanted) {
    for (size_t slot = 0; slot < carried.size(); ++slot) {
        if (IsSpareSlot(carried, wanted, slot)) return static_cast<int>(slot);
    }
    return -1;
}

}  // namespace hints
