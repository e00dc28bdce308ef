#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace workspace {

// What the workspace announces to those who show or compute from what it holds.
enum class Notice {
    SoundChanged,           // another sound, or the same block with other valid bytes or format
    SoundAboutToBeWritten,  // the bytes of a block are about to change in place
    SettingsChanged,        // an analysis setting in force changed
    FrameShown,             // a frame was shown: the play scroll bar may stand elsewhere
};

// The observers of the workspace, told in the order they subscribed. An
// observer is called on the thread that changed the workspace, in the middle
// of the handler that changed it: it notes what happened and reads the
// workspace later, and neither subscribes nor unsubscribes while it is told.
class NoticeList {
  public:
    using Observer = std::function<void(Notice)>;
    using Subscription = std::uint64_t;

    Subscription Subscribe(Observer observer) {
        observers_.emplace_back(++lastSubscription_, std::move(observer));
        return lastSubscription_;
    }
    void Unsubscribe(Subscription subscription) {
        std::erase_if(observers_,
                      [subscription](const auto& entry) { return entry.first == subscription; });
    }
    void Announce(Notice notice) const {
        for (const auto& [subscription, observer] : observers_) {
            observer(notice);
        }
    }

  private:
    std::vector<std::pair<Subscription, Observer>> observers_;
    Subscription lastSubscription_ = 0;
};

}  // namespace workspace
