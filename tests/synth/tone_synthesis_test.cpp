/*
 * Compares the 16-bit samples SynthesizeTone writes with values worked out here from the sine
 * formula. Synthesize fills a buffer with a marker byte, runs the synthesis and returns the bytes
 * with the volume it reports, which can be lower than the one asked for. The tests go through the
 * steady body, the fade at the end, the guard that lowers the volume on a clip, the harmonic
 * limit, the phases and the buffer's bounds.
 */
#include "synth/tone_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "common/rounding.h"

namespace {

constexpr std::int32_t kRate = 22050;
constexpr std::int32_t kDefaultBytes = 22050;  // 0.5 s
constexpr std::int32_t kDefaultFade = 1102;
// Differs from the zero bytes of silence, so a byte that was never written can be told from a
// silent one.
constexpr std::uint8_t kUntouched = 0xAA;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

synth::ToneRecipe Recipe(std::int32_t fadeLen = kDefaultFade) {
    // Value initialisation leaves levels and phases at zero, so a recipe is silent until a test
    // sets a level. Harmonics are indexed from 1.
    synth::ToneRecipe recipe{};
    recipe.baseFrequency = 100.0;
    recipe.harmLimit = 20;
    recipe.fadeLen = fadeLen;
    return recipe;
}

synth::ToneRecipe PureSine(std::int32_t fadeLen = kDefaultFade) {
    synth::ToneRecipe recipe = Recipe(fadeLen);
    // Level times volume is the amplitude: 100 at volume 10 gives a peak of 1000.
    recipe.harmAmp[1] = 100;
    return recipe;
}

struct Tone {
    std::vector<std::uint8_t> bytes;
    std::int32_t volume;

    std::int16_t Sample(std::size_t n) const {
        // The low byte comes first and the cast restores the sign: 0x18, 0xFC is 0xFC18, or -1000.
        return static_cast<std::int16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8));
    }
    std::size_t SampleCount() const { return bytes.size() / 2; }
    int Peak(std::size_t from, std::size_t to) const {
        int peak = 0;
        for (std::size_t n = from; n < to; ++n) {
            peak = std::max(peak, std::abs(Sample(n)));
        }
        return peak;
    }
};

Tone Synthesize(const synth::ToneRecipe& recipe, std::int32_t volume,
                std::int32_t byteCount = kDefaultBytes) {
    Tone tone{std::vector<std::uint8_t>(static_cast<std::size_t>(byteCount), kUntouched), 0};
    tone.volume = synth::SynthesizeTone(tone.bytes, byteCount, kRate, recipe, volume);
    return tone;
}

double Angle(double base, int harmonic, std::int32_t n, double phase = 0.0) {
    // At 100 Hz one period is 220.5 samples, so sample 55 lies almost on the crest.
    return kTwoPi * base * harmonic * n / kRate + phase;
}

TEST(ToneSynthesisTest, DefaultToneIsASineOfAboutAThousandThatFadesAtTheEnd) {
    const Tone tone = Synthesize(PureSine(), 10);
    ASSERT_EQ(tone.volume, 10);
    const std::int32_t samples = kDefaultBytes / 2;
    // Of 11025 samples the last 1102 belong to the fade, so this is 9923, the last sample at full
    // gain.
    const std::int32_t lastBody = samples - kDefaultFade;
    EXPECT_EQ(tone.Sample(0), 0);
    // Peak leaves out its end index, hence the + 1 to take in lastBody.
    EXPECT_EQ(tone.Peak(0, lastBody + 1), 1000);
    for (const std::int32_t n : {1, 55, 1000, lastBody}) {
        EXPECT_EQ(tone.Sample(n), common::RoundEven(1000.0 * std::sin(Angle(100, 1, n)))) << n;
    }
    // The last kDefaultFade - 1 samples follow the square of the falling gain.
    for (std::int32_t n = lastBody + 1; n < samples; ++n) {
        // The gain falls from 1101 / 1102 to 1 / 1102; squared, the last one makes even a peak of
        // 1000 round to 0.
        const double gain = static_cast<double>(samples - n) / kDefaultFade;
        const double expected = 1000.0 * std::sin(Angle(100, 1, n)) * gain * gain;
        ASSERT_LE(std::abs(tone.Sample(n) - expected), 0.5) << n;
    }
    EXPECT_EQ(tone.Sample(samples - 1), 0);
}

TEST(ToneSynthesisTest, FadeAppliesTheSquaredGainAfterEachHarmonic) {
    synth::ToneRecipe recipe = Recipe();
    recipe.harmAmp[1] = 60;
    recipe.harmAmp[3] = 40;
    recipe.harmPhase[1] = 0.7;
    recipe.harmPhase[3] = 2.1;
    const Tone tone = Synthesize(recipe, 10);

    const std::int32_t samples = kDefaultBytes / 2;
    // Half way through the fade the gain is 0.5, so its square is 0.25.
    const std::int32_t n = samples - kDefaultFade / 2;
    const double g = static_cast<double>(samples - n) / kDefaultFade;
    const double first = 60.0 * std::sin(Angle(100, 1, n, 0.7));
    const double third = 40.0 * std::sin(Angle(100, 3, n, 2.1));
    // The first harmonic is scaled twice, to a sixteenth, and the third once, to a quarter. The
    // silent harmonics between and after them add no scaling of their own.
    const double sum = (first * g * g + third) * g * g;
    EXPECT_EQ(tone.Sample(n), common::RoundEven(10.0 * sum));
    // The same sample with the gain applied once to the total differs, so the test tells them
    // apart.
    ASSERT_NE(common::RoundEven(10.0 * sum), common::RoundEven(10.0 * (first + third) * g * g));
}

TEST(ToneSynthesisTest, ClipLowersTheVolumeAndStartsTheToneAgain) {
    // 300 * 100 is 30000, above the guard's 28672, so the volume drops by a fifth to 240 and the
    // peak to 24000.
    const Tone tone = Synthesize(PureSine(), 300);
    EXPECT_EQ(tone.volume, 240);
    const int peak = tone.Peak(0, tone.SampleCount());
    EXPECT_LE(peak, 24000);
    // Samples need not fall exactly on the crest, so the lower bound leaves a little room.
    EXPECT_GE(peak, 23990);
    // Samples before the first clip were written at the old volume and must be rewritten.
    for (const std::int32_t n : {1, 10, 40}) {
        // At volume 300 the sine first passes 28672 at sample 45, so all three of these come
        // before the clip.
        EXPECT_EQ(tone.Sample(n), common::RoundEven(24000.0 * std::sin(Angle(100, 1, n)))) << n;
    }
}

TEST(ToneSynthesisTest, ClipGuardFiresAgainUntilTheBodyFits) {
    // Twenty cosines meet at 2000 on the first sample: 300 -> 240 -> 192 -> 154 -> 123 -> 98
    // -> 78 -> 62 -> 50 -> 40 -> 32 -> 26 -> 21 -> 17 -> 14, the first volume with 14 x 2000
    // within 28672.
    synth::ToneRecipe recipe = Recipe();
    for (int j = 1; j <= 20; ++j) {
        recipe.harmAmp[j] = 100;
        // A phase of a quarter turn makes every sine start at its peak, so all twenty levels add
        // up on sample 0.
        recipe.harmPhase[j] = std::numbers::pi / 2;
    }
    const Tone tone = Synthesize(recipe, 300);
    // Each step takes four fifths and rounds to the nearest: 192 gives 153.6, so 154. At 17 the
    // sum is still 34000; at 14 it is 28000 and fits.
    EXPECT_EQ(tone.volume, 14);
    EXPECT_EQ(tone.Sample(0), 28000);
}

TEST(ToneSynthesisTest, SilentWithoutVolumeOrLevels) {
    synth::ToneRecipe allZero = Recipe();
    allZero.harmPhase[1] = 1.0;
    // One case has a level but no volume, the other a volume and a phase but no level. The marker
    // bytes must still be overwritten with zeros.
    for (const auto& [recipe, volume] :
         std::vector<std::pair<synth::ToneRecipe, std::int32_t>>{{PureSine(), 0}, {allZero, 300}}) {
        const Tone tone = Synthesize(recipe, volume);
        EXPECT_EQ(tone.volume, volume);
        EXPECT_TRUE(std::all_of(tone.bytes.begin(), tone.bytes.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(ToneSynthesisTest, OnlyHarmonicsUpToTheLimitSound) {
    synth::ToneRecipe recipe = Recipe();
    recipe.baseFrequency = 2000.0;
    recipe.harmLimit = 5;
    recipe.harmAmp[6] = 100;
    recipe.harmAmp[20] = 100;
    // Both levels lie above the limit of 5, so neither may be heard.
    EXPECT_EQ(Synthesize(recipe, 10).Peak(0, kDefaultBytes / 2), 0);

    recipe.harmAmp[5] = 100;
    recipe.harmPhase[5] = std::numbers::pi / 2;
    const Tone tone = Synthesize(recipe, 10);
    EXPECT_EQ(tone.Sample(0), 1000);
    EXPECT_EQ(tone.Sample(7),
              common::RoundEven(1000.0 * std::sin(Angle(2000, 5, 7, recipe.harmPhase[5]))));
}

TEST(ToneSynthesisTest, LimitBeyondTwentyStopsAtTwenty) {
    synth::ToneRecipe recipe = PureSine();
    recipe.harmLimit = 1000;
    const Tone capped = Synthesize(recipe, 10);
    recipe.harmLimit = 20;
    // Equal bytes show that a limit above 20 adds nothing to the tone.
    EXPECT_EQ(capped.bytes, Synthesize(recipe, 10).bytes);
}

TEST(ToneSynthesisTest, EveryHarmonicStartsAtItsPhase) {
    synth::ToneRecipe recipe = Recipe();
    for (int j = 1; j <= 20; j += 3) {
        recipe.harmAmp[j] = 50;
    }
    // With no phase set, every harmonic starts at sin 0, so the sum is 0 whatever the levels.
    EXPECT_EQ(Synthesize(recipe, 10).Sample(0), 0);

    recipe.harmPhase[4] = std::numbers::pi / 2;
    // Only the fourth harmonic now starts at its peak: level 50 times volume 10.
    EXPECT_EQ(Synthesize(recipe, 10).Sample(0), 500);
}

TEST(ToneSynthesisTest, FadeHasNoClipGuardAndKeepsTheLow16Bits) {
    // A fade longer than the tone makes all of it fade, so no sample passes the guard. On the
    // first sample every sine is 1 and the running sum grows to about 1550 x 300, which wraps.
    synth::ToneRecipe recipe = Recipe(1000);
    for (int j = 1; j <= 20; ++j) {
        recipe.harmAmp[j] = 100;
        recipe.harmPhase[j] = std::numbers::pi / 2;
    }
    const std::int32_t samples = 10;
    const Tone tone = Synthesize(recipe, 300, 2 * samples);
    EXPECT_EQ(tone.volume, 300);

    // The fade is held to one more than the sample count, so the first sample already has a gain
    // of 10 / 11, not 1.
    const double g = static_cast<double>(samples) / (samples + 1);  // fade length brought to 11
    double sum = 0.0;
    for (int j = 1; j <= 20; ++j) {
        sum = (sum + 100.0) * g * g;
    }
    const std::int64_t wide = common::RoundEven(300.0 * sum);
    // Makes sure the case really goes beyond 16 bits; otherwise the next check would show no
    // wrapping.
    ASSERT_GT(wide, 32767);
    // Keeping the low 16 bits turns a value such as 70000 into 70000 - 65536 = 4464.
    EXPECT_EQ(tone.Sample(0), static_cast<std::int16_t>(static_cast<std::uint16_t>(wide)));
}

TEST(ToneSynthesisTest, StaysWithinTheBufferAndTheByteCount) {
    const synth::ToneRecipe recipe = PureSine();
    for (const std::int32_t fadeLen : {0, -5, 1}) {
        synth::ToneRecipe shortFade = PureSine(fadeLen);
        std::vector<std::uint8_t> bytes(40, kUntouched);
        // 21 bytes hold ten whole samples, so the odd last byte must stay untouched along with the
        // rest of the buffer.
        synth::SynthesizeTone(bytes, 21, kRate, shortFade, 10);
        EXPECT_TRUE(std::all_of(bytes.begin() + 20, bytes.end(),
                                [](std::uint8_t b) { return b == kUntouched; }))
            << "fadeLen " << fadeLen;
    }

    // A byte count beyond the buffer is cut to the buffer.
    std::vector<std::uint8_t> bytes(40, kUntouched);
    // The span covers only the start of a larger buffer, so a write past its end would show up in
    // the marker bytes behind it.
    const std::span<std::uint8_t> first16(bytes.data(), 16);
    synth::SynthesizeTone(first16, 1000, kRate, recipe, 10);
    // The cut must not fall short either: the last byte of the span is written.
    EXPECT_NE(bytes[15], kUntouched);
    EXPECT_TRUE(std::all_of(bytes.begin() + 16, bytes.end(),
                            [](std::uint8_t b) { return b == kUntouched; }));

    std::vector<std::uint8_t> none(8, kUntouched);
    // A negative count means no samples, so nothing may be written.
    synth::SynthesizeTone(none, -4, kRate, recipe, 10);
    EXPECT_EQ(none, std::vector<std::uint8_t>(8, kUntouched));
}

}  // namespace
