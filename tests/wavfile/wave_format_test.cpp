/*
 * Pins the 18-byte format record: its byte order, its round trip through encoding and decoding,
 * and the arithmetic that fills it from bits, rate and channels.
 */
#include "wavfile/wave_format.h"

#include <gtest/gtest.h>

namespace {

using wavfile::WaveFormat;

TEST(WaveFormatRecord, EncodesLittleEndianFieldsWithoutGaps) {
    // The bytes within each wide value differ, so a swapped byte order or a shifted field shows in
    // the result.
    const WaveFormat format{1, 2, 0x00012345, 0x89ABCDEF, 0x0304, 16, 0xA0B0};
    const wavfile::WaveFormatBytes expected = {0x01, 0x00, 0x02, 0x00, 0x45, 0x23,
                                               0x01, 0x00, 0xEF, 0xCD, 0xAB, 0x89,
                                               0x04, 0x03, 0x10, 0x00, 0xB0, 0xA0};
    EXPECT_EQ(wavfile::EncodeWaveFormat(format), expected);
    EXPECT_EQ(wavfile::DecodeWaveFormat(expected), format);
}

TEST(WaveFormatRecord, StartsAllZero) {
    EXPECT_EQ(wavfile::EncodeWaveFormat(WaveFormat{}), wavfile::WaveFormatBytes{});
}

struct BuildCase {
    int bits, rate, channels;
    WaveFormat expected;
};

class BuildWaveFormat : public testing::TestWithParam<BuildCase> {};

// The byte rate never counts the channels: stereo gets the mono value.
TEST_P(BuildWaveFormat, LeavesTheChannelsOutOfTheByteRate) {
    const BuildCase& c = GetParam();
    EXPECT_EQ(wavfile::BuildWaveFormat(c.bits, c.rate, c.channels), c.expected);
}

// The block size does count the channels: 16 bits in stereo give 2 * 2 = 4, beside a byte rate of
// 22050 * 2 = 44100. In the last case 0x10010 bits are 0x2002 = 8194 bytes, so the rate is 8000 *
// 8194 = 65552000, and 0x10001 * 0x2002 keeps 0x2002 in its low 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Rules, BuildWaveFormat,
    testing::Values(BuildCase{16, 22050, 1, {1, 1, 22050, 44100, 2, 16, 0}},
                    BuildCase{16, 22050, 2, {1, 2, 22050, 44100, 4, 16, 0}},
                    BuildCase{8, 22050, 1, {1, 1, 22050, 22050, 1, 8, 0}},
                    BuildCase{8, 44100, 2, {1, 2, 44100, 44100, 2, 8, 0}},
                    // Only the low 16 bits of channels and bits are kept.
                    BuildCase{0x10010, 8000, 0x10001, {1, 1, 8000, 65552000, 0x2002, 0x10, 0}}));

}  // namespace
