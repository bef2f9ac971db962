#include "platform/core/pool.h"

#include <array>
#include <memory>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace core::pool {

namespace {

constexpr std::size_t kGrain = 16;  // sizes are rounded up to this, which also keeps blocks aligned
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kFirstSlab = 32;            // blocks in a class's first slab
constexpr std::size_t kSlabBytes = 64 * 1024;     // later slabs grow up to about this

// Held for a handful of instructions, by one thread at a time in all but the rarest case (the game thread
// makes and destroys nearly every object): one atomic flag, waited on only while another thread holds it,
// costs a tenth of a mutex's lock and unlock.
class SpinLock {
public:
    void lock() noexcept {
        while (held_.test_and_set(std::memory_order_acquire)) held_.wait(true, std::memory_order_relaxed);
    }
    void unlock() noexcept {
        held_.clear(std::memory_order_release);
        held_.notify_one();
    }

private:
    std::atomic_flag held_;
};

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;  // the unused rest of the newest slab
    std::byte* end = nullptr;
    std::size_t next_count = kFirstSlab;
};

struct Slabs {
    SpinLock lock;
    std::array<SizeClass, kClasses> classes;
    std::vector<std::unique_ptr<std::byte[]>> slabs;

    void* allocate(std::size_t index) {
        const std::size_t size = (index + 1) * kGrain;
        std::lock_guard held(lock);
        SizeClass& c = classes[index];
        if (FreeBlock* b = c.free) {
            c.free = b->next;
            return b;
        }
        if (c.cursor == c.end) {
            const std::size_t count = c.next_count;
            slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(count * size));
            c.cursor = slabs.back().get();
            c.end = c.cursor + count * size;
            c.next_count = std::max(count, std::min(count * 2, kSlabBytes / size));
        }
        void* block = c.cursor;
        c.cursor += size;
        return block;
    }

    void release(void* block, std::size_t index) {
        std::lock_guard held(lock);
        SizeClass& c = classes[index];
        c.free = ::new (block) FreeBlock{c.free};
    }
};

// Never destroyed: a component may go after every static of the program.
Slabs& slabs() {
    union Forever {
        Slabs value;
        Forever() : value() {}
        ~Forever() {}
    };
    static Forever forever;
    return forever.value;
}

}  // namespace

// Under AddressSanitizer every component takes the ordinary heap, so that a use after destruction is
// still caught instead of landing in a block the slabs handed out again.
#if defined(BUS_SANITIZED)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    return slabs().allocate((size - 1) / kGrain);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) return ::operator delete(block);
    slabs().release(block, (size - 1) / kGrain);
}

}  // namespace core::pool
