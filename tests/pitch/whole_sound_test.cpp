#include "pitch/whole_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pitch/test_tones.h"

namespace {

using pitch::PitchReading;

double Cents(double hz, double reference) {
    return 1200.0 * std::log2(hz / reference);
}

// The readings of the frames that lie wholly inside the sound.
std::vector<PitchReading> Inner(const std::vector<float>& sound, double rate) {
    const pitch::PitchSettings settings{rate};
    std::vector<PitchReading> readings = pitch::ReadWholeSound(
        sound, settings, pitch::GridOver(static_cast<std::int64_t>(sound.size()), 256));
    const std::int64_t margin = static_cast<std::int64_t>(rate / 40.0) + 2;
    std::vector<PitchReading> inner;
    for (const PitchReading& reading : readings) {
        if (reading.centre >= margin &&
            reading.centre + margin < static_cast<std::int64_t>(sound.size())) {
            inner.push_back(reading);
        }
    }
    return inner;
}

struct ToneCase {
    const char* what;
    double hz;
    double rate;
    std::vector<float> (*make)(double hz, double rate);
};

std::vector<float> SineOf(double hz, double rate) {
    return pitch_test::Sine(hz, rate, 0.5);
}
std::vector<float> SawOf(double hz, double rate) {
    return pitch_test::Sawtooth(hz, rate, 0.5);
}
std::vector<float> MissingFundamentalOf(double hz, double rate) {
    return pitch_test::Tone(hz, rate, 0.5, {{2, 1.0}, {3, 1.0}});
}

class CleanToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(CleanToneTest, ReadsEveryFrameWithinAFewTenthsOfACent) {
    const ToneCase& tone = GetParam();
    const std::vector<PitchReading> readings = Inner(tone.make(tone.hz, tone.rate), tone.rate);
    ASSERT_FALSE(readings.empty());
    for (const PitchReading& reading : readings) {
        ASSERT_TRUE(reading.Voiced()) << tone.what << " at sample " << reading.centre;
        EXPECT_NEAR(Cents(reading.hz, tone.hz), 0.0, 0.3)
            << tone.what << " at sample " << reading.centre;
        EXPECT_GT(reading.confidence, 0.8) << tone.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tones, CleanToneTest,
    ::testing::Values(ToneCase{"sine 440 Hz", 440.0, 44100.0, SineOf},
                      ToneCase{"sine 40 Hz", 40.0, 48000.0, SineOf},
                      ToneCase{"sine 2000 Hz", 2000.0, 44100.0, SineOf},
                      ToneCase{"sine 1500 Hz at 8 kHz", 1500.0, 8000.0, SineOf},
                      ToneCase{"sawtooth E2", 82.41, 44100.0, SawOf},
                      ToneCase{"sawtooth E2 5 cents sharp", 82.41 * 1.002892, 44100.0, SawOf},
                      ToneCase{"sawtooth 290 Hz", 290.0, 22050.0, SawOf},
                      ToneCase{"220 Hz without its fundamental", 220.0, 44100.0,
                               MissingFundamentalOf}));

TEST(SilenceTest, IsUnvoiced) {
    const std::vector<float> silence(22050, 0.0F);
    for (const PitchReading& reading : Inner(silence, 44100.0)) {
        EXPECT_FALSE(reading.Voiced());
        EXPECT_EQ(reading.confidence, 0.0);
    }
}

TEST(NoiseTest, IsMostlyUnvoiced) {
    const std::vector<float> noise = pitch_test::Noise(44100, 0.1);
    int voiced = 0;
    const std::vector<PitchReading> readings = Inner(noise, 44100.0);
    for (const PitchReading& reading : readings) {
        voiced += reading.Voiced() ? 1 : 0;
    }
    EXPECT_LT(voiced, static_cast<int>(readings.size()) / 20);
}

TEST(GridTest, CentresFramesOnTheGrid) {
    const std::vector<float> sound = pitch_test::Sine(300.0, 16000.0, 0.25);
    const std::vector<PitchReading> readings =
        pitch::ReadWholeSound(sound, pitch::PitchSettings{16000.0}, pitch::FrameGrid{1000, 300, 7});
    ASSERT_EQ(readings.size(), 7U);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(readings[i].centre, 1000 + 300 * static_cast<std::int64_t>(i));
    }
    EXPECT_EQ(pitch::GridOver(1000, 256).count, 4);
    EXPECT_EQ(pitch::GridOver(1025, 256).count, 5);
    EXPECT_EQ(pitch::GridOver(0, 256).count, 0);
}

}  // namespace
