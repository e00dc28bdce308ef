/*
 * Drives the whole form through its start, its frame-size choices and its shutdown, and reads its
 * public state after each step. The expected numbers hang together: the scroll range is the
 * sound's length in bytes minus one frame of two-byte samples, so a change of frame size or sound
 * has to move the range, the page steps and the position together. The first test turns the
 * fixture's own closing check on a form broken on purpose, which shows that the other tests can
 * rely on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "support/workspace_test.h"

using workspace::UpDownButton;

namespace {

using testsupport::ScriptedDialogs;
using testsupport::WorkspaceTest;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The check that ends every workspace test fails the test that broke a rule.
TEST_F(WorkspaceTest, TheClosingCheckFailsATestThatBreaksAnInvariant) {
    ::testing::TestPartResultArray failures;
    {
        // While this reporter lives, failures raised on this thread go into the array instead of
        // failing the test, so the provoked failure can be examined as data.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The true length has to come back, or the closing check would meet the same broken state
        // outside the interception.
        const std::int32_t held = form.dataLen;
        form.dataLen = static_cast<std::int32_t>(form.pwavedata->size()) + 2;
        testsupport::ExpectInvariantsHold(form);
        form.dataLen = held;
    }
    // Stops here on any other count, because the next line reads entry 0.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                HasSubstr("dataLen claims bytes the sample block does not hold"));
}

// The numbers derive from each other: 22050 bytes less 2048 two-byte samples give the maximum
// 17954, and the scroll steps are a half and a tenth of the frame, 1024 and 204.
TEST_F(WorkspaceTest, StartUpLeavesTheDocumentedState) {
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.frameStep, 3);
    EXPECT_EQ(form.PlayScrollBar.Min(), 0);
    EXPECT_EQ(form.PlayScrollBar.Max(), 17954);
    EXPECT_EQ(form.PlayScrollBar.LargeChange(), 1024);
    EXPECT_EQ(form.PlayScrollBar.SmallChange(), 204);
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.LbfftValue.Caption(), "");
    EXPECT_EQ(form.freq.Position(), 100);
    EXPECT_EQ(form.cutBin, 5u);
    EXPECT_EQ(form.cutX, 16);
    EXPECT_EQ(form.fadeLen, 1102);
    EXPECT_DOUBLE_EQ(form.mixSeconds, 0.5);
    EXPECT_DOUBLE_EQ(form.fftGain, 66.0);
    EXPECT_EQ(form.dataLen, 22050);
    ASSERT_TRUE(form.mixData);
    EXPECT_EQ(form.mixData->size(), 22050u);
    EXPECT_TRUE(form.outReady);
    EXPECT_TRUE(form.HasSampleData());
    EXPECT_EQ(form.waveFormat.nAvgBytesPerSec, 44100u);
    EXPECT_EQ(form.waveFormat.nBlockAlign, 2);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(form.harmLabels[k]->Caption(), std::to_string(100 * k));
        EXPECT_EQ(form.harmSliders[k]->Position(), 100);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WorkspaceTest, FrameSizeStepsDownAndUpWithTheGridStepOfItsDuration) {
    std::vector<int> sizes;
    std::vector<int> gridSteps;
    for (int press = 0; press < 4; ++press) {
        form.UpDownChoicedataClick(UpDownButton::btNext);
        sizes.push_back(form.frameSize);
        gridSteps.push_back(form.waveGridStep);
    }
    // The fourth press finds 256 already the smallest size and leaves it there.
    EXPECT_THAT(sizes, ElementsAre(1024, 512, 256, 256));
    EXPECT_THAT(gridSteps, ElementsAre(5, 2, 1, 1));
    EXPECT_EQ(form.PlayScrollBar.Max(), 22050 - 2 * 256);
    EXPECT_EQ(form.PlayScrollBar.LargeChange(), 128);
    EXPECT_EQ(form.PlayScrollBar.SmallChange(), 25);

    // Three presses lead from 256 back to 2048; the other two show that the size stops there.
    for (int press = 0; press < 5; ++press) {
        form.UpDownChoicedataClick(UpDownButton::btPrev);
    }
    EXPECT_EQ(form.frameSize, 2048);
    EXPECT_EQ(form.frameStep, 3);
}

TEST_F(WorkspaceTest, FrameSizeChangeWhilePlayingChangesTheRangeButDrawsNothing) {
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    // Cleared after the start, so that only drawing caused by the size change would show.
    workspace.graCanvas.Clear();
    form.UpDownChoicedataClick(UpDownButton::btNext);
    EXPECT_EQ(form.frameSize, 1024);
    EXPECT_EQ(form.PlayScrollBar.Max(), 22050 - 2048);
    EXPECT_TRUE(workspace.graCanvas.Ops().empty());
}

TEST_F(WorkspaceTest, ShortSoundFallsBackToTheSmallestFrameWithAMessage) {
    // A position other than 0 beforehand makes the reset by the new sound visible.
    form.PlayScrollBar.UserScroll(100);
    ASSERT_EQ(form.PlayScrollBar.Position(), 100);
    OpenWave(testsupport::PcmWave(testsupport::Format(1, 22050, 16), 1000));
    EXPECT_EQ(form.frameSize, 256);
    EXPECT_EQ(form.frameStep, 0);
    // 1000 samples are 2000 bytes, and 2000 - 512 = 1488. A frame of 512 samples would fit too,
    // yet the fallback goes straight to 256.
    EXPECT_EQ(form.PlayScrollBar.Max(), 1488);
    EXPECT_EQ(form.PlayScrollBar.Position(), 0);
    EXPECT_THAT(dialogs.messages,
                ElementsAre(ScriptedDialogs::Message{"プログラムを閉じてください", "Wait"}));
}

// A sound shorter than even the smallest frame keeps every offset at 0 and
// draws only what there is.
TEST_F(WorkspaceTest, SoundShorterThanTheSmallestFrameNeverGoesNegative) {
    // 50 samples are 100 bytes; less the 512 of the smallest frame that would be -412, so the
    // range has to be held at 0.
    OpenWave(testsupport::PcmWave(testsupport::Format(1, 22050, 16), 50));
    EXPECT_EQ(form.PlayScrollBar.Max(), 0);
    EXPECT_EQ(form.position, 0);
    form.UpDownChoicedataClick(UpDownButton::btPrev);
    EXPECT_EQ(form.position, 0);
    EXPECT_EQ(form.PlayScrollBar.Max(), 0);
    EXPECT_EQ(form.LastFrameOffset(), 0);
}

TEST_F(WorkspaceTest, ShutdownReleasesSoundAndSpectrumBuffers) {
    form.Shutdown();
    EXPECT_TRUE(form.closing);
    EXPECT_FALSE(form.pwavedata);
    EXPECT_FALSE(form.pwaveheader);
    EXPECT_FALSE(form.spectrum.Present());
    EXPECT_EQ(form.hWaveOut, nullptr);
}

TEST_F(WorkspaceTest, ExitEndsTheMessageLoopAfterShutdown) {
    form.Exit1Click();
    EXPECT_TRUE(form.closing);
    EXPECT_TRUE(form.quitRequested);
}

}  // namespace
