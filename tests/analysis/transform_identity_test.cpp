// The transform reads its cosines and sines from tables. This checks, bit for
// bit, that it gives exactly what evaluating both functions anew for every
// output element, and copying the result back after every pass, gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "analysis/transform_frame.h"
#include "analysis/window_channel.h"
#include "sound_frames.h"

namespace analysis {
namespace {

// work ends up holding the input of the last pass, out the scaled spectrum, and amp the magnitudes
// of its lower half, so each can be set against one buffer of the transform.
struct Reference {
    std::vector<Complex> work, out;
    std::vector<double> amp;
};

// Returns lo + hi * e^(i * k * theta), with a plus sign in the exponent. The grouping of the sums
// matters: adding in another order could change the last bit, even in long double.
Complex ReferenceButterfly(const Complex& lo, const Complex& hi, std::int64_t k, double theta) {
    const long double angle = static_cast<long double>(k) * theta;
    // The inner casts round cosine and sine to double before they are widened again, so the
    // factors carry no more precision than a table of doubles could hold.
    const long double c = static_cast<double>(std::cos(angle));
    const long double s = static_cast<double>(std::sin(angle));
    const long double hiRe = hi.re;
    const long double hiIm = hi.im;
    return {static_cast<double>((hiRe * c + lo.re) - hiIm * s),
            static_cast<double>((hiRe * s + lo.im) + hiIm * c)};
}

Reference ReferenceTransform(const std::vector<double>& in, int m) {
    const std::int32_t n = std::int32_t{1} << m;
    const double theta = static_cast<double>(2.0L * std::numbers::pi_v<long double> / n);
    Reference result{std::vector<Complex>(n), std::vector<Complex>(n), std::vector<double>(n / 2)};
    for (std::int32_t j = 0; j < n; ++j) {
        result.work[j] = {in[j], 0.0};
    }
    for (int f = 1; f < m; ++f) {
        // The mask halves with each pass: for m = 3 it is 4, then 2, and the last pass below pairs
        // neighbours. With mask 4, elements 1 and 5 both read work[1] and work[5] and differ only
        // in k.
        const std::int32_t mask = std::int32_t{1} << (m - f);
        for (std::int32_t j = 0; j < n; ++j) {
            const std::int64_t k = std::int64_t{BitReverse(m, f, j)} * mask;
            result.out[j] =
                ReferenceButterfly(result.work[j & ~mask], result.work[j | mask], k, theta);
        }
        // The copy has to wait for the whole pass, because both elements of a pair read the same
        // two old values. For m = 1 the loop never runs and work stays the plain input.
        result.work = result.out;
    }
    for (std::int32_t j = 0; j < n; ++j) {
        const std::int32_t r = BitReverse(m, m, j);
        // The last pass stores at the bit-reversed index, which also serves as its k. It leaves
        // work alone, so work still holds what this pass read and can be compared with fftWork.
        Complex& value = result.out[r];
        value = ReferenceButterfly(result.work[j & ~1], result.work[j | 1], r, theta);
        value.re = static_cast<double>(value.re / static_cast<long double>(n));
        value.im = static_cast<double>(value.im / static_cast<long double>(n));
    }
    // The input is real, so the upper half of the spectrum only mirrors these magnitudes.
    for (std::int32_t k = 0; k < n / 2; ++k) {
        const long double re = result.out[k].re;
        const long double im = result.out[k].im;
        result.amp[k] = static_cast<double>(std::sqrt(re * re + im * im));
    }
    return result;
}

bool SameBits(const void* a, const void* b, std::size_t bytes) {
    // Unlike ==, memcmp tells -0.0 from 0.0, so the signs of zeros count as well.
    return std::memcmp(a, b, bytes) == 0;
}

TEST(TransformIdentity, TablesGiveTheBitsOfPerOutputEvaluationForEverySize) {
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 8192));
    std::mt19937_64 random(20240611);
    // Fractional values use the whole mantissa, so differences in rounding show up more readily
    // than with small integers.
    std::uniform_real_distribution<double> sample(-32768.0, 32767.0);
    for (int m = 1; m <= 13; ++m) {
        const std::int32_t n = std::int32_t{1} << m;
        for (int frame = 0; frame < 3; ++frame) {
            for (std::int32_t i = 0; i < n; ++i) {
                buffers.fftIn[i] = sample(random);
            }
            ASSERT_TRUE(TransformFrame(buffers, n)) << n;
            // The reference reads fftIn after the transform has run, so the comparison relies on
            // TransformFrame leaving its input unchanged.
            const Reference expected = ReferenceTransform(buffers.fftIn, m);
            EXPECT_TRUE(SameBits(buffers.fftOut.data(), expected.out.data(), n * sizeof(Complex)))
                << "fftOut, n = " << n << ", frame " << frame;
            EXPECT_TRUE(SameBits(buffers.fftWork.data(), expected.work.data(), n * sizeof(Complex)))
                << "fftWork, n = " << n << ", frame " << frame;
            EXPECT_TRUE(
                SameBits(buffers.fftAmp.data(), expected.amp.data(), n / 2 * sizeof(double)))
                << "fftAmp, n = " << n << ", frame " << frame;
        }
    }
}

// Sample bytes of the sounds the program meets, long enough for the largest
// frame: 16-bit tones, a rich glide-like mix, full-scale square waves, noise and
// silence, and an 8-bit stereo chord whose second channel is the one windowed.
struct TestSound {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int channels;
    int bits;
};

// Each sound takes two bytes per frame, either one 16-bit sample or two 8-bit channels, so
// `frames` frames can be read from offset 0.
std::vector<TestSound> TestSounds(std::int32_t frames) {
    using testing::Sine;
    using testing::SineFrame16;
    std::vector<Sine> rich;
    for (int h = 1; h <= 30; ++h) {
        rich.push_back({9000.0 / h, 151.0 * h, 0.3 * h});
    }
    std::vector<std::uint8_t> square;
    std::vector<std::uint8_t> noise;
    std::vector<std::uint8_t> chord;
    std::mt19937 random(5);
    for (std::int32_t i = 0; i < frames; ++i) {
        // The level flips every 37 frames. The low byte comes first: FF 7F is 32767 and 00 80 is
        // -32768.
        const bool high = (i / 37) % 2 == 0;
        square.push_back(high ? 0xFF : 0x00);
        square.push_back(high ? 0x7F : 0x80);
        noise.push_back(static_cast<std::uint8_t>(random()));
        noise.push_back(static_cast<std::uint8_t>(random()));
        const double t = 2.0 * std::numbers::pi * i / testing::kTestRate;
        // 128 is the zero line of unsigned 8-bit sound. The swings of 60 here and 40 + 40 below
        // keep the values within 48 to 208, so the conversion to a byte cannot go out of range.
        chord.push_back(static_cast<std::uint8_t>(128 + 60 * std::sin(262 * t)));
        chord.push_back(
            static_cast<std::uint8_t>(128 + 40 * std::sin(330 * t) + 40 * std::sin(392 * t)));
    }
    return {{"tone with harmonics", SineFrame16({{10000, 220}, {5000, 440}, {2500, 660}}, frames),
             1, 16},
            {"rich mix", SineFrame16(rich, frames), 1, 16},
            {"full-scale square", square, 1, 16},
            {"noise", noise, 1, 16},
            {"silence", std::vector<std::uint8_t>(static_cast<std::size_t>(frames) * 2, 0), 1, 16},
            {"8-bit stereo chord", chord, 2, 8}};
}

TEST(TransformIdentity, TestSoundsGiveTheBitsOfPerOutputEvaluationAtEveryFrameSize) {
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 8192));
    for (const TestSound& sound : TestSounds(8192)) {
        // Each new sound starts again at n = 2 in buffers still filled by the previous sound's
        // 8192 frames, so leftovers that leak into a short frame would show as a mismatch.
        for (int m = 1; m <= 13; ++m) {
            const std::int32_t n = std::int32_t{1} << m;
            WindowChannel(buffers, n, sound.bytes, 0, sound.channels - 1, sound.channels,
                          sound.bits);
            ASSERT_TRUE(TransformFrame(buffers, n)) << n;
            const Reference expected = ReferenceTransform(buffers.fftIn, m);
            EXPECT_TRUE(SameBits(buffers.fftOut.data(), expected.out.data(), n * sizeof(Complex)))
                << "fftOut, " << sound.name << ", n = " << n;
            EXPECT_TRUE(SameBits(buffers.fftWork.data(), expected.work.data(), n * sizeof(Complex)))
                << "fftWork, " << sound.name << ", n = " << n;
            EXPECT_TRUE(
                SameBits(buffers.fftAmp.data(), expected.amp.data(), n / 2 * sizeof(double)))
                << "fftAmp, " << sound.name << ", n = " << n;
        }
    }
}

}  // namespace
}  // namespace analysis
