/*
 * Drives the simulated input device with a hand-advanced clock and checks which block is filled
 * when, with which part of the stream. The source numbers its frames, so a stored sample tells its
 * position and lost sound shows as a jump. Advancing the clock fills blocks and posts completions;
 * the listener hears of them when DeliverPending is called, so each test advances, delivers and
 * then looks. The fixture starts with two queued blocks on an open device that is not yet
 * recording.
 */
#include "audio/simulated_input_device.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "audio/device_messages.h"
#include "recording_listener.h"

namespace audio {
namespace {

constexpr PcmFormat kStereo16{2, 22050, 16, 4};
constexpr std::uint32_t kBlock = 8820;  // 0.1 s of 16-bit stereo

// Frame f carries f on the left channel and -f on the right, so every stored
// sample says where in the stream it came from.
std::int16_t FrameNumber(std::uint64_t frame, std::uint16_t channel) {
    // The wrap at 30000 keeps both the number and its negative within 16 bits; the tests stay
    // below it, so numbers do not repeat.
    const auto value = static_cast<std::int16_t>(frame % 30000);
    return channel == 0 ? value : static_cast<std::int16_t>(-value);
}

std::int16_t SampleAt(const WaveHeader& header, std::uint32_t frame, int channel) {
    // A stereo frame takes 4 bytes, left sample first, low byte first: -2205 is stored as 0x63,
    // 0xF7.
    const std::uint8_t* at = header.data + frame * 4 + channel * 2;
    return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

class SimulatedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.SetSource(FrameNumber);
        ASSERT_TRUE(device.Open(kStereo16, listener));
        for (std::size_t i = 0; i < headers.size(); ++i) {
            // A filler that is neither silence nor an expected sample: untouched bytes read as
            // -4370, so a block that was not written is noticed.
            buffers[i].assign(kBlock, 0xEE);
            headers[i].data = buffers[i].data();
            headers[i].bufferLength = kBlock;
            ASSERT_TRUE(device.PrepareHeader(headers[i]));
            ASSERT_TRUE(device.AddBuffer(headers[i]));
        }
    }

    SimulatedClock clock;
    CompletionQueue completions;
    SimulatedInputDevice device{clock, completions};
    RecordingListener listener;
    std::array<std::vector<std::uint8_t>, 2> buffers;
    std::array<WaveHeader, 2> headers;
};

TEST_F(SimulatedInputTest, FillsQueuedBlocksInOrderOnePerBlockTime) {
    // Time before Start must not count: the second block below begins at frame 2205, not 1102
    // frames later.
    clock.Advance(50);
    ASSERT_TRUE(device.Start());
    // One millisecond short of the 100 ms that a block of 2205 frames takes.
    clock.Advance(99);
    EXPECT_EQ(completions.DeliverPending(), 0u);
    clock.Advance(1);
    EXPECT_TRUE(listener.completions.empty()) << "delivered from inside advance()";
    ASSERT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(listener.completions[0].header, &headers[0]);
    EXPECT_EQ(listener.completions[0].bytesRecorded, kBlock);

    // Handed straight back, as the recording engine does; the second block comes next.
    ASSERT_TRUE(device.AddBuffer(headers[0]));
    clock.Advance(100);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(listener.completions[1].header, &headers[1]);
    EXPECT_EQ(SampleAt(headers[1], 0, 0), 2205);
    EXPECT_EQ(SampleAt(headers[1], 0, 1), -2205);
    // The last frame of the second block: 2205 + 2204 = 4409, so the third block goes on at 4410
    // without a gap.
    EXPECT_EQ(SampleAt(headers[1], 2204, 0), 4409);

    clock.Advance(100);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(listener.completions[2].header, &headers[0]);
    EXPECT_EQ(SampleAt(headers[0], 0, 0), 4410);
}

TEST_F(SimulatedInputTest, SoundIsLostWhileNoBlockIsQueued) {
    ASSERT_TRUE(device.Start());
    clock.Advance(300);  // two blocks filled, then 0.1 s with nothing queued
    ASSERT_EQ(completions.DeliverPending(), 2u);
    ASSERT_TRUE(device.AddBuffer(headers[0]));
    clock.Advance(100);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    // 300 ms are 6615 frames. The two blocks took 0 to 4409, 4410 to 6614 found no block, and
    // recording resumes at 6615.
    EXPECT_EQ(SampleAt(headers[0], 0, 0), 6615);
}

TEST_F(SimulatedInputTest, ResetHandsBackEveryQueuedBlockInOrderWithWhatItHolds) {
    ASSERT_TRUE(device.Start());
    clock.Advance(150);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    // Queued behind the second block, which is half full by now, so the reset must return the
    // second block first and this one empty.
    ASSERT_TRUE(device.AddBuffer(headers[0]));
    ASSERT_TRUE(device.Reset());
    EXPECT_FALSE(device.IsStarted());
    // The reset releases the blocks at once: they can be unprepared although their completions are
    // not delivered yet.
    ASSERT_TRUE(device.UnprepareHeader(headers[0]));
    ASSERT_TRUE(device.UnprepareHeader(headers[1]));
    ASSERT_TRUE(device.Close());
    // Shows that a closed device posts nothing more, however far the clock moves.
    clock.Advance(500);

    EXPECT_EQ(completions.DeliverPending(), 2u) << "posted completions outlive the close";
    ASSERT_EQ(listener.completions.size(), 3u);
    EXPECT_EQ(listener.completions[1].header, &headers[1]);
    EXPECT_EQ(listener.completions[1].bytesRecorded,
              1102u * 4);  // 3307 frames in 150 ms, 2205 of them in the first block
    EXPECT_EQ(listener.completions[2].header, &headers[0]);
    EXPECT_EQ(listener.completions[2].bytesRecorded, 0u);
}

TEST_F(SimulatedInputTest, StopHandsBackOnlyTheBlockBeingFilled) {
    ASSERT_TRUE(device.Start());
    clock.Advance(20);
    ASSERT_TRUE(device.Stop());
    clock.Advance(500);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(listener.completions[0].header, &headers[0]);
    // 20 ms at 22050 Hz are 441 frames of 4 bytes, 1764 in all.
    EXPECT_EQ(listener.completions[0].bytesRecorded, 441u * 4);
    EXPECT_EQ(device.QueuedCount(), 1u);

    // Starting again goes on into the block that stayed queued.
    ASSERT_TRUE(device.Start());
    clock.Advance(100);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    // The stream stands still while stopped: the 500 ms in between add no frames, so the next one
    // is 441.
    EXPECT_EQ(SampleAt(headers[1], 0, 0), 441);
}

TEST_F(SimulatedInputTest, RefusesBlocksItCannotTake) {
    // The fixture has queued this block already, and the device takes a block once at a time.
    // Input blocks share the "still playing" message with output.
    EXPECT_FALSE(device.AddBuffer(headers[0]));
    EXPECT_EQ(device.ErrorText(), messages::kStillPlaying);
    EXPECT_FALSE(device.UnprepareHeader(headers[0]));
    EXPECT_EQ(device.ErrorText(), messages::kStillPlaying);
    // Less than one 4-byte stereo frame, so not even a single frame would fit. Preparing it still
    // succeeds; the refusal comes from AddBuffer.
    std::array<std::uint8_t, 3> tiny{};
    WaveHeader tooSmall{tiny.data(), 3, 0, 0, 0, false};
    ASSERT_TRUE(device.PrepareHeader(tooSmall));
    EXPECT_FALSE(device.AddBuffer(tooSmall));
    EXPECT_EQ(device.ErrorText(), messages::kInvalidParameter);
}

TEST(SimulatedInput, StoresEightBitSamplesUnsignedAroundTheMiddle) {
    SimulatedClock clock;
    CompletionQueue completions;
    SimulatedInputDevice device{clock, completions};
    RecordingListener listener;
    device.SetSource([](std::uint64_t frame, std::uint16_t) {
        // Lowest, middle and highest 16-bit values, which must come out as 0, 128 and 255 in
        // unsigned 8-bit form.
        const std::array<std::int16_t, 3> values{-32768, 0, 32767};
        return values[frame % 3];
    });
    std::array<std::uint8_t, 3> bytes{};
    WaveHeader header{bytes.data(), 3, 0, 0, 0, false};
    // At 1000 Hz in 8-bit mono a frame is one byte and lasts 1 ms, so 3 ms fill the three bytes
    // exactly.
    ASSERT_TRUE(device.Open(PcmFormat{1, 1000, 8, 1}, listener));
    ASSERT_TRUE(device.PrepareHeader(header));
    ASSERT_TRUE(device.AddBuffer(header));
    ASSERT_TRUE(device.Start());
    clock.Advance(3);
    ASSERT_EQ(completions.DeliverPending(), 1u);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0, 128, 255}));
}

}  // namespace
}  // namespace audio
