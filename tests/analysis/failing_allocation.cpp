#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {
int allocationsUntilFailure = 0;
}

namespace analysis::testing {

void FailAllocationAfter(int count) {
    allocationsUntilFailure = count;
}

}  // namespace analysis::testing

// Kept in a file of its own so that no caller sees these definitions inline.
void* operator new(std::size_t size) {
    if (allocationsUntilFailure > 0 && --allocationsUntilFailure == 0) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
