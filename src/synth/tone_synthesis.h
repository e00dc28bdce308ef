#pragma once

#include <cstdint>
#include <span>

#include "common/harmonic_count.h"

namespace synth {

// What a tone is made of: entry h of the tables belongs to harmonic h. Levels
// are 0 ... 100, as the mixer holds them; 0 leaves the harmonic out.
struct ToneRecipe {
    double baseFrequency;
    std::int32_t harmLimit;
    common::PerHarmonic<std::int32_t> harmAmp;
    common::PerHarmonic<double> harmPhase;
    std::int32_t fadeLen;
};

// Writes byteCount / 2 samples of 16-bit little-endian mono into out: a sum of the harmonics up to
// harmLimit, times volume, with the last fadeLen - 1 samples fading out. Whenever a sample before
// the fade would pass 28672 in magnitude, the volume drops to 0.8 of itself and the tone starts
// again. Returns the volume finally used.
//
// byteCount is limited to out.size(), and fadeLen to 1 ... samples + 1, so that the tone never
// reaches past the buffer or past its own samples. Levels above 100 could keep a volume of 1 or 2
// clipping for ever, since 0.8 of it rounds back to itself; the mixer never hands such levels over.
std::int32_t SynthesizeTone(std::span<std::uint8_t> out, std::int32_t byteCount,
                            std::int32_t sampleRate, const ToneRecipe& recipe, std::int32_t volume);

}  // namespace synth
