#pragma once

#include <cstdint>

namespace workspace {

// The values the workspace starts from and comes back to, each written once
// here for the workspace and for quenmora-cli.

// The rate of every tone and every recording, and of the silence at start-up.
inline constexpr std::int32_t kSoundRate = 22050;
// The highest base frequency `freq` offers, a tone takes and a detection
// moves `freq` to, in Hz.
inline constexpr std::int32_t kHighestBaseFrequency = 2000;
// The upper frequency of the spectrum at start-up and after each new sound, in Hz.
inline constexpr double kFirstMaxFreq = 2000.0;
// The low cut at start-up: no peak at or below it is a fundamental, in Hz.
inline constexpr std::uint32_t kFirstCutFreq = 58;
// The threshold at start-up and for a recording; an 8-bit file takes its own.
inline constexpr double kFirstThreshold = 10.0;

}  // namespace workspace
