#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace audio {

// Stands in for the window's message queue: the simulated devices post their
// completions here, stamped with the moment the block completed, and nothing
// reaches a listener until the test or harness asks for it. Completions come
// out in order of their stamps, and in posting order for equal stamps, so two
// devices sharing one queue interleave the way a real message queue would.
class CompletionQueue {
  public:
    void Post(std::uint64_t completedAtMs, std::function<void()> delivery);

    // Delivers the earliest completion; false when there was none.
    bool DeliverNext();
    // Delivers until the queue is empty, including completions posted by the
    // handlers on the way (a reset inside a handler, say); returns how many.
    std::size_t DeliverPending();

    std::size_t PendingCount() const { return pending_.size(); }

  private:
    std::multimap<std::uint64_t, std::function<void()>> pending_;
};

}  // namespace audio
