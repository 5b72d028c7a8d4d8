#include "engine/scene/handle.h"

#include <deque>
#include <vector>

namespace engine {
namespace {

/// Each living Tracked has a cell, and its death counts the cell up. Cells are reused but never freed, so that a
/// handle can always look at its own.
struct Cells {
    std::deque<uint32_t> all;
    std::vector<uint32_t*> vacant;
};

Cells& TheCells() {
    static Cells* const cells = new Cells();
    return *cells;
}

}  // namespace

Tracked::Tracked() {
    Cells& cells = TheCells();
    if (cells.vacant.empty()) cells.vacant.push_back(&cells.all.emplace_back(0));
    _life._cell = cells.vacant.back();
    _life._generation = *_life._cell;
    cells.vacant.pop_back();
}

Tracked::~Tracked() {
    ++*_life._cell;
    TheCells().vacant.push_back(_life._cell);
}

void ThrowMissingReference() { throw MissingReference(); }

}  // namespace engine
