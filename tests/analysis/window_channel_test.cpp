/*
 * Checks that WindowChannel picks one channel out of interleaved PCM bytes, turns each sample into
 * a signed number and stores its product with a Hamming window in fftIn. The expected values come
 * from evaluating the window formula in long double and rounding once, and most comparisons are
 * exact. The fixture fills fftIn with 99.0 beforehand, so an element that was not written can be
 * told from one set to zero. The cases cover channel layouts, sample encodings, frames partly or
 * wholly outside the data, and sizes and depths that must leave the buffer alone.
 */
#include "analysis/window_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "support/sample_bytes.h"

namespace analysis {
namespace {

// The symmetric Hamming window as written down: 0.54 - 0.46 cos(2i pi / (n - 1)).
long double Window(std::int32_t i, std::int32_t n) {
    // Dividing by n - 1 puts 0.08 at both ends, and it is why n must be at least 2 here.
    return 0.54L - 0.46L * std::cos(static_cast<long double>(2 * i) *
                                    std::numbers::pi_v<long double> / (n - 1));
}

double Windowed(std::int32_t i, std::int32_t n, int sample) {
    // The product is formed in long double and rounded once. Rounding the window to double first
    // could change the last bit and break the exact comparisons.
    return static_cast<double>(Window(i, n) * sample);
}

// A distinct sample value for every (frame, channel), within 8 bits.
int SampleValue(std::int32_t frame, int channel) {
    // Channel 0 stays within -100 to -61 and channel 1 within 60 to 99, so reading the wrong
    // channel cannot give a matching sample.
    return (channel == 0 ? -100 : 60) + frame % 40;
}

std::vector<std::uint8_t> Interleaved(std::int32_t frames, int channels, int bits) {
    std::vector<std::uint8_t> data;
    for (std::int32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Times 300 the values run from -30000 to 29700, which fits 16 bits and puts both
            // bytes of a sample to use.
            const int value = SampleValue(i, c) * (bits == 16 ? 300 : 1);
            if (bits == 8) {
                // Unsigned 8-bit sound has its zero at 128, so -100 is stored as 28 and 99 as 227.
                data.push_back(static_cast<std::uint8_t>(value + 128));
            } else {
                testsupport::AppendSample16(data, static_cast<std::int16_t>(value));
            }
        }
    }
    return data;
}

class WindowChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 2048));
        std::fill(buffers.fftIn.begin(), buffers.fftIn.end(), 99.0);
    }

    SpectrumBuffers buffers;
};

struct ChannelCase {
    int bits;
    int channels;
    int channel;
    std::int32_t n;
};

class WindowChannelLayoutTest : public WindowChannelTest,
                                public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(WindowChannelLayoutTest, ReadsTheChannelsSamplesAndAppliesTheWindow) {
    const ChannelCase c = GetParam();
    const std::int32_t leadingFrames = 3;  // the frame starts at a non-zero offset
    // The data ends exactly with the last sample of the frame, so nothing past it is available to
    // read.
    const std::vector<std::uint8_t> data = Interleaved(c.n + leadingFrames, c.channels, c.bits);
    // The offset counts bytes, not frames: three 16-bit stereo frames make 3 * 2 * 16 / 8 = 12.
    const std::int64_t offset = std::int64_t{leadingFrames} * c.channels * c.bits / 8;
    WindowChannel(buffers, c.n, data, offset, c.channel, c.channels, c.bits);
    const int scale = c.bits == 16 ? 300 : 1;
    for (std::int32_t i = 0; i < c.n; ++i) {
        ASSERT_EQ(buffers.fftIn[i],
                  Windowed(i, c.n, SampleValue(i + leadingFrames, c.channel) * scale))
            << "sample " << i;
    }
    // This reads one element past the frame, so a case may have at most n = 2047 with the 2048
    // elements allocated.
    EXPECT_EQ(buffers.fftIn[c.n], 99.0);  // nothing beyond the frame
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowChannelLayoutTest,
                         ::testing::Values(ChannelCase{8, 1, 0, 256}, ChannelCase{8, 2, 0, 256},
                                           ChannelCase{8, 2, 1, 256}, ChannelCase{16, 1, 0, 2047},
                                           ChannelCase{16, 2, 0, 512}, ChannelCase{16, 2, 1, 512},
                                           ChannelCase{16, 2, 1, 100}));

TEST_F(WindowChannelTest, WindowRunsFromPointZeroEightToOneAndBack) {
    const std::vector<std::uint8_t> data(2048 * 2, 0xFF);  // 16-bit -1 everywhere
    WindowChannel(buffers, 2048, data, 0, 0, 1, 16);
    EXPECT_NEAR(buffers.fftIn[0], -0.08, 1e-15);
    EXPECT_EQ(buffers.fftIn[0], buffers.fftIn[2047]);
    // With an even n the top of the window falls between two samples, at 1023.5. Each neighbour is
    // pi / 2047 away in angle, which costs about 0.46 * (pi / 2047)^2 / 2 = 5.4e-7, just inside
    // the tolerance.
    EXPECT_NEAR(buffers.fftIn[1023], -1.0, 1e-6);
    EXPECT_NEAR(buffers.fftIn[1024], -1.0, 1e-6);
}

TEST_F(WindowChannelTest, ReadsSignedSixteenBitLittleEndianAndUnsignedEightBit) {
    // The pairs are low byte first, so 00 80 is 0x8000, the lowest sample, and FF 7F the highest.
    const std::vector<std::uint8_t> sixteen = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0xFF, 0xFF};
    WindowChannel(buffers, 4, sixteen, 0, 0, 1, 16);
    const int expected16[] = {-32768, 32767, 0x1234, -1};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buffers.fftIn[i], Windowed(i, 4, expected16[i])) << i;
    }
    const std::vector<std::uint8_t> eight = {0, 255, 128, 1};
    WindowChannel(buffers, 4, eight, 0, 0, 1, 8);
    const int expected8[] = {-128, 127, 0, -127};
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(buffers.fftIn[i], Windowed(i, 4, expected8[i])) << i;
    }
}

// Frames that lie wholly inside the data take a path of their own; every size
// the transform accepts must still give the product of the written-down window
// and each sample, down to the last bit, at both depths and over the full range
// of sample values.
TEST(WindowChannelWholeFrames, EverySizeGivesTheWindowTimesEachSample) {
    SpectrumBuffers buffers;
    ASSERT_TRUE(AllocateSpectrumBuffers(buffers, 8192));
    std::mt19937 random(7);
    for (const int bits : {8, 16}) {
        for (std::int32_t n = 2; n <= 8192; n *= 2) {
            // Exactly n stereo frames, so the frame read from offset 0 lies wholly inside the
            // data.
            std::vector<std::uint8_t> data(static_cast<std::size_t>(n) * 2 * bits / 8);
            for (std::uint8_t& byte : data) {
                byte = static_cast<std::uint8_t>(random());
            }
            // The most negative sample of either depth in frame 0 of channel 1.
            if (bits == 8) {
                data[1] = 0x00;
            } else {
                data[2] = 0x00;
                data[3] = 0x80;
            }
            WindowChannel(buffers, n, data, 0, 1, 2, bits);
            for (std::int32_t i = 0; i < n; ++i) {
                // Channel 1 of frame i is sample 2i + 1 of the interleaved data: at 16 bits, frame
                // 1 starts at byte 3 * 2 = 6.
                const std::size_t at = static_cast<std::size_t>(2 * i + 1) * bits / 8;
                // The cast to 16 bits restores the sign, turning 0x8000 into -32768 instead of
                // 32768.
                const int sample = bits == 8
                                       ? data[at] - 128
                                       : static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
                ASSERT_EQ(buffers.fftIn[i], Windowed(i, n, sample))
                    << bits << " bits, n = " << n << ", sample " << i;
            }
        }
    }
}

TEST_F(WindowChannelTest, SamplesOutsideTheDataCountAsSilence) {
    struct Case {
        const char* name;
        std::size_t dataBytes;
        std::int64_t offset;
        std::int32_t firstInside;  // sample frames [firstInside, endInside) lie in the data
        std::int32_t endInside;
    };
    const std::int32_t n = 16;
    // 21 bytes hold ten whole samples, and the odd byte left over must not count as an eleventh.
    // An offset of -6 puts three samples before the data, so sample 3 reads byte 0. Near the
    // limits, adding a sample's position to INT64_MAX - 3 or negating INT64_MIN would overflow.
    // Equal bounds of 0 and 0 mean that no sample lies inside.
    for (const Case c :
         {Case{"data ends inside the frame", 21, 0, 0, 10},  // odd byte count
          Case{"offset before the data", 32, -6, 3, 16}, Case{"offset past the data", 32, 40, 0, 0},
          Case{"offset near the 64-bit limit", 32, INT64_MAX - 3, 0, 0},
          Case{"offset near the negative limit", 32, INT64_MIN, 0, 0}}) {
        const std::vector<std::uint8_t> data(c.dataBytes, 0x10);  // 0x1010 = 4112
        // Refilled for each case, so a zero found afterwards was written by this call and is not
        // left from the one before.
        std::fill(buffers.fftIn.begin(), buffers.fftIn.end(), 99.0);
        WindowChannel(buffers, n, data, c.offset, 0, 1, 16);
        for (std::int32_t i = 0; i < n; ++i) {
            const bool inside = i >= c.firstInside && i < c.endInside;
            EXPECT_EQ(buffers.fftIn[i], inside ? Windowed(i, n, 0x1010) : 0.0)
                << c.name << ", sample " << i;
        }
    }
}

TEST_F(WindowChannelTest, LeavesTheInputAloneForUnsupportedDepthsAndSizes) {
    // Long enough for 4096 mono frames of up to 24 bits, so a shortage of data cannot be why the
    // input stays as it was.
    const std::vector<std::uint8_t> data(3 * 4096, 0x40);
    struct Case {
        std::int32_t n;
        int bits;
    };
    // 4096 and 2049 exceed the 2048 samples allocated, and a single sample would make the window
    // divide by zero.
    for (const Case c : {Case{256, 24}, Case{256, 32}, Case{256, 0}, Case{256, 12}, Case{4096, 16},
                         Case{2049, 8}, Case{1, 16}, Case{0, 16}, Case{-256, 16}}) {
        WindowChannel(buffers, c.n, data, 0, 0, 1, c.bits);
        for (std::int32_t i = 0; i < 2048; ++i) {
            ASSERT_EQ(buffers.fftIn[i], 99.0) << c.n << " frames, " << c.bits << " bits";
        }
    }
}

}  // namespace
}  // namespace analysis
