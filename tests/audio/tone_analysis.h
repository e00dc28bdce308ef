#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Sine tones to play and the measurements that tell whether a recording holds
// them: frequency and relative level only, never absolute loudness, since the
// sound server may scale what passes through it.

// 16-bit little-endian PCM, the same tone on every channel.
std::vector<std::uint8_t> ToneBytes(double frequency, double seconds, int rate, int channels,
                                    double amplitude = 12000.0);

// One channel of 16-bit little-endian interleaved PCM.
std::vector<double> ChannelSamples(const std::vector<std::uint8_t>& bytes, int channels,
                                   int channel = 0);

// The stretch [first, last) of 10 ms windows louder than a quarter of the
// loudest window.
struct ToneSpan {
    std::size_t first = 0;
    std::size_t last = 0;
    // The quietest window inside the stretch (its two end windows left out)
    // against the loudest: a dropout in the middle of the tone shows as a low value.
    double weakestWindowRatio = 0.0;
    // The longest run of quiet windows inside the stretch: a hole in the tone.
    std::size_t longestQuietWindows = 0;
    std::size_t Length() const { return last - first; }
};
ToneSpan FindTone(const std::vector<double>& samples, int rate);

// Frequency from the rising zero crossings between first and last, with the
// crossings placed by linear interpolation.
double ZeroCrossingFrequency(const std::vector<double>& samples, std::size_t first,
                             std::size_t last, int rate);
