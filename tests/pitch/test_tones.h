#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pitch_test {

struct Partial {
    int number = 1;
    double level = 1.0;
};

// `seconds` of a tone of `hz` at `rate`, its partials at whole multiples of
// hz, peak level about 0.5.
std::vector<float> Tone(double hz, double rate, double seconds,
                        std::initializer_list<Partial> partials);
std::vector<float> Sine(double hz, double rate, double seconds);
// The first `count` partials, each at 1 / number: a band-limited sawtooth.
std::vector<float> Sawtooth(double hz, double rate, double seconds, int count = 20);
// Uniform white noise of the given RMS, the same on every run.
std::vector<float> Noise(std::size_t count, double rms, std::uint32_t seed = 1);

}  // namespace pitch_test
