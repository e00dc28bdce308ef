// A recording far longer than the recording buffer: it wraps around, keeps
// its memory constant from the first block on, and its stop keeps the last
// buffer's worth.

#include <gtest/gtest.h>

#include <cstdint>

#include "live_heap.h"
#include "support/workspace.h"
#include "views/null_canvas.h"

using workspace::TFormMain;

namespace {

using testsupport::Waits;
using testsupport::Workspace;

constexpr std::int32_t kBlockBytes = 4410;  // 0.1 s of 16-bit mono at 22050 Hz
constexpr std::uint64_t kBlockFrames = 2205;
constexpr int kBlocksHeld = 900;       // 22050 × 180 bytes
constexpr int kBlocksRecorded = 1000;  // 100 s
// The completion queue and the views' strings come and go with each block;
// anything that grows with the recording would be megabytes.
constexpr std::int64_t kSlackBytes = 16 * 1024;

// A sample that tells which frame of the recording it was: frame numbers wrap
// within the 16-bit range, the tone rises and falls like a voice would.
std::int16_t FrameMark(std::uint64_t frame, std::uint16_t) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(frame * 7 % 65536) / 4 - 8192);
}

std::int16_t SampleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

TEST(LongRecordingTest, WrapsAroundWithConstantMemory) {
    Workspace workspace{Waits::PassTheClock};
    views::NullCanvas graCanvas;
    views::NullCanvas fftCanvas;
    graCanvas.SetSize(561, 174);
    fftCanvas.SetSize(561, 127);
    TFormMain& form = workspace.form;
    form.PaintBoxGra.SetCanvas(&graCanvas);
    form.PaintBoxFft.SetCanvas(&fftCanvas);
    workspace.input.SetSource(FrameMark);

    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    ASSERT_EQ(form.recCapacity, kBlockBytes * kBlocksHeld);

    std::int64_t afterFirstBlock = 0;
    std::int64_t mostLive = 0;
    for (int block = 1; block <= kBlocksRecorded; ++block) {
        workspace.clock.Advance(100);
        workspace.completions.DeliverPending();
        ASSERT_EQ(form.recBytes, ((block - 1) % kBlocksHeld + 1) * kBlockBytes)
            << "after block " << block;
        if (block == 1) {
            afterFirstBlock = live_heap::LiveBytes();
            live_heap::ResetLargest();
        }
        mostLive = std::max(mostLive, live_heap::LiveBytes());
    }
    EXPECT_LE(mostLive - afterFirstBlock, kSlackBytes);
    EXPECT_LT(live_heap::LargestAllocation(), static_cast<std::size_t>(kBlockBytes))
        << "something is copied per block";

    // Block 901 went to offset 0: the buffer starts with the first frame it heard.
    ASSERT_TRUE(form.recData);
    EXPECT_EQ(SampleAt(*form.recData, 0), FrameMark(kBlocksHeld * kBlockFrames, 0));

    form.RecButtonClick();
    workspace.completions.DeliverPending();
    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.stopRequested);
    // The sound is the last 90 s, in the order they were heard.
    EXPECT_EQ(form.dataLen, kBlocksHeld * kBlockBytes);
    ASSERT_TRUE(form.pwavedata);
    EXPECT_EQ(SampleAt(*form.pwavedata, 0),
              FrameMark((kBlocksRecorded - kBlocksHeld) * kBlockFrames, 0));
    EXPECT_EQ(SampleAt(*form.pwavedata, static_cast<std::size_t>(form.dataLen) - 2),
              FrameMark(kBlocksRecorded * kBlockFrames - 1, 0));
}

}  // namespace
