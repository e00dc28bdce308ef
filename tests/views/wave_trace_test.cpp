/*
 * Builds sample buffers, passes them to DrawWave and reads the traces back from a RecordingCanvas.
 * The channels are told apart by pen colour, red for the first and blue for the second, and
 * TraceIn collects the points of one colour. Sample i of n lands on column i × 561 / n, and its
 * height is measured from the channel's baseline. The returned bool is false only when a 16-bit
 * sample with index 1 to 19 exceeds 32000, which also ends that channel's trace.
 */
#include "views/wave_trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/recording_canvas.h"
#include "support/sample_bytes.h"

namespace views {
namespace {

using ::testing::IsEmpty;

constexpr int kWidth = 561;
constexpr int kHeight = 174;

std::vector<std::uint8_t> Bytes16(const std::vector<int>& samples) {
    std::vector<std::uint8_t> bytes;
    for (int sample : samples) {
        // The cast keeps the value only within −32768 to 32767, so callers have to stay in that
        // range.
        testsupport::AppendSample16(bytes, static_cast<std::int16_t>(sample));
    }
    return bytes;
}

// Interleaves two channels of equal length sample by sample.
std::vector<int> Interleave(const std::vector<int>& first, const std::vector<int>& second) {
    // The length is taken from the first channel alone; a shorter second one would be read past
    // its end.
    std::vector<int> both;
    for (std::size_t i = 0; i < first.size(); ++i) {
        both.push_back(first[i]);
        both.push_back(second[i]);
    }
    return both;
}

// The trace drawn in one pen colour: its starting point and every line end.
struct Trace {
    std::vector<int> xs;
    std::vector<int> ys;
};

// Relies on the pen being selected before the MoveTo, since the starting point is recognised by
// its pen colour too. One MoveTo and k lines give k + 1 points.
Trace TraceIn(const RecordingCanvas& canvas, common::Colour pen) {
    Trace trace;
    for (const CanvasOp& op : canvas.Ops()) {
        if ((op.kind == CanvasOpKind::MoveTo || op.kind == CanvasOpKind::LineTo) &&
            op.penColour == pen) {
            trace.xs.push_back(op.x2);
            trace.ys.push_back(op.y2);
        }
    }
    return trace;
}

struct BaselineCase {
    int channels;
    int bits;
    std::vector<int> baselines;  // red trace first, then blue
};

class WaveBaselineTest : public ::testing::TestWithParam<BaselineCase> {};

TEST_P(WaveBaselineTest, SilenceLiesOnEachChannelsBaseline) {
    const BaselineCase& c = GetParam();
    constexpr std::int32_t n = 64;
    const std::size_t samples = static_cast<std::size_t>(n * c.channels);
    // Silence is 128 in unsigned 8-bit samples and 0 in signed 16-bit ones.
    const std::vector<std::uint8_t> frame = c.bits == 8 ? std::vector<std::uint8_t>(samples, 128)
                                                        : Bytes16(std::vector<int>(samples, 0));
    RecordingCanvas canvas(kWidth, kHeight);

    EXPECT_TRUE(DrawWave(n, frame, c.channels, c.bits, 7, canvas));

    // In the order of the channels, matching the order of the baselines in the case.
    const common::Colour pens[] = {common::colours::kRed, common::colours::kBlue};
    for (std::size_t channel = 0; channel < c.baselines.size(); ++channel) {
        const Trace trace = TraceIn(canvas, pens[channel]);
        ASSERT_EQ(trace.ys.size(), static_cast<std::size_t>(n)) << channel;
        EXPECT_EQ(trace.ys, std::vector<int>(n, c.baselines[channel])) << channel;
    }
    // A mono frame must not leave a second trace.
    if (c.channels == 1) {
        EXPECT_THAT(TraceIn(canvas, common::colours::kBlue).xs, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WaveBaselineTest,
                         ::testing::Values(BaselineCase{1, 8, {87}}, BaselineCase{1, 16, {87}},
                                           BaselineCase{2, 8, {58, 116}},
                                           BaselineCase{2, 16, {58, 116}}));

TEST(DrawWave, SpreadsTheFrameAcrossTheWidth) {
    constexpr std::int32_t n = 2048;
    RecordingCanvas canvas(kWidth, kHeight);
    DrawWave(n, Bytes16(std::vector<int>(n, 0)), 1, 16, 7, canvas);

    const Trace trace = TraceIn(canvas, common::colours::kRed);
    ASSERT_EQ(trace.xs.size(), static_cast<std::size_t>(n));
    // A single MoveTo shows that the trace is one unbroken line.
    EXPECT_EQ(canvas.OpsOf(CanvasOpKind::MoveTo).size(), 1u);
    // i × 561 / 2048: 0.27 → 0, 0.55 → 1, …, 560.73 → 561.
    EXPECT_EQ(trace.xs[0], 0);
    EXPECT_EQ(trace.xs[1], 0);
    EXPECT_EQ(trace.xs[2], 1);
    // The last point is on column 561, one past the last visible one, so the trace reaches the
    // right edge.
    EXPECT_EQ(trace.xs[n - 1], 561);
}

struct LevelCase {
    int bits;
    int sample;
    int gain;
    int row;
};

class WaveLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WaveLevelTest, SampleLandsOnRow) {
    // Samples 1 … 19 stay silent so that full scale passes the clipping test.
    const LevelCase& c = GetParam();
    constexpr std::int32_t n = 24;
    const int silence = c.bits == 8 ? 128 : 0;
    std::vector<int> samples(n, silence);
    // The level sits on the first and last samples, indexes 0 and 23, both outside the tested
    // range of 1 to 19. A full-scale value in between would cut the trace short and there would be
    // no last point to check.
    samples[0] = c.sample;
    samples[n - 1] = c.sample;
    std::vector<std::uint8_t> frame;
    if (c.bits == 8) {
        frame.assign(samples.begin(), samples.end());
    } else {
        frame = Bytes16(samples);
    }
    RecordingCanvas canvas(kWidth, kHeight);

    EXPECT_TRUE(DrawWave(n, frame, 1, c.bits, c.gain, canvas));

    const Trace trace = TraceIn(canvas, common::colours::kRed);
    ASSERT_EQ(trace.ys.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(trace.ys.front(), c.row);
    EXPECT_EQ(trace.ys.back(), c.row);
    // A silent neighbour stays on the baseline, so the level moves only its own point.
    EXPECT_EQ(trace.ys[1], 87);
}

// At gain 1 full scale reaches a quarter of the height from the baseline 87;
// 130.5 rounds to the even 130. At gain 10 the trace leaves the view.
INSTANTIATE_TEST_SUITE_P(Gains, WaveLevelTest,
                         ::testing::Values(LevelCase{16, 32767, 1, 44},
                                           LevelCase{16, -32768, 1, 130},
                                           LevelCase{16, 32767, 10, -348},
                                           LevelCase{16, -32768, 10, 522}, LevelCase{8, 255, 1, 44},
                                           LevelCase{8, 0, 1, 130}, LevelCase{8, 255, 10, -345},
                                           LevelCase{8, 0, 10, 522}));

struct ClipCase {
    const char* name;
    std::size_t index;
    int value;
    // The value DrawWave returns: false when a sample ended the trace.
    bool levelOk;
    // Number of LineTo operations. Sample 0 is a MoveTo, so a full trace of 32 samples has 31.
    std::size_t lines;
};

class WaveClipTest : public ::testing::TestWithParam<ClipCase> {};

constexpr std::int32_t kClipFrame = 32;

TEST_P(WaveClipTest, OnlyHighEarlySamplesEndTheTrace) {
    const ClipCase& c = GetParam();
    // The other samples are at 1000, well below the limit, so only the one replaced next can end
    // the trace.
    std::vector<int> samples(kClipFrame, 1000);
    samples[c.index] = c.value;
    RecordingCanvas canvas(kWidth, kHeight);

    EXPECT_EQ(DrawWave(kClipFrame, Bytes16(samples), 1, 16, 7, canvas), c.levelOk);
    EXPECT_EQ(canvas.OpsOf(CanvasOpKind::LineTo).size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, WaveClipTest,
    ::testing::Values(ClipCase{"Sample5Above", 5, 32001, false, 4},
                      ClipCase{"Sample1Above", 1, 32001, false, 0},
                      ClipCase{"Sample19Above", 19, 32001, false, 18},
                      ClipCase{"Sample20Above", 20, 32001, true, kClipFrame - 1},
                      ClipCase{"Sample0Above", 0, 32767, true, kClipFrame - 1},
                      ClipCase{"Sample5AtLimit", 5, 32000, true, kClipFrame - 1},
                      ClipCase{"Sample5Lowest", 5, -32768, true, kClipFrame - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawWave, ClippingEndsOnlyThatChannelsTrace) {
    std::vector<int> loud(kClipFrame, 0);
    // Index 5 leaves samples 0 to 4, which are the 5 points expected below.
    loud[5] = 32001;
    const std::vector<int> quiet(kClipFrame, 0);

    RecordingCanvas firstClips(kWidth, kHeight);
    // The result covers both channels, yet the second trace has to be drawn in full after the
    // first one ended.
    EXPECT_FALSE(DrawWave(kClipFrame, Bytes16(Interleave(loud, quiet)), 2, 16, 7, firstClips));
    EXPECT_EQ(TraceIn(firstClips, common::colours::kRed).xs.size(), 5u);
    EXPECT_EQ(TraceIn(firstClips, common::colours::kBlue).xs.size(),
              static_cast<std::size_t>(kClipFrame));

    RecordingCanvas secondClips(kWidth, kHeight);
    EXPECT_FALSE(DrawWave(kClipFrame, Bytes16(Interleave(quiet, loud)), 2, 16, 7, secondClips));
    EXPECT_EQ(TraceIn(secondClips, common::colours::kRed).xs.size(),
              static_cast<std::size_t>(kClipFrame));
    EXPECT_EQ(TraceIn(secondClips, common::colours::kBlue).xs.size(), 5u);
}

TEST(DrawWave, EightBitTracesAreNeverTestedForClipping) {
    RecordingCanvas canvas(kWidth, kHeight);
    // All 8 samples are at the highest value, and 7 of them have indexes that would be tested in a
    // 16-bit frame.
    EXPECT_TRUE(DrawWave(8, std::vector<std::uint8_t>(8, 255), 1, 8, 7, canvas));
    EXPECT_EQ(canvas.OpsOf(CanvasOpKind::LineTo).size(), 7u);
}

TEST(DrawWave, ShortFrameEndsTheTraceWithoutReadingPastIt) {
    // Ten whole stereo frames, then the start of an eleventh, then bytes that
    // would clip if they were read.
    std::vector<std::uint8_t> buffer = Bytes16(std::vector<int>(20, 0));
    // 40 bytes hold ten stereo frames of 4 bytes. The 3 extra ones contain a complete first sample
    // of 32001 at index 10, so a true result shows that an incomplete frame is skipped for both
    // channels.
    const std::size_t frameBytes = buffer.size() + 3;
    const std::vector<std::uint8_t> poison = Bytes16(std::vector<int>(8, 32001));
    buffer.insert(buffer.end(), poison.begin(), poison.end());
    // The span is made after the insert, which may move the buffer and leave an earlier pointer
    // dangling.
    const std::span<const std::uint8_t> frame(buffer.data(), frameBytes);
    RecordingCanvas canvas(kWidth, kHeight);

    EXPECT_TRUE(DrawWave(2048, frame, 2, 16, 7, canvas));

    for (common::Colour pen : {common::colours::kRed, common::colours::kBlue}) {
        const Trace trace = TraceIn(canvas, pen);
        ASSERT_EQ(trace.xs.size(), 10u);
        // The spacing still belongs to a 2048-frame trace.
        EXPECT_EQ(trace.xs.back(), 2);
    }
}

TEST(DrawWave, NothingToDrawGivesNoTrace) {
    RecordingCanvas canvas(kWidth, kHeight);
    // Three ways to have no sample: an empty frame, one byte where a sample needs two, and a
    // length of 0. They all count as an acceptable level.
    EXPECT_TRUE(DrawWave(2048, {}, 1, 16, 7, canvas));
    const std::vector<std::uint8_t> oneByte = {0x7F};
    EXPECT_TRUE(DrawWave(2048, oneByte, 1, 16, 7, canvas));
    EXPECT_TRUE(DrawWave(0, Bytes16({0, 0}), 1, 16, 7, canvas));
    EXPECT_THAT(canvas.OpsOf(CanvasOpKind::MoveTo), IsEmpty());
    EXPECT_THAT(canvas.OpsOf(CanvasOpKind::LineTo), IsEmpty());
}

TEST(DrawWave, LayoutsOutsideMonoAndStereoAtEightOrSixteenBitsDrawNothing) {
    // 1024 bytes are enough for 64 frames of the largest layout listed, 2 channels of 32 bits at
    // 512 bytes, so the empty result comes from the layout and not from a lack of data.
    const std::vector<std::uint8_t> frame(1024, 0xFF);
    const std::pair<int, int> layouts[] = {{0, 16}, {3, 16}, {1, 24}, {2, 12}, {1, 0}, {2, 32}};
    for (const auto& [channels, bits] : layouts) {
        RecordingCanvas canvas(kWidth, kHeight);
        EXPECT_TRUE(DrawWave(64, frame, channels, bits, 7, canvas));
        EXPECT_THAT(canvas.OpsOf(CanvasOpKind::MoveTo), IsEmpty()) << channels << "/" << bits;
        EXPECT_THAT(canvas.OpsOf(CanvasOpKind::LineTo), IsEmpty()) << channels << "/" << bits;
    }
}

}  // namespace
}  // namespace views
