#pragma once
// Where components live: objects of one size are cut from shared slabs, so that the components made
// together (a scene's, a template copy's) lie together in memory and a pass over them reads it in
// order instead of hopping between objects, strings and control blocks all over the heap.

#include <cstddef>

namespace core::pool {

// Blocks of up to this many bytes come from the slabs; bigger ones from the ordinary heap.
inline constexpr std::size_t kLargest = 512;

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

}  // namespace core::pool
