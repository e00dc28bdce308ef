/*
 * Makes sine tones as PCM bytes and measures recordings of them. ChannelSamples turns interleaved
 * bytes into numbers, FindTone locates the loud stretch in them, and its bounds can then limit
 * ZeroCrossingFrequency to the tone itself.
 */
#include "tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/sample_bytes.h"

std::vector<std::uint8_t> ToneBytes(double frequency, double seconds, int rate, int channels,
                                    double amplitude) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frames * channels * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        // The amplitude has to stay within 32767, the largest value a 16-bit sample holds.
        const auto sample = static_cast<std::int16_t>(std::lrint(amplitude * std::sin(phase)));
        for (int c = 0; c < channels; ++c) {
            testsupport::AppendSample16(bytes, sample);
        }
    }
    return bytes;
}

std::vector<double> ChannelSamples(const std::vector<std::uint8_t>& bytes, int channels,
                                   int channel) {
    std::vector<double> samples;
    const std::size_t frame = static_cast<std::size_t>(channels) * 2;
    for (std::size_t at = static_cast<std::size_t>(channel) * 2; at + 1 < bytes.size();
         at += frame) {
        // The cast restores the sign: bytes FF FF combine to 65535 and become -1. An incomplete
        // sample at the end is left out by the loop's bound.
        samples.push_back(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
    }
    return samples;
}

ToneSpan FindTone(const std::vector<double>& samples, int rate) {
    // At 22050 Hz a window is 220 samples. The rate must be at least 100 for a window to hold any
    // sample, and a remainder shorter than a window is not measured.
    const std::size_t window = static_cast<std::size_t>(rate) / 100;
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + window; ++i) {
            energy += samples[i] * samples[i];
        }
        levels.push_back(std::sqrt(energy / static_cast<double>(window)));
    }
    ToneSpan span;
    if (levels.empty()) {
        return span;
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    // In pure silence no window would count as loud, and the two searches below would return their
    // bounds the wrong way round.
    if (loudest <= 0.0) {
        return span;
    }
    auto loud = [&](double level) { return level > loudest / 4.0; };
    const auto first = std::find_if(levels.begin(), levels.end(), loud);
    // base() of the reverse search points one past the last loud window, which makes the span half
    // open. Levels 3, 10, 2, 9, 1 have a threshold of 2.5 and give windows 0 to 4, a weakest ratio
    // of 2/10 and one quiet window.
    const auto last = std::find_if(levels.rbegin(), levels.rend(), loud).base();
    span.first = static_cast<std::size_t>(first - levels.begin()) * window;
    span.last = static_cast<std::size_t>(last - levels.begin()) * window;
    // The windows at either end may hold the onset or the tail only.
    if (last - first > 2) {
        span.weakestWindowRatio = *std::min_element(first + 1, last - 1) / loudest;
    }
    std::size_t quietRun = 0;
    // This window is an iterator over levels and hides the sample count of the same name.
    for (auto window = first; window != last; ++window) {
        quietRun = loud(*window) ? 0 : quietRun + 1;
        span.longestQuietWindows = std::max(span.longestQuietWindows, quietRun);
    }
    return span;
}

double ZeroCrossingFrequency(const std::vector<double>& samples, std::size_t first,
                             std::size_t last, int rate) {
    double firstCrossing = -1.0;
    double lastCrossing = -1.0;
    int crossings = 0;
    for (std::size_t i = first + 1; i < last && i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0 && samples[i] >= 0.0) {
            // Draws a straight line between the two samples: -3 followed by 1 crosses zero 3/4 of
            // the way along. The first is below zero and the second is not, so the divisor cannot
            // be zero.
            const double at =
                static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (crossings == 0) {
                firstCrossing = at;
            }
            lastCrossing = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    // The crossings enclose one period fewer than their number: three of them spread over 100
    // samples at 22050 Hz give 2 * 22050 / 100 = 441 Hz.
    return (crossings - 1) * static_cast<double>(rate) / (lastCrossing - firstCrossing);
}
