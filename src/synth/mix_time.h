#pragma once

#include <cstdint>
#include <string>

namespace synth {

// Tone length in seconds for a position (tenths of a second) of the tone length slider.
double MixSeconds(std::int32_t mixPosition);

// Caption of the tone length: the seconds as the shortest decimal text of at most 15
// significant digits ("0.1" ... "0.9", "1", "1.1" ... "3").
std::string MixTimeCaption(std::int32_t mixPosition);

// Bytes of a tone of that length in 16-bit mono at 22050 Hz.
std::int32_t MixBufferBytes(std::int32_t mixPosition);

// Length of the fade-out in samples: 0.05 s worth of samples at the rate of the current sound,
// scaled down in proportion for tones of 0.5 s and shorter.
std::int32_t FadeLength(std::int32_t rate, std::int32_t mixPosition);

}  // namespace synth
