/*
 * Checks two routes to mono float samples: PCM bytes already in memory, and a sound file decoded
 * from disk. The first test compares exact values from a small table. The second has sox
 * synthesise a float file in a scratch folder, decodes it, and then tries the frame limit and a
 * file of plain text; it is skipped where sox is missing.
 */
#include "wavfile/mono_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "sox_tool.h"
#include "support/scratch_folder.h"

namespace {

TEST(MonoSamplesTest, ScalesEightAndSixteenBitsAndAveragesTheChannels) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int channels;
        int bits;
        std::vector<float> samples;
    };
    // Eight-bit samples are unsigned around 128, so 255 gives (255 - 128) / 128. In the 16-bit
    // stereo case 0x4000 and 0xC000 are 0.5 and -0.5, which average to 0; 0x4000 and 0x2000 give
    // (0.5 + 0.25) / 2 = 0.375.
    for (const Case& c : {
             Case{{0, 128, 255}, 1, 8, {-1.0F, 0.0F, 127.0F / 128.0F}},
             Case{{0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}, 1, 16, {-1.0F, 32767.0F / 32768.0F, 0.0F}},
             Case{{0x00, 0x40, 0x00, 0xC0, 0x00, 0x40, 0x00, 0x20}, 2, 16, {0.0F, 0.375F}},
             Case{{128, 255, 0},
                  2,
                  8,
                  {127.0F / 256.0F}},  // the partial frame at the end is dropped
         }) {
        // Exact comparison of floats works here because each expected value is a fraction over a
        // power of two.
        EXPECT_EQ(wavfile::MonoSamples(c.bytes, c.channels, c.bits), c.samples)
            << c.channels << " channels of " << c.bits << " bits";
    }
}

TEST(DecodeMonoFloatTest, KeepsWhatSixteenBitsWouldLose) {
    if (!wavtest::HaveSox()) {
        GTEST_SKIP() << "sox is not installed";
    }
    testsupport::ScratchFolder folder;
    const std::string file = folder.File("faint.wav");
    // Two channels of a tone far below the least 16-bit step, the second in
    // opposite phase at half the level.
    ASSERT_TRUE(wavtest::Sox("-V1 -n -r 8000 -b 32 -e floating-point -c 2 " + file +
                             " synth 0.1 sine 100 remix 1v0.00001 1v-0.000005"));
    const auto sound = wavfile::DecodeMonoFloat(file, 100000);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 8000U);
    ASSERT_EQ(sound->samples.size(), 800U);
    float loudest = 0.0F;
    for (const float sample : sound->samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // The mean of the two peaks is (0.00001 - 0.000005) / 2 = 0.0000025, while a 16-bit step is
    // about 0.00003, so a detour through 16 bits would give silence.
    EXPECT_NEAR(loudest, 0.0000025, 0.0000002);

    // The file holds 0.1 s at 8000 Hz, 800 frames, so 799 is one too few.
    EXPECT_FALSE(wavfile::DecodeMonoFloat(file, 799)) << "more frames than allowed";
    std::ofstream(folder.File("text.wav")) << "not a sound";
    EXPECT_FALSE(wavfile::DecodeMonoFloat(folder.File("text.wav"), 100000));
}

}  // namespace
