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
// makes and destroys nearly every object). Taking it free is one compare-and-swap and giving it back one
// exchange; only a thread that found it held marks it waited for, and only then does unlock wake anyone.
class Lock {
public:
    void lock() noexcept {
        int free = kFree;
        if (state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire)) return;
        while (state_.exchange(kWaitedFor, std::memory_order_acquire) != kFree)
            state_.wait(kWaitedFor, std::memory_order_relaxed);
    }
    void unlock() noexcept {
        if (state_.exchange(kFree, std::memory_order_release) == kWaitedFor) state_.notify_one();
    }

private:
    enum : int { kFree, kHeld, kWaitedFor };
    std::atomic<int> state_{kFree};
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
    Lock lock;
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
        if (c.cursor == c.end) add_slab(c, size);
        void* block = c.cursor;
        c.cursor += size;
        return block;
    }

    // Apart, so that the common case above stays a few instructions.
    [[gnu::noinline]] void add_slab(SizeClass& c, std::size_t size) {
        const std::size_t count = c.next_count;
        slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(count * size));
        c.cursor = slabs.back().get();
        c.end = c.cursor + count * size;
        c.next_count = std::max(count, std::min(count * 2, kSlabBytes / size));
    }

    void release(void* block, std::size_t index) {
        std::lock_guard held(lock);
        SizeClass& c = classes[index];
        c.free = ::new (block) FreeBlock{c.free};
    }

    Life* take_life() {
        {
            std::lock_guard held(lock);
            if (Life* l = ended) {
                ended = l->next_free;
                return l;
            }
        }
        return ::new (allocate((sizeof(Life) - 1) / kGrain)) Life{0, nullptr};
    }

    void end_life(Life* l) {
        ++l->count;
        std::lock_guard held(lock);
        l->next_free = ended;
        ended = l;
    }

    Life* ended = nullptr;  // tokens whose holders have gone, for the next things made
};

// Never destroyed: a component may go after every static of the program. Made before any code runs, so
// asking for it costs no check that it is made.
union Forever {
    Slabs value;
    constexpr Forever() : value() {}
    ~Forever() {}
};
constinit Forever forever;

Slabs& slabs() { return forever.value; }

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

// Tokens come from the slabs even under AddressSanitizer: they are never freed, so a handle can always
// read one, and what the sanitizer is there to catch is a use of the thing itself.
Life* take_life() { return slabs().take_life(); }

void end_life(Life* life) noexcept { slabs().end_life(life); }

}  // namespace core::pool
