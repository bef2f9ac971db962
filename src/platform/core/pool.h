#pragma once
// Where objects and components live: blocks of one size are cut from shared slabs, so that the things
// made together (a scene's, a template copy's) lie together in memory and a pass over them reads it in
// order instead of hopping between objects, strings and control blocks all over the heap.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core::pool {

// Blocks of up to this many bytes come from the slabs; bigger ones from the ordinary heap.
inline constexpr std::size_t kLargest = 512;

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// The life token of an object or a component. Its count goes up when the thing holding it goes, and the
// token is then handed to the next thing made, never back to the slabs: a handle that kept the count it
// saw reads a thing as gone for good, however often the token and the memory are used again.
struct Life {
    std::uint64_t count;
    Life* next_free;
};
Life* take_life();
void end_life(Life* life) noexcept;

// For the lists that grow with each object and component.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { pool::release(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// The lists every object keeps (its children, its components), which grow as a scene is built.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace core::pool
