/*
 * Adds up the sizes of heap blocks as the sanitizer's hooks report them and keeps the highest sum.
 * The constructor zeroes both sums before it switches counting on, and the destructor switches it
 * off. The counters are globals shared by all threads, so one scope must end before the next
 * begins.
 */
#include "fuzz_support.h"

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> highest{0};

void onMalloc(const volatile void *, std::size_t size)
{
    if (!counting.load(std::memory_order_relaxed))
        return;
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = highest.load(std::memory_order_relaxed);
    while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void onFree(const volatile void *pointer)
{
    if (!counting.load(std::memory_order_relaxed) || !pointer)
        return;
    const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void *>(pointer));
    // Blocks from before the scope free bytes it never counted.
    std::size_t now = live.load(std::memory_order_relaxed);
    // The subtraction stops at zero, where the unsigned counter would wrap: freeing 100 bytes with
    // 40 live leaves 0.
    while (!live.compare_exchange_weak(now, now >= size ? now - size : 0, std::memory_order_relaxed)) {
    }
}

const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace

AllocationPeak::AllocationPeak()
{
    (void)installed;
    live = 0;
    highest = 0;
    counting = true;
}

AllocationPeak::~AllocationPeak()
{
    counting = false;
}

std::size_t AllocationPeak::peak() const
{
    return highest.load();
}
