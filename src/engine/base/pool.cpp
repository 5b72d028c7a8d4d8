#include "engine/base/pool.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine::Pool {
namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kLargest = 1024;
constexpr size_t kBlockBytes = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassToHeap = false;
#elif defined(__has_feature)
constexpr bool kPassToHeap = __has_feature(address_sanitizer);
#else
constexpr bool kPassToHeap = false;
#endif

struct FreeSlot {
    FreeSlot* next;
};

/// Slots of one size. Freed slots are handed out again first, the latest first, since they are likely still cached.
struct SizeClass {
    FreeSlot* freed = nullptr;
    char* unused = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kLargest / kGrain> classes;
    // Never given back: what a scene once needed, the next one is likely to need again.
    std::vector<std::unique_ptr<char[]>> blocks;
};

Pools& ThePools() {
    // Left alive to the very end, since static objects may still free components while the program ends.
    static Pools* const pools = new Pools;
    return *pools;
}

bool IsPooled(size_t bytes) { return !kPassToHeap && bytes > 0 && bytes <= kLargest; }

}  // namespace

void* Allocate(size_t bytes) {
    if (!IsPooled(bytes)) return ::operator new(bytes);
    const size_t slot = (bytes + kGrain - 1) / kGrain * kGrain;
    Pools& pools = ThePools();
    SizeClass& size = pools.classes[slot / kGrain - 1];
    if (FreeSlot* reused = size.freed) {
        size.freed = reused->next;
        return reused;
    }
    if (size.end - size.unused < std::ptrdiff_t(slot)) {
        pools.blocks.emplace_back(new char[kBlockBytes]);
        size.unused = pools.blocks.back().get();
        size.end = size.unused + kBlockBytes;
    }
    return std::exchange(size.unused, size.unused + slot);
}

void Free(void* memory, size_t bytes) noexcept {
    if (!memory) return;
    if (!IsPooled(bytes)) return ::operator delete(memory);
    SizeClass& size = ThePools().classes[(bytes + kGrain - 1) / kGrain - 1];
    size.freed = new (memory) FreeSlot{size.freed};
}

}  // namespace engine::Pool
