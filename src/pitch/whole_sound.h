#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pitch/pitch_reading.h"
#include "pitch/pitch_settings.h"

namespace pitch {

// Reads every frame of `grid` in a sound of one channel, choosing the path of
// pitches over the whole sound at once: the mode with the fewest octave jumps.
// Samples outside the sound count as silence. `settings` must be usable
// (CheckSettings); its hop is ignored in favour of the grid's.
std::vector<PitchReading> ReadWholeSound(std::span<const float> samples,
                                         const PitchSettings& settings, const FrameGrid& grid);

// The samples a frame reads, from FrameLength(settings) / 2 before its centre on.
std::int64_t FrameLength(const PitchSettings& settings);

// The same reading for a sound given only as the frames of `grid`, one after
// the other, each FrameLength(settings) samples long: for a long sound read at
// a wide hop, of which only those samples need converting.
std::vector<PitchReading> ReadGatheredFrames(std::span<const float> frames,
                                             const PitchSettings& settings, const FrameGrid& grid);

}  // namespace pitch
