#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frames::testing {

// A sound made in the test, with what the analysis needs to know of it.
struct GeneratedSound {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int channels = 1;
    int bits = 16;
    std::int32_t rate = 22050;
    double threshold = 10.0;  // as the workspace sets it for a file of this depth
};

// Tones, chords, sweeps, square waves, noise, clicks, DC, dither, near-silence
// and silence, at 8000, 22050, 44100 and 48000 Hz, 16- and 8-bit, mono and
// stereo, each `sampleFrames` long.
std::vector<GeneratedSound> GeneratedSounds(std::int32_t sampleFrames);

}  // namespace frames::testing
