#pragma once

#include <cstdint>
#include <utility>

/// The game's one random source. Tests seed it.
namespace engine::Random {

void Seed(uint64_t seed);
/// From 0 to 1, both included.
float Value();
/// Both ends included.
float Range(float min, float max);
/// `max` is excluded; an empty range gives `min`.
int Range(int min, int max);

template <class List>
void Shuffle(List& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
}

}  // namespace engine::Random
