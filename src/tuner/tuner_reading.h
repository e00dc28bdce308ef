#pragma once

#include <cmath>

namespace tuner {

// Below any level a sound card delivers; digital silence reads as this.
inline constexpr double kSilenceDb = -120.0;

// One reading of the tuner: what the pitch detector made of the sound up to
// `timeS` (stream time, from the first sample), and how loud that block was.
struct TunerReading {
    double timeS = 0.0;
    double hz = NAN;              // NaN when unvoiced
    double confidence = 0.0;      // 0 ... 1
    double levelDb = kSilenceDb;  // RMS of the block, dB below full scale
    bool clipped = false;         // a sample of the block at full scale

    bool Voiced() const { return std::isfinite(hz); }
};

}  // namespace tuner
