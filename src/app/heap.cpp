#include "app/heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__) && !defined(BUS_SANITIZED)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace app {

#if defined(__GLIBC__) && !defined(BUS_SANITIZED)

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

std::uintptr_t heap_end() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
// The heap's free top runs from here to its end.
std::uintptr_t heap_top() { return heap_end() - mallinfo2().keepcost; }

}  // namespace

void prepare_headless_heap() {
    constexpr int kRoom = 8 << 20;  // level 1 touches some 3 MB
    // Whenever the heap grows it takes the room again; blocks up to its size come from the heap rather
    // than from a mapping each; the worker threads take theirs from it too instead of an arena apiece.
    mallopt(M_TOP_PAD, kRoom);
    mallopt(M_MMAP_THRESHOLD, kRoom);
    mallopt(M_ARENA_MAX, 1);
    // A block bigger than the free top makes the heap grow by the room; given back, it is the top again.
    const std::uintptr_t old_end = heap_end();
    std::free(std::malloc(mallinfo2().keepcost + 1));
    // A 2 MB page is given only where nothing of its range has been touched yet: from the first
    // boundary past the old end (the heap's bookkeeping wrote just past it).
    const std::uintptr_t first = (old_end + kHugePage) & ~(kHugePage - 1);
    const std::uintptr_t last = heap_end() & ~(kHugePage - 1);
    if (first >= last) return;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // A block held for the whole run fills the small pages below the boundary, so that the game's
    // blocks start on it; of the block only pages touched before are ever touched.
    void* gap = std::malloc(first - heap_top() - sizeof(std::size_t));
    (void)gap;
}

#else

void prepare_headless_heap() {}

#endif

}  // namespace app
