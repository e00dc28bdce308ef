#pragma once

#include <span>

namespace tuner {

struct BlockLevel {
    double rmsDb = 0.0;  // dB below full scale: a full-scale sine reads -3
    bool clipped = false;
};

// Samples are -1 ... 1 of full scale; a sample at full scale (within the last
// step of a 16-bit card) counts as clipped.
BlockLevel MeasureLevel(std::span<const float> samples);

}  // namespace tuner
