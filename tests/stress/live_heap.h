#pragma once

#include <cstddef>
#include <cstdint>

// Counts what operator new hands out in this test program, so that a test can
// see whether long work keeps its memory constant.
namespace live_heap {

// Bytes allocated by operator new and not yet deleted.
std::int64_t LiveBytes();
// The largest single allocation since the last ResetLargest().
std::size_t LargestAllocation();
void ResetLargest();

}  // namespace live_heap
