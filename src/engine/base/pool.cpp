#include "engine/base/pool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace engine::Pool {
namespace {

constexpr size_t kGrain = alignof(std::max_align_t);
constexpr size_t kLargest = 1024;
constexpr size_t kBlockBytes = 64 * 1024;
constexpr size_t kChunkBytes = 2 * 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassToHeap = true;
#elif defined(__has_feature)
constexpr bool kPassToHeap = __has_feature(address_sanitizer);
#else
constexpr bool kPassToHeap = false;
#endif

struct FreeSlot {
    FreeSlot* next;
};

/// Slots of one size. Freed slots are handed out again first, the latest first, since they are likely still cached.
/// But once many have been freed, as when a scene goes, they are put in the order of their addresses: what is then
/// made one after another, and is mostly visited in that order, lies one after another again.
struct SizeClass {
    FreeSlot* freed = nullptr;
    size_t freedCount = 0;
    size_t unsortedCount = 0;
    char* unused = nullptr;
    char* end = nullptr;

    void SortFreed() {
        std::vector<FreeSlot*> slots;
        slots.reserve(freedCount);
        for (FreeSlot* slot = freed; slot; slot = slot->next) slots.push_back(slot);
        std::sort(slots.begin(), slots.end(), std::greater());
        freed = nullptr;
        for (FreeSlot* slot : slots) freed = new (slot) FreeSlot{freed};
        unsortedCount = 0;
    }
};

/// Sorting costs a logarithm for each slot freed since the last time.
constexpr size_t kSortAfter = 64;

struct Pools {
    std::array<SizeClass, kLargest / kGrain> classes;
    // Blocks are cut from chunks of one huge page each, where the system offers them, since a frame that visits
    // thousands of objects in the order of drawing would otherwise miss the address cache at nearly every one. Never
    // given back: what a scene once needed, the next one is likely to need again.
    char* chunkLeft = nullptr;
    char* chunkEnd = nullptr;
};

char* NewBlock(Pools& pools) {
    if (pools.chunkEnd - pools.chunkLeft < std::ptrdiff_t(kBlockBytes)) {
        void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!chunk) throw std::bad_alloc();
        madvise(chunk, kChunkBytes, MADV_HUGEPAGE);  // only a wish, and harmless where it is not granted
        pools.chunkLeft = static_cast<char*>(chunk);
        pools.chunkEnd = pools.chunkLeft + kChunkBytes;
    }
    return std::exchange(pools.chunkLeft, pools.chunkLeft + kBlockBytes);
}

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
    if (size.unsortedCount >= std::max(kSortAfter, size.freedCount / 2)) size.SortFreed();
    if (FreeSlot* reused = size.freed) {
        size.freed = reused->next;
        --size.freedCount;
        size.unsortedCount = std::min(size.unsortedCount, size.freedCount);
        return reused;
    }
    if (size.end - size.unused < std::ptrdiff_t(slot)) {
        size.unused = NewBlock(pools);
        size.end = size.unused + kBlockBytes;
    }
    return std::exchange(size.unused, size.unused + slot);
}

void Free(void* memory, size_t bytes) noexcept {
    if (!memory) return;
    if (!IsPooled(bytes)) return ::operator delete(memory);
    SizeClass& size = ThePools().classes[(bytes + kGrain - 1) / kGrain - 1];
    size.freed = new (memory) FreeSlot{size.freed};
    ++size.freedCount;
    ++size.unsortedCount;
}

}  // namespace engine::Pool
