#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace pitch {

// The detector's reading of one frame.
struct PitchReading {
    // The sample the frame is centred on, counted from the start of the sound.
    std::int64_t centre = 0;
    // The fundamental in Hz, NaN when the frame is unvoiced.
    double hz = std::numeric_limits<double>::quiet_NaN();
    // How sure the detector is that the frame has a pitch at all: 0 ... 1.
    double confidence = 0.0;

    bool Voiced() const { return !std::isnan(hz); }
};

}  // namespace pitch
