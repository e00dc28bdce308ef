/*
 * Synthesises the tones and noise that the pitch tests read, as float samples computed from their
 * index or from a seed, so that a test hears the same input each time. Sine is a Tone of one
 * partial, while Sawtooth sums its own partials at a fixed scale.
 */
#include "pitch/test_tones.h"

#include <cmath>
#include <numbers>
#include <random>

namespace pitch_test {

std::vector<float> Tone(double hz, double rate, double seconds,
                        std::initializer_list<Partial> partials) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    // Dividing by the sum of the levels keeps the peak within 0.5 however the phases meet. The
    // levels must not add up to 0.
    double total = 0.0;
    for (const Partial& partial : partials) {
        total += partial.level;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0.0;
        for (const Partial& partial : partials) {
            // A partial at or above half the rate would fold back to a false lower frequency, so
            // it is left out, though it still counts in total.
            if (partial.number * hz < rate / 2) {
                value += partial.level * std::sin(2.0 * std::numbers::pi * partial.number * hz * t);
            }
        }
        samples[i] = static_cast<float>(0.5 * value / total);
    }
    return samples;
}

std::vector<float> Sine(double hz, double rate, double seconds) {
    return Tone(hz, rate, seconds, {{1, 1.0}});
}

std::vector<float> Sawtooth(double hz, double rate, double seconds, int count) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0.0;
        for (int k = 1; k <= count && k * hz < rate / 2; ++k) {
            value += std::sin(2.0 * std::numbers::pi * k * hz * t) / k;
        }
        // The sum of sin(kx) / k peaks below 1.86, so the factor 0.3 keeps the samples within
        // about 0.56.
        samples[i] = static_cast<float>(0.3 * value);
    }
    return samples;
}

std::vector<float> Noise(std::size_t count, double rms, std::uint32_t seed) {
    std::mt19937 generator(seed);
    // A uniform variable on [-a, a] has RMS a / √3.
    std::uniform_real_distribution<double> uniform(-rms * std::sqrt(3.0), rms * std::sqrt(3.0));
    std::vector<float> samples(count);
    for (float& sample : samples) {
        sample = static_cast<float>(uniform(generator));
    }
    return samples;
}

}  // namespace pitch_test
