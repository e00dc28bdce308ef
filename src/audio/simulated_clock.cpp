/*
 * Moves the time on first, then tells the observers in the order they were added; none may be
 * added or removed during that loop.
 */
#include "audio/simulated_clock.h"

#include <algorithm>

namespace audio {

void SimulatedClock::Advance(std::uint64_t ms) {
    nowMs_ += ms;
    for (ClockObserver* observer : observers_) {
        observer->ClockAdvanced(nowMs_);
    }
}

void SimulatedClock::AddObserver(ClockObserver& observer) {
    observers_.push_back(&observer);
}

void SimulatedClock::RemoveObserver(ClockObserver& observer) {
    std::erase(observers_, &observer);
}

}  // namespace audio
