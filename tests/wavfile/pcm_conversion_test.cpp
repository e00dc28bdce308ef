/*
 * Checks how PCM layouts are reduced to ones that can be played, at three levels. One table asks
 * which format, if any, a stored format is converted to; a second runs the conversion on sample
 * bytes; the last tests read whole WAV files and look at both the samples and the format handed
 * back. The conversion tests first obtain the target from PlayableFormat, so they depend on its
 * answer.
 */
#include "wavfile/pcm_conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "wavfile/wave_reader.h"

namespace {

using wavfile::WaveFormat;
using namespace testsupport;

// Builds a format with tag 1 whose byte rate follows from the frame size, such as 48000 * 4 =
// 192000 for 16-bit stereo. The frame size is passed separately so that a case can make it
// disagree with the channels and bits.
WaveFormat Pcm(std::uint16_t channels, std::uint16_t bits, std::uint16_t align,
               std::uint32_t rate = 48000) {
    return WaveFormat{1, channels, rate, rate * align, align, bits, 0};
}

struct PlanCase {
    const char* name;
    friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }
    WaveFormat stored;
    // Empty means that no conversion is offered, either because none is needed or because the
    // layout cannot be interpreted.
    std::optional<WaveFormat> playable;
};

class PlayableFormat : public testing::TestWithParam<PlanCase> {};

TEST_P(PlayableFormat, ConvertsOnlyWhatItCanInterpret) {
    EXPECT_EQ(wavfile::PlayableFormat(GetParam().stored), GetParam().playable);
}

// Samples wider than 16 bits become 16 and more than two channels become two, while 8-bit samples
// keep their width. AlignMismatch has 2 * 24 / 8 = 6 bytes of samples in a frame said to be 8, so
// it gets no conversion.
INSTANTIATE_TEST_SUITE_P(Layouts, PlayableFormat,
                         testing::Values(PlanCase{"Mono8", Pcm(1, 8, 1), std::nullopt},
                                         PlanCase{"Stereo16", Pcm(2, 16, 4), std::nullopt},
                                         PlanCase{"Stereo24", Pcm(2, 24, 6), Pcm(2, 16, 4)},
                                         PlanCase{"Mono32", Pcm(1, 32, 4), Pcm(1, 16, 2)},
                                         PlanCase{"SixChannels16", Pcm(6, 16, 12), Pcm(2, 16, 4)},
                                         PlanCase{"ThreeChannels8", Pcm(3, 8, 3), Pcm(2, 8, 2)},
                                         PlanCase{"FourChannels24", Pcm(4, 24, 12), Pcm(2, 16, 4)},
                                         PlanCase{"TwelveBitsIn16", Pcm(1, 12, 2), std::nullopt},
                                         PlanCase{"AlignMismatch", Pcm(2, 24, 8), std::nullopt},
                                         PlanCase{"NoChannels", Pcm(0, 24, 0), std::nullopt},
                                         PlanCase{"NoBits", Pcm(3, 0, 0), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayableFormat, RecomputesTheByteRateFromTheNewFrame) {
    WaveFormat stored = Pcm(3, 24, 9, 44100);
    stored.nAvgBytesPerSec = 12345;  // whatever the file claimed
    // Two channels of 16 bits make a 4-byte frame, so the rate is 176400 whatever the stored field
    // said.
    EXPECT_EQ(wavfile::PlayableFormat(stored)->nAvgBytesPerSec, 44100U * 4);
}

struct ConversionCase {
    const char* name;
    friend void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }
    WaveFormat stored;
    Bytes in;
    Bytes out;
};

class ConvertToPlayable : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertToPlayable, KeepsTopBytesOfTheFirstTwoChannels) {
    const ConversionCase& c = GetParam();
    const auto playable = wavfile::PlayableFormat(c.stored);
    // The target is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(playable);
    Bytes bytes = c.in;
    // The conversion works within the one buffer and returns the new length in bytes; resizing
    // cuts off what is left of the longer input.
    bytes.resize(wavfile::ConvertToPlayable(c.stored, *playable, bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, c.out);
}

// In ThreeChannels16 each 6-byte frame loses its last two bytes, the third channel: 5, 6 and 11,
// 12 go, and 12 bytes become 8.
INSTANTIATE_TEST_SUITE_P(
    Samples, ConvertToPlayable,
    testing::Values(
        // 0x123456 -> 0x1234; -2 (0xFFFFFE) -> 0xFFFF, i.e. the sign survives.
        ConversionCase{"Stereo24",
                       Pcm(2, 24, 6),
                       {0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F},
                       {0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}},
        ConversionCase{"Mono32",
                       Pcm(1, 32, 4),
                       {0x00, 0x00, 0x00, 0x80, 0x78, 0x56, 0x34, 0x12},
                       {0x00, 0x80, 0x34, 0x12}},
        ConversionCase{"ThreeChannels16",
                       Pcm(3, 16, 6),
                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                       {1, 2, 3, 4, 7, 8, 9, 10}},
        ConversionCase{"ThreeChannels8", Pcm(3, 8, 3), {10, 20, 30, 40, 50, 60}, {10, 20, 40, 50}},
        // Five bytes of 24-bit mono: one frame and a partial one, which goes.
        ConversionCase{
            "PartialFrameDropped", Pcm(1, 24, 3), {0x11, 0x22, 0x33, 0x44, 0x55}, {0x22, 0x33}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWaveFile, Converts24BitPcmWithTagOne) {
    ScratchFolder folder;
    const Bytes samples = {0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0x01};  // 2 frames + 1 byte
    const Bytes file =
        Wave(Join({Chunk("fmt ", FmtFields(1, 2, 44100, 264600, 6, 24)), Chunk("data", samples)}));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(folder.Write("24bit.wav", file), format);
    EXPECT_EQ(read.error, wavfile::ReadError::None);
    // The first six bytes are one stereo frame, which shrinks to four; the seventh starts a frame
    // that never completes and is dropped.
    EXPECT_EQ(read.samples, (Bytes{0x34, 0x12, 0xFF, 0xFF}));
    // The caller gets the format of the converted samples, not the one stored in the file.
    EXPECT_EQ(format, Pcm(2, 16, 4, 44100));
}

TEST(ReadWaveFile, LessThanOneFrameToConvertIsNoRead) {
    ScratchFolder folder;
    const Bytes file =
        Wave(Join({Chunk("fmt ", FmtFields(1, 1, 44100, 132300, 3, 24)), Chunk("data", {1, 2})}));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(folder.Write("tiny.wav", file), format);
    // Two bytes cannot fill a 3-byte frame, so nothing is left after conversion; the format still
    // shows the 24 bits stored.
    EXPECT_EQ(read.error, wavfile::ReadError::NoSamples);
    EXPECT_EQ(format.wBitsPerSample, 24);
}

TEST(ReadWaveFile, UninterpretableLayoutIsTakenAsItIs) {
    ScratchFolder folder;
    const Bytes samples = {1, 2, 3, 4, 5};
    const Bytes file =
        Wave(Join({Chunk("fmt ", FmtFields(1, 2, 8000, 8000, 3, 24)), Chunk("data", samples)}));
    WaveFormat format;
    const auto read = wavfile::ReadWaveFile(folder.Write("odd.wav", file), format);
    // Two 24-bit channels would need 6 bytes, not the 3 stated, so no conversion applies and even
    // the bytes beyond a whole frame are kept.
    EXPECT_EQ(read.samples, samples);
    EXPECT_EQ(format, (WaveFormat{1, 2, 8000, 8000, 3, 24, 0}));
}

}  // namespace
