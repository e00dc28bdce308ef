#pragma once

namespace analysis::testing {

// Makes the count-th allocation from now on throw std::bad_alloc, to reach the
// out-of-memory paths without exhausting the machine; later allocations succeed
// again. The test program's global operator new honours it.
void FailAllocationAfter(int count);

}  // namespace analysis::testing
