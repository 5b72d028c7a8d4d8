#pragma once

#include <cstddef>
#include <new>

namespace engine {

/// Memory for the many small things of a scene. Each size is carved out of large blocks and kept for reuse, so that
/// objects and components lie close together even in a heap that a long game has broken up; a frame that walks
/// thousands of them then touches few pages. Only the main thread makes and frees these. Under AddressSanitizer it
/// passes everything to the heap, so that a use after freeing is still caught.
namespace Pool {
void* Allocate(size_t bytes);
void Free(void* memory, size_t bytes) noexcept;
}  // namespace Pool

/// A base that puts its subclasses in the pool.
class Pooled {
public:
    static void* operator new(size_t bytes) { return Pool::Allocate(bytes); }
    static void operator delete(void* memory, size_t bytes) noexcept { Pool::Free(memory, bytes); }
    // Over-aligned types are rare; they go to the heap.
    static void* operator new(size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* memory, size_t, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }
};

}  // namespace engine
