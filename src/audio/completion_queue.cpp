#include "audio/completion_queue.h"

#include <utility>

namespace audio {

void CompletionQueue::Post(std::uint64_t completedAtMs, std::function<void()> delivery) {
    pending_.emplace(completedAtMs, std::move(delivery));
}

bool CompletionQueue::DeliverNext() {
    if (pending_.empty()) {
        return false;
    }
    // Taken out before it runs, so that the handler may post or deliver in turn.
    auto delivery = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    delivery();
    return true;
}

std::size_t CompletionQueue::DeliverPending() {
    std::size_t delivered = 0;
    while (DeliverNext()) {
        ++delivered;
    }
    return delivered;
}

}  // namespace audio
