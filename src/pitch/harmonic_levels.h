#pragma once

#include <cstdint>
#include <span>

#include "common/harmonic_count.h"

namespace pitch {

// The levels of harmonics 1 ... 20 of a frame with fundamental `hz`, each the
// largest magnitude of the frame's spectrum near k·hz, 0 ... 100 against the
// strongest of them. The frame is centred on sample `centre` of `samples`.
common::PerHarmonic<double> HarmonicLevels(std::span<const float> samples, std::int64_t centre,
                                           double hz, double sampleRate);

}  // namespace pitch
