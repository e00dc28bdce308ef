/*
 * Checks the reader against the external sox command instead of hand-made bytes. Each test has sox
 * synthesize a short tone into a WAV file, has it convert that file to a second form, and compares
 * what the reader returns with the second form. Where sox cannot be run, the tests skip instead of
 * failing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "sox_tool.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "wavfile/wave_reader.h"

namespace {

using wavfile::WaveFormat;
using namespace testsupport;
using namespace wavtest;

// `options` and `format` must agree, since the options ask sox for the very rate, width and
// channel count that the reader has to report.
struct SoxCase {
    const char* name;
    friend void PrintTo(const SoxCase& c, std::ostream* out) { *out << c.name; }
    const char* options;
    WaveFormat format;
};

class SoxFile : public testing::TestWithParam<SoxCase> {};

// The samples must be what sox itself gives as raw data for the same file.
TEST_P(SoxFile, OpensWithTheFormatAndSamplesSoxWrote) {
    if (!HaveSox()) {
        GTEST_SKIP() << "sox is not installed";
    }
    ScratchFolder folder;
    const auto wav = folder.File("sox.wav");
    const auto raw = folder.File("sox.raw");
    // `-n` means no input file, so the sound comes from `synth` alone. A stereo case gets a
    // different tone in each channel, so swapped channels would not compare equal.
    ASSERT_TRUE(
        Sox(std::string("-n ") + GetParam().options + " " + wav + " synth 0.05 sine 440 sine 660"));
    // Raw output has no header, so the whole file is samples.
    ASSERT_TRUE(Sox(wav + " -t raw " + raw));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(wav, format);
    EXPECT_EQ(read.error, wavfile::ReadError::None);
    EXPECT_EQ(format, GetParam().format);
    EXPECT_EQ(read.samples, ReadFile(raw));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, SoxFile,
    testing::Values(
        SoxCase{"Mono8Bit22050", "-r 22050 -b 8 -c 1", {1, 1, 22050, 22050, 1, 8, 0}},
        SoxCase{"Stereo16Bit44100", "-r 44100 -b 16 -c 2", {1, 2, 44100, 176400, 4, 16, 0}},
        SoxCase{"Mono16Bit22050", "-r 22050 -b 16 -c 1", {1, 1, 22050, 44100, 2, 16, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// sox writes 24-bit sound with the extensible tag; decoded, it gives exactly
// what the same samples under the plain PCM tag give: their top 16 bits.
TEST(SoxFile, ExtensibleTwentyFourBitFilesOpenAsTheirPlainPcmTwin) {
    if (!HaveSox()) {
        GTEST_SKIP() << "sox is not installed";
    }
    ScratchFolder folder;
    const auto extensible = folder.File("sox24.wav");
    const auto plain = folder.File("plain24.wav");
    ASSERT_TRUE(Sox("-n -r 44100 -b 24 -c 2 " + extensible + " synth 0.05 sine 440"));
    ASSERT_TRUE(Sox(extensible + " -t wavpcm " + plain));
    WaveFormat format;
    const auto decoded = wavfile::ReadWaveFile(extensible, format);
    EXPECT_EQ(decoded.error, wavfile::ReadError::None);
    // Two channels of 2 bytes make a frame of 4, and 44100 * 4 = 176400.
    EXPECT_EQ(format, (WaveFormat{1, 2, 44100, 176400, 4, 16, 0}));
    WaveFormat plainFormat;
    const auto walked = wavfile::ReadWaveFile(plain, plainFormat);
    EXPECT_EQ(walked.error, wavfile::ReadError::None);
    EXPECT_EQ(plainFormat, format);
    EXPECT_EQ(decoded.samples, walked.samples);
}

}  // namespace
