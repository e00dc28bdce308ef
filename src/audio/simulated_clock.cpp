#include "audio/simulated_clock.h"

#include <algorithm>

namespace audio {

void SimulatedClock::advance(std::uint64_t ms) {
    nowMs_ += ms;
    for (ClockObserver* observer : observers_) {
        observer->clockAdvanced(nowMs_);
    }
}

void SimulatedClock::addObserver(ClockObserver& observer) {
    observers_.push_back(&observer);
}

void SimulatedClock::removeObserver(ClockObserver& observer) {
    std::erase(observers_, &observer);
}

}  // namespace audio
