/*
 * Reads whole synthetic sounds and checks the frequency, the voicing and the confidence of each
 * frame against what was put in. Most tests pass through Inner, which drops the frames near either
 * end, and measure deviations in cents. Clean tones must be right in every frame, while leaps and
 * noise are allowed a counted share of misses. The last test checks that frames cut out beforehand
 * read exactly as the same frames of the whole sound.
 */
#include "pitch/whole_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pitch/test_tones.h"

namespace {

using pitch::PitchReading;

// The deviation is signed, with 100 cents to a semitone and 1200 to an octave, so tolerances mean
// the same at every pitch.
double Cents(double hz, double reference) {
    return 1200.0 * std::log2(hz / reference);
}

// The readings of the frames that lie wholly inside the sound.
std::vector<PitchReading> Inner(const std::vector<float>& sound, double rate) {
    const pitch::PitchSettings settings{rate};
    std::vector<PitchReading> readings = pitch::ReadWholeSound(
        sound, settings, pitch::GridOver(static_cast<std::int64_t>(sound.size()), 256));
    // One period of 40 Hz and two samples on either side. At 44100 Hz that is 1104 samples, so
    // with a step of 256 the first centre kept is 1280.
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

// The sound is given as a function, so it is made only when its test runs.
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
// Partials 2 and 3 of 220 Hz lie at 440 and 660 Hz. Only their common spacing tells of 220, as
// nothing sounds there.
std::vector<float> MissingFundamentalOf(double hz, double rate) {
    return pitch_test::Tone(hz, rate, 0.5, {{2, 1.0}, {3, 1.0}});
}

class CleanToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(CleanToneTest, ReadsEveryFrameWithinAFewTenthsOfACent) {
    const ToneCase& tone = GetParam();
    const std::vector<PitchReading> readings = Inner(tone.make(tone.hz, tone.rate), tone.rate);
    ASSERT_FALSE(readings.empty());
    for (const PitchReading& reading : readings) {
        // Asserted first, because an unvoiced reading has no frequency to compare.
        ASSERT_TRUE(reading.Voiced()) << tone.what << " at sample " << reading.centre;
        EXPECT_NEAR(Cents(reading.hz, tone.hz), 0.0, 0.3)
            << tone.what << " at sample " << reading.centre;
        EXPECT_GT(reading.confidence, 0.8) << tone.what;
    }
}

// At 8 kHz a period of 1500 Hz lasts 5.33 samples; the nearest whole lag, 5, would read 1600 Hz,
// 112 cents off, so the tolerance of 0.3 demands a lag finer than a sample. The factor 1.002892 is
// 2^(5/1200), five cents.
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

// Silence has no power to normalise by, and the confidence must still come out as exactly 0 rather
// than NaN.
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
    // One second leaves 163 inner frames, and 163 / 20 is 8 in whole numbers, so at most 7 may be
    // voiced.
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
    // Centres start at 0 and stay below the length: 1000 samples take 0, 256, 512 and 768, and
    // 1025 samples also 1024. An empty sound has none.
    EXPECT_EQ(pitch::GridOver(1000, 256).count, 4);
    EXPECT_EQ(pitch::GridOver(1025, 256).count, 5);
    EXPECT_EQ(pitch::GridOver(0, 256).count, 0);
}

TEST(PathTest, FollowsAnOctaveLeapWithinAFewFrames) {
    const double rate = 22050.0;
    std::vector<float> sound = pitch_test::Sawtooth(196.0, rate, 0.5);
    const std::vector<float> higher = pitch_test::Sawtooth(392.0, rate, 0.5);
    sound.insert(sound.end(), higher.begin(), higher.end());
    const std::int64_t leap = static_cast<std::int64_t>(0.5 * rate);
    // A frame is wrong if it is unvoiced or 50 cents or more off. A stretch of 50 ms is 1102
    // samples or 4.3 hops, so it can hold up to five centres.
    int wrong = 0;
    for (const PitchReading& reading : Inner(sound, rate)) {
        const double expected = reading.centre < leap ? 196.0 : 392.0;
        wrong += reading.Voiced() && std::abs(Cents(reading.hz, expected)) < 50.0 ? 0 : 1;
    }
    // Frames that straddle the leap hear both notes: 50 ms at 256 samples a frame.
    EXPECT_LE(wrong, 5);
}

TEST(PathTest, KeepsATonePlayedWithItsOctaveOnItsFundamental) {
    // As an organ's 8' and 4' stops: the octave above as loud as the fundamental.
    const std::vector<float> sound =
        pitch_test::Tone(130.8, 44100.0, 1.0, {{1, 1.0}, {2, 1.0}, {4, 0.8}, {8, 0.5}});
    for (const PitchReading& reading : Inner(sound, 44100.0)) {
        ASSERT_TRUE(reading.Voiced()) << reading.centre;
        EXPECT_NEAR(Cents(reading.hz, 130.8), 0.0, 1.0) << reading.centre;
    }
}

TEST(NoisyToneTest, IsReadThroughNoiseAsLoudAsItself) {
    std::vector<float> sound = pitch_test::Sawtooth(220.0, 44100.0, 1.0);
    double power = 0.0;
    for (const float sample : sound) {
        power += static_cast<double>(sample) * sample;
    }
    // The noise gets the RMS of the tone itself, measured above, so both carry equal power.
    const std::vector<float> noise =
        pitch_test::Noise(sound.size(), std::sqrt(power / sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i) {
        sound[i] += noise[i];
    }
    int right = 0;
    const std::vector<PitchReading> readings = Inner(sound, 44100.0);
    for (const PitchReading& reading : readings) {
        right += reading.Voiced() && std::abs(Cents(reading.hz, 220.0)) < 50.0 ? 1 : 0;
    }
    // Multiplying before dividing keeps the whole-number bound close: 163 frames give 146.
    EXPECT_GE(right, static_cast<int>(readings.size()) * 9 / 10);
}

// The frames are copied out by hand and read without the sound around them. Results must be equal
// to the last bit, since both ways see the same samples.
TEST(GatheredFramesTest, ReadAsTheWholeSoundReadsThem) {
    const double rate = 16000.0;
    std::vector<float> sound = pitch_test::Sawtooth(150.0, rate, 1.0);
    const std::vector<float> higher = pitch_test::Sawtooth(450.0, rate, 1.0);
    sound.insert(sound.end(), higher.begin(), higher.end());
    const pitch::PitchSettings settings{rate};
    // The hop exceeds the frame length by 37, so frames never overlap and some samples belong to
    // none. The first centre lies before the sound and the last at least 100 samples before its
    // end, which puts frames across the start and possibly the end.
    const std::int64_t length = pitch::FrameLength(settings);
    const pitch::FrameGrid grid{-100, length + 37,
                                static_cast<std::int64_t>(sound.size()) / (length + 37) + 1};
    // Frames lie end to end, length samples each. Zeros stay wherever a frame reaches outside the
    // sound, which is how the whole-sound reading must treat those places too.
    std::vector<float> gathered(static_cast<std::size_t>(grid.count * length), 0.0F);
    for (std::int64_t i = 0; i < grid.count; ++i) {
        for (std::int64_t j = 0; j < length; ++j) {
            // Sample j of a frame lies j places after its start, half a frame before the centre;
            // for frame 0 that start is -100 - length / 2.
            const std::int64_t at = grid.firstCentre + i * grid.hop - length / 2 + j;
            if (at >= 0 && at < static_cast<std::int64_t>(sound.size())) {
                gathered[static_cast<std::size_t>(i * length + j)] =
                    sound[static_cast<std::size_t>(at)];
            }
        }
    }
    const std::vector<PitchReading> whole = pitch::ReadWholeSound(sound, settings, grid);
    const std::vector<PitchReading> fromFrames =
        pitch::ReadGatheredFrames(gathered, settings, grid);
    ASSERT_EQ(whole.size(), fromFrames.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(whole[i].centre, fromFrames[i].centre);
        EXPECT_EQ(whole[i].confidence, fromFrames[i].confidence);
        EXPECT_TRUE(whole[i].hz == fromFrames[i].hz ||
                    (std::isnan(whole[i].hz) && std::isnan(fromFrames[i].hz)));
    }
}

}  // namespace
