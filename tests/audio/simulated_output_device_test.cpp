#include "audio/simulated_output_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/device_messages.h"
#include "recording_listener.h"

namespace audio {
namespace {

constexpr PcmFormat kMono16{1, 22050, 16, 2};

class SimulatedOutputTest : public ::testing::Test {
  protected:
    // Opens the device and writes `bytes` bytes of a prepared block.
    void playBlock(std::uint32_t bytes, const PcmFormat& format = kMono16) {
        samples.assign(bytes, 0x11);
        header.data = samples.data();
        header.bufferLength = bytes;
        ASSERT_TRUE(device.open(format, listener));
        ASSERT_TRUE(device.prepareHeader(header));
        ASSERT_TRUE(device.write(header));
    }
    std::uint32_t position() {
        std::uint32_t bytes = 0;
        EXPECT_TRUE(device.position(bytes)) << device.errorText();
        return bytes;
    }

    SimulatedClock clock;
    CompletionQueue completions;
    SimulatedOutputDevice device{clock, completions};
    RecordingListener listener;
    std::vector<std::uint8_t> samples;
    WaveHeader header;
};

struct PlayCase {
    PcmFormat format;
    std::uint32_t bytes;
    std::uint64_t endMs;  // first millisecond at which every byte has played
};

class SimulatedOutputTiming : public SimulatedOutputTest,
                              public ::testing::WithParamInterface<PlayCase> {};

TEST_P(SimulatedOutputTiming, DoneOnceWhenTheClockPassesTheEndOfTheBlock) {
    const PlayCase& c = GetParam();
    playBlock(c.bytes, c.format);

    clock.advance(c.endMs - 1);
    completions.deliverPending();
    EXPECT_TRUE(listener.completions.empty());
    EXPECT_LT(position(), c.bytes);
    EXPECT_EQ(position() % c.format.blockAlign, 0u);

    clock.advance(1);
    EXPECT_TRUE(listener.completions.empty()) << "delivered from inside advance()";
    EXPECT_EQ(completions.deliverPending(), 1u);
    clock.advance(5000);
    EXPECT_EQ(completions.deliverPending(), 0u);
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_TRUE(listener.completions[0].output);
    EXPECT_EQ(listener.completions[0].header, &header);
    EXPECT_EQ(position(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SimulatedOutputTiming,
    ::testing::Values(PlayCase{kMono16, 44100, 1000},                   // exactly one second
                      PlayCase{PcmFormat{2, 22050, 16, 4}, 8820, 100},  // 0.1 s stereo
                      PlayCase{PcmFormat{1, 8000, 8, 1}, 8001, 1001},   // rounds the end up
                      PlayCase{kMono16, 1000, 23}));                    // 22.7 ms

TEST_F(SimulatedOutputTest, PositionFollowsTheClockInWholeFrames) {
    playBlock(44100);
    const std::vector<std::pair<std::uint64_t, std::uint32_t>> steps{
        {0, 0}, {200, 8820}, {1, 8864}, {99, 13230}, {500, 35280}};
    for (const auto& [advanceMs, expected] : steps) {
        clock.advance(advanceMs);
        EXPECT_EQ(position(), expected) << "at " << clock.nowMs() << " ms";
    }
}

TEST_F(SimulatedOutputTest, ResetHandsTheBlockBackOnceAndRewindsThePosition) {
    playBlock(44100);
    clock.advance(300);
    const std::uint32_t before = position();
    ASSERT_TRUE(device.pause());
    clock.advance(300);
    EXPECT_EQ(position(), before) << "a paused block does not go on";
    ASSERT_TRUE(device.reset());
    EXPECT_EQ(position(), 0u);
    clock.advance(2000);
    EXPECT_EQ(completions.deliverPending(), 1u);
    EXPECT_EQ(listener.completions.size(), 1u);
    ASSERT_TRUE(device.unprepareHeader(header));
    ASSERT_TRUE(device.close());
}

TEST_F(SimulatedOutputTest, ResetAfterTheEndAddsNoSecondDone) {
    playBlock(4410);
    clock.advance(100);
    ASSERT_TRUE(device.reset());
    EXPECT_EQ(completions.deliverPending(), 1u);
}

TEST_F(SimulatedOutputTest, CompletionSurvivesTheCloseThatFollowsTheReset) {
    playBlock(4410);
    ASSERT_TRUE(device.reset());
    ASSERT_TRUE(device.unprepareHeader(header));
    ASSERT_TRUE(device.close());
    EXPECT_EQ(completions.deliverPending(), 1u);
    EXPECT_EQ(device.openCount(), 1);
    EXPECT_EQ(device.closeCount(), 1);
}

TEST_F(SimulatedOutputTest, RefusesMisuseWithADeviceMessage) {
    playBlock(4410);
    EXPECT_FALSE(device.write(header));
    EXPECT_EQ(device.errorText(), messages::kStillPlaying);
    EXPECT_FALSE(device.unprepareHeader(header));
    EXPECT_EQ(device.errorText(), messages::kStillPlaying);
    EXPECT_FALSE(device.open(kMono16, listener));
    EXPECT_EQ(device.errorText(), messages::kAlreadyOpen);

    WaveHeader unprepared{samples.data(), 2, 0, 0, 0, false};
    ASSERT_TRUE(device.reset());
    EXPECT_FALSE(device.write(unprepared));
    EXPECT_EQ(device.errorText(), messages::kUnprepared);

    ASSERT_TRUE(device.close());
    std::uint32_t bytes = 0;
    EXPECT_FALSE(device.position(bytes));
    EXPECT_EQ(device.errorText(), messages::kInvalidHandle);
    EXPECT_FALSE(device.open(PcmFormat{1, 22050, 16, 4}, listener));
    EXPECT_EQ(device.errorText(), messages::kBadFormat);
}

TEST_F(SimulatedOutputTest, CloseWhilePlayingDropsTheBlockWithoutCompletion) {
    playBlock(4410);
    ASSERT_TRUE(device.close());
    clock.advance(1000);
    EXPECT_EQ(completions.deliverPending(), 0u);
    EXPECT_FALSE(device.isOpen());
}

TEST_F(SimulatedOutputTest, EmptyBlockIsDoneAtOnceAndEveryWriteIsKept) {
    playBlock(0);
    EXPECT_EQ(completions.deliverPending(), 1u);
    std::vector<std::uint8_t> second{1, 2, 3, 4};
    WaveHeader next{second.data(), 4, 0, 0, 0, false};
    ASSERT_TRUE(device.prepareHeader(next));
    ASSERT_TRUE(device.write(next));
    ASSERT_EQ(device.writtenBlocks().size(), 2u);
    EXPECT_TRUE(device.writtenBlocks()[0].empty());
    EXPECT_EQ(device.writtenBlocks()[1], second);
}

}  // namespace
}  // namespace audio
