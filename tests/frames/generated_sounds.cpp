/*
 * Synthesises a fixed list of test sounds as PCM bytes. Each signal is a closure over time and
 * sample index that keeps no state; `Make` evaluates one per channel for each frame, then rounds,
 * clamps and interleaves the results. Nothing is drawn from a random source, so the same length
 * gives the same sounds on every run. Tests look some of them up by name, so renaming one breaks
 * those lookups.
 */
#include "generated_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "common/rounding.h"
#include "support/sample_bytes.h"

namespace frames::testing {

namespace {

// A sample of a signal, in units of a 16-bit sample, at time t seconds.
using Signal = std::function<double(double t, std::int32_t i)>;

Signal Sine(double amplitude, double frequency) {
    return [=](double t, std::int32_t) {
        return amplitude * std::sin(2.0 * std::numbers::pi * frequency * t);
    };
}

// The parts are captured by value and outlive the call. The sum is not limited here; `Make` clamps
// it.
Signal Sum(std::vector<Signal> parts) {
    return [=](double t, std::int32_t i) {
        double value = 0.0;
        for (const Signal& part : parts) {
            value += part(t, i);
        }
        return value;
    };
}

// Up from `from` to `to` Hz over `seconds`, with the phase that frequency gives.
Signal Sweep(double amplitude, double from, double to, double seconds) {
    return [=](double t, std::int32_t) {
        // The phase is the integral of a frequency rising linearly, from + (to - from) * t /
        // seconds; multiplying that frequency by t directly would make the pitch rise twice as
        // fast.
        const double phase =
            2.0 * std::numbers::pi * (from * t + (to - from) * t * t / (2 * seconds));
        return amplitude * std::sin(phase);
    };
}

Signal Square(double amplitude, double frequency) {
    return [=](double t, std::int32_t) {
        // A sine of exactly 0, as at t = 0, counts as the high half, so no sample falls between
        // the two levels.
        return std::sin(2.0 * std::numbers::pi * frequency * t) >= 0 ? amplitude : -amplitude;
    };
}

// Uniform noise from a fixed linear congruential sequence, so every run sees
// the same sound.
Signal Noise(double amplitude, std::uint32_t seed) {
    return [=](double, std::int32_t i) {
        // The value follows from the seed and the index alone, so samples may be asked for in any
        // order. The unsigned products wrap on purpose.
        std::uint32_t x = seed ^ (static_cast<std::uint32_t>(i) * 2654435761U);
        x ^= x >> 15;
        x *= 2246822519U;
        x ^= x >> 13;
        // Maps the full 32-bit range onto -amplitude to +amplitude: 0 gives the lower end,
        // 4294967295 the upper.
        return amplitude * (static_cast<double>(x) / 4294967295.0 * 2.0 - 1.0);
    };
}

Signal Clicks(double amplitude, std::int32_t every) {
    // One sample in each period is set, a third of the way in: with 701, samples 233, 934 and so
    // on. `every` must not be 0.
    return [=](double, std::int32_t i) { return i % every == every / 3 ? amplitude : 0.0; };
}

Signal Constant(double value) {
    return [=](double, std::int32_t) { return value; };
}

GeneratedSound Make(const std::string& name, std::int32_t frames, std::int32_t rate, int bits,
                    const std::vector<Signal>& channels) {
    // The detection threshold goes with the sample width: 10.0 for 16 bits, 0.1 for 8.
    GeneratedSound sound{name, {},   static_cast<int>(channels.size()),
                         bits, rate, bits == 16 ? 10.0 : 0.1};
    for (std::int32_t i = 0; i < frames; ++i) {
        for (const Signal& channel : channels) {
            // Time comes from the index and the rate, so a frequency in Hz stays the same pitch at
            // every rate.
            const double value = channel(static_cast<double>(i) / rate, i);
            if (bits == 16) {
                // Clamped before the narrowing, so a peak of 40000 becomes 32767 and does not wrap
                // to a negative value.
                const auto sample = static_cast<std::int16_t>(
                    std::clamp<std::int64_t>(common::RoundEven(value), -32768, 32767));
                testsupport::AppendSample16(sound.bytes, sample);
            } else {
                // 8-bit samples are unsigned around 128: a value of 20000 gives 78.125, rounded to
                // 78 and stored as 206.
                const auto sample =
                    std::clamp<std::int64_t>(common::RoundEven(value / 256.0), -128, 127);
                sound.bytes.push_back(static_cast<std::uint8_t>(sample + 128));
            }
        }
    }
    return sound;
}

}  // namespace

std::vector<GeneratedSound> GeneratedSounds(std::int32_t frames) {
    // The sweep's duration is taken at 22050 Hz, while every sound has the same number of frames.
    // At 48000 Hz the sound is shorter and the sweep has reached only about 1421 Hz when it ends.
    const double seconds = static_cast<double>(frames) / 22050;
    std::vector<GeneratedSound> sounds;
    for (const std::int32_t rate : {8000, 22050, 44100, 48000}) {
        const std::string at = "_" + std::to_string(rate);
        sounds.push_back(Make("tone" + at, frames, rate, 16, {Sine(10000, 440)}));
        sounds.push_back(Make("chord" + at, frames, rate, 16,
                              {Sum({Sine(9000, 196), Sine(6000, 247), Sine(4000, 294)})}));
        sounds.push_back(Make("sweep" + at, frames, rate, 16, {Sweep(8000, 80, 3000, seconds)}));
        sounds.push_back(Make("square" + at, frames, rate, 16, {Square(12000, 150)}));
        sounds.push_back(Make("noise" + at, frames, rate, 16, {Noise(30000, 7)}));
        sounds.push_back(Make("clicks" + at, frames, rate, 16, {Clicks(30000, 701)}));
    }
    sounds.push_back(Make("quiet_tone", frames, 22050, 16, {Sine(30, 523)}));
    // 33 / 32768 is about -60 dB of full scale.
    sounds.push_back(Make("tone_at_minus_60_db", frames, 22050, 16, {Sine(33, 330)}));
    // With an amplitude of 1.4 the rounded samples are only -1, 0 and 1.
    sounds.push_back(Make("dither", frames, 22050, 16, {Noise(1.4, 3)}));
    // `CaptureFloor` takes its floor from this one and reads it as 16-bit mono, so it must stay in
    // that format.
    sounds.push_back(Make("quiet_noise", frames, 22050, 16, {Noise(300, 13)}));
    sounds.push_back(Make("dc", frames, 22050, 16, {Constant(5000)}));
    sounds.push_back(Make("silence", frames, 22050, 16, {Constant(0)}));
    sounds.push_back(Make("tone_8bit", frames, 22050, 8, {Sine(20000, 660)}));
    sounds.push_back(Make("noise_8bit", frames, 22050, 8, {Noise(25000, 11)}));
    sounds.push_back(Make("clicks_8bit", frames, 11025, 8, {Clicks(30000, 313)}));
    // The channels differ, so a reading from the wrong one is a different sound.
    sounds.push_back(Make("stereo", frames, 44100, 16,
                          {Sine(9000, 300), Sum({Sine(7000, 500), Noise(300, 5)})}));
    sounds.push_back(
        Make("stereo_clicks", frames, 22050, 16, {Sine(9000, 300), Clicks(25000, 517)}));
    return sounds;
}

}  // namespace frames::testing
