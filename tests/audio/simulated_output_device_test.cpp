/*
 * Drives a simulated sound output by hand: the tests move a clock they own, ask for the play
 * position and collect the notices of finished blocks. The clock decides when a block ends, but
 * the notice then waits in the completion queue until DeliverPending hands it to the listener, so
 * a test that waits for an end has to advance first and deliver second. The fixture holds these
 * parts together, and PlayBlock brings a test to the point where one block has been written to an
 * open device.
 */
#include "audio/simulated_output_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/device_messages.h"
#include "recording_listener.h"

namespace audio {
namespace {

// One channel at 22050 Hz with 2 bytes to a frame: a second takes 44100 bytes, a millisecond 44.1.
constexpr PcmFormat kMono16{1, 22050, 16, 2};

class SimulatedOutputTest : public ::testing::Test {
  protected:
    // Opens the device and writes `bytes` bytes of a prepared block.
    void PlayBlock(std::uint32_t bytes, const PcmFormat& format = kMono16) {
        samples.assign(bytes, 0x11);
        // The header points into samples, so samples must not be resized while the block is out.
        header.data = samples.data();
        header.bufferLength = bytes;
        // The device takes a block only in this order: open, prepare, write. A failed ASSERT
        // leaves this helper alone, not the test that called it.
        ASSERT_TRUE(device.Open(format, listener));
        ASSERT_TRUE(device.PrepareHeader(header));
        ASSERT_TRUE(device.Write(header));
    }
    std::uint32_t Position() {
        std::uint32_t bytes = 0;
        EXPECT_TRUE(device.Position(bytes)) << device.ErrorText();
        return bytes;
    }

    SimulatedClock clock;
    CompletionQueue completions;
    // Declared after clock and completions because members are built in declaration order and the
    // device is given both.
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
    PlayBlock(c.bytes, c.format);

    // One millisecond short of the end, part of the block is still unplayed. For the 1000-byte
    // case that is 22 ms, or 485.1 frames, which must read as 485 whole frames, 970 bytes.
    clock.Advance(c.endMs - 1);
    completions.DeliverPending();
    EXPECT_TRUE(listener.completions.empty());
    EXPECT_LT(Position(), c.bytes);
    EXPECT_EQ(Position() % c.format.blockAlign, 0u);

    clock.Advance(1);
    EXPECT_TRUE(listener.completions.empty()) << "delivered from inside advance()";
    EXPECT_EQ(completions.DeliverPending(), 1u);
    // Time beyond the end must neither queue a second notice nor carry the position past the size
    // of the block.
    clock.Advance(5000);
    EXPECT_EQ(completions.DeliverPending(), 0u);
    ASSERT_EQ(listener.completions.size(), 1u);
    EXPECT_TRUE(listener.completions[0].output);
    EXPECT_EQ(listener.completions[0].header, &header);
    EXPECT_EQ(Position(), c.bytes);
}

// The end is the playing time rounded up to a whole millisecond: 8001 bytes at 8 bytes per
// millisecond last 1000.125 ms, hence 1001, and 1000 bytes at 44.1 last 22.68 ms, hence 23.
INSTANTIATE_TEST_SUITE_P(
    Formats, SimulatedOutputTiming,
    ::testing::Values(PlayCase{kMono16, 44100, 1000},                   // exactly one second
                      PlayCase{PcmFormat{2, 22050, 16, 4}, 8820, 100},  // 0.1 s stereo
                      PlayCase{PcmFormat{1, 8000, 8, 1}, 8001, 1001},   // rounds the end up
                      PlayCase{kMono16, 1000, 23}));                    // 22.7 ms

TEST_F(SimulatedOutputTest, PositionFollowsTheClockInWholeFrames) {
    PlayBlock(44100);
    // Each pair is a step of the clock and the position after it, so the times add up to 0, 200,
    // 201, 300 and 800 ms. At 201 ms 4432.05 frames have played, and the fraction is dropped: 4432
    // frames are 8864 bytes.
    const std::vector<std::pair<std::uint64_t, std::uint32_t>> steps{
        {0, 0}, {200, 8820}, {1, 8864}, {99, 13230}, {500, 35280}};
    for (const auto& [advanceMs, expected] : steps) {
        clock.Advance(advanceMs);
        EXPECT_EQ(Position(), expected) << "at " << clock.NowMs() << " ms";
    }
}

TEST_F(SimulatedOutputTest, ResetHandsTheBlockBackOnceAndRewindsThePosition) {
    PlayBlock(44100);
    clock.Advance(300);
    const std::uint32_t before = Position();
    ASSERT_TRUE(device.Pause());
    clock.Advance(300);
    EXPECT_EQ(Position(), before) << "a paused block does not go on";
    ASSERT_TRUE(device.Reset());
    EXPECT_EQ(Position(), 0u);
    // The clock runs far past the block's former end, so a completion still scheduled from before
    // the reset would show up as a second one.
    clock.Advance(2000);
    EXPECT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(listener.completions.size(), 1u);
    ASSERT_TRUE(device.UnprepareHeader(header));
    ASSERT_TRUE(device.Close());
}

TEST_F(SimulatedOutputTest, ResetAfterTheEndAddsNoSecondDone) {
    PlayBlock(4410);
    // 4410 bytes last exactly 100 ms, so the block's own completion is already queued when Reset
    // comes.
    clock.Advance(100);
    ASSERT_TRUE(device.Reset());
    EXPECT_EQ(completions.DeliverPending(), 1u);
}

TEST_F(SimulatedOutputTest, CompletionSurvivesTheCloseThatFollowsTheReset) {
    PlayBlock(4410);
    ASSERT_TRUE(device.Reset());
    ASSERT_TRUE(device.UnprepareHeader(header));
    ASSERT_TRUE(device.Close());
    // Unpreparing and closing are accepted while the notice is still undelivered; it stays in the
    // queue, which is separate from the device.
    EXPECT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(device.OpenCount(), 1);
    EXPECT_EQ(device.CloseCount(), 1);
}

TEST_F(SimulatedOutputTest, RefusesMisuseWithADeviceMessage) {
    PlayBlock(4410);
    EXPECT_FALSE(device.Write(header));
    EXPECT_EQ(device.ErrorText(), messages::kStillPlaying);
    EXPECT_FALSE(device.UnprepareHeader(header));
    EXPECT_EQ(device.ErrorText(), messages::kStillPlaying);
    EXPECT_FALSE(device.Open(kMono16, listener));
    EXPECT_EQ(device.ErrorText(), messages::kAlreadyOpen);

    WaveHeader unprepared{samples.data(), 2, 0, 0, 0, false};
    // The playing block has to be handed back first, so that the refusal below is about the
    // missing preparation and not about a block still playing.
    ASSERT_TRUE(device.Reset());
    EXPECT_FALSE(device.Write(unprepared));
    EXPECT_EQ(device.ErrorText(), messages::kUnprepared);

    ASSERT_TRUE(device.Close());
    std::uint32_t bytes = 0;
    EXPECT_FALSE(device.Position(bytes));
    EXPECT_EQ(device.ErrorText(), messages::kInvalidHandle);
    // A mono 16-bit frame is 2 bytes, so a block alignment of 4 contradicts the other fields. The
    // device is closed by now, which keeps kAlreadyOpen out of the answer.
    EXPECT_FALSE(device.Open(PcmFormat{1, 22050, 16, 4}, listener));
    EXPECT_EQ(device.ErrorText(), messages::kBadFormat);
}

TEST_F(SimulatedOutputTest, CloseWhilePlayingDropsTheBlockWithoutCompletion) {
    PlayBlock(4410);
    ASSERT_TRUE(device.Close());
    clock.Advance(1000);
    EXPECT_EQ(completions.DeliverPending(), 0u);
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(SimulatedOutputTest, EmptyBlockIsDoneAtOnceAndEveryWriteIsKept) {
    PlayBlock(0);
    // The clock has not moved: a block of no bytes ends at the moment it is written.
    EXPECT_EQ(completions.DeliverPending(), 1u);
    std::vector<std::uint8_t> second{1, 2, 3, 4};
    WaveHeader next{second.data(), 4, 0, 0, 0, false};
    ASSERT_TRUE(device.PrepareHeader(next));
    ASSERT_TRUE(device.Write(next));
    ASSERT_EQ(device.WrittenBlocks().size(), 2u);
    EXPECT_TRUE(device.WrittenBlocks()[0].empty());
    EXPECT_EQ(device.WrittenBlocks()[1], second);
}

}  // namespace
}  // namespace audio
