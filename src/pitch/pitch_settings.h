#pragma once

#include <cstdint>

namespace pitch {

// The widest range the detector searches.
inline constexpr double kLowestHz = 40.0;
inline constexpr double kHighestHz = 2500.0;

// What the detector needs to know of a sound and how often to read it.
struct PitchSettings {
    double sampleRate = 44100.0;
    // The search range; narrowed to kLowestHz ... kHighestHz and to what the
    // sample rate can carry.
    double lowestHz = kLowestHz;
    double highestHz = kHighestHz;
    // Samples between the centres of two frames read one after the other.
    std::int64_t hop = 256;
};

// The frames a whole-sound reading visits: `count` frames, the first centred
// on sample `firstCentre`, each next one `hop` samples later.
struct FrameGrid {
    std::int64_t firstCentre = 0;
    std::int64_t hop = 256;
    std::int64_t count = 0;
};

// Frames centred on 0, hop, 2 hop, ... over `sampleCount` samples.
FrameGrid GridOver(std::int64_t sampleCount, std::int64_t hop);

// Why settings cannot be used, or Usable.
enum class SettingsFault {
    Usable,
    SampleRate,  // not a finite rate of at least 1000 Hz
    Range,       // lowest not below highest after narrowing
    Hop,         // not a positive number of samples
};

SettingsFault CheckSettings(const PitchSettings& settings);

}  // namespace pitch
