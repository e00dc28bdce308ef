#pragma once

#include <cstdint>

#include "audio/completion_queue.h"
#include "audio/simulated_clock.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"

namespace audio {

// What a window without a sound server plays and records on: a hand-driven
// clock, the queue the devices post their completions to, and one output and
// one input device on them.
struct SimulatedSoundSystem {
    // Moves the clock on and delivers what completed meanwhile, as the
    // window's message loop would.
    void Advance(std::uint64_t ms) {
        clock.Advance(ms);
        completions.DeliverPending();
    }

    SimulatedClock clock;
    CompletionQueue completions;
    SimulatedOutputDevice output{clock, completions};
    SimulatedInputDevice input{clock, completions};
};

}  // namespace audio
