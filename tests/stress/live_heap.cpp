// Replaces the global operator new and delete of this test program. The
// array, sized and nothrow forms of the standard library end up here too.

#include "live_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::size_t> largest{0};

}  // namespace

namespace live_heap {

std::int64_t LiveBytes() {
    return liveBytes.load();
}
std::size_t LargestAllocation() {
    return largest.load();
}
void ResetLargest() {
    largest.store(0);
}

}  // namespace live_heap

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    liveBytes += static_cast<std::int64_t>(::malloc_usable_size(block));
    std::size_t seen = largest.load();
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) {
        liveBytes -= static_cast<std::int64_t>(::malloc_usable_size(block));
        std::free(block);
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
