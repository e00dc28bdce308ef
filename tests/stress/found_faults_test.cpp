// Orders of events that the stress test found to break the workspace, each
// cut down to the few steps that matter.

#include <gmock/gmock.h>

#include <functional>

#include "support/workspace.h"

using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::Waits;
using testsupport::Workspace;

class FoundFaultTest : public ::testing::Test {
  protected:
    // Runs the position timer until it has seen the end of the sound.
    void TickToTheEnd() {
        while (form.playing && form.Timer1.Enabled()) {
            workspace.Tick();
        }
    }

    Workspace workspace{Waits::PassTheClock};
    TFormMain& form = workspace.form;
};

// Stopped twice before the device's completions arrive: the second completion
// has no stop left to swallow it.
TEST_F(FoundFaultTest, LeftoverCompletionAfterTwoStopsChangesNothing) {
    form.PlayButtonClick();
    form.PlayButtonClick();
    const std::int32_t stoppedAt = form.position;
    form.PlayButtonClick();
    TickToTheEnd();
    ASSERT_FALSE(form.playing);

    workspace.completions.DeliverPending();

    EXPECT_EQ(form.position, stoppedAt);
    EXPECT_LE(form.position, form.PlayScrollBar.Max());
    EXPECT_TRUE(workspace.dialogs.messages.empty());
}

// The same leftover arriving while a third playback runs must not move the
// offset that the position timer counts from.
TEST_F(FoundFaultTest, LeftoverCompletionDuringALaterPlaybackKeepsItsOffset) {
    form.PlayButtonClick();
    form.PlayButtonClick();
    form.PlayButtonClick();
    TickToTheEnd();
    form.PlayScrollBar.UserScroll(2000);
    form.PlayButtonClick();
    workspace.clock.Advance(100);

    workspace.completions.DeliverPending();

    EXPECT_TRUE(form.playing);
    EXPECT_EQ(form.position, 2000);
    EXPECT_TRUE(form.Timer1.Enabled()) << "the views must go on following the sound";
    EXPECT_TRUE(workspace.dialogs.messages.empty());
}

// A recording started again before the second header of the last stop came
// back: its own stop must still make it the current sound.
TEST_F(FoundFaultTest, RestartBeforeTheLastStopEndedKeepsTheNextRecording) {
    form.RecButtonClick();
    workspace.clock.Advance(300);
    workspace.completions.DeliverPending();
    form.RecButtonClick();
    ASSERT_TRUE(workspace.completions.DeliverNext());
    ASSERT_TRUE(form.stopSeen);
    // The first recording is let go.
    workspace.dialogs.confirmAnswers.push_back(workspace::ConfirmAnswer::No);
    form.RecButtonClick();
    for (int block = 0; block < 5; ++block) {
        workspace.clock.Advance(100);
        workspace.completions.DeliverPending();
    }

    form.RecButtonClick();
    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.stopRequested);
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_EQ(form.dataLen, form.recBytes);
    EXPECT_GE(form.dataLen, 4 * 4410);
}

// Scrolling between the stop and the first header handed back.
TEST_F(FoundFaultTest, ScrollWhileTheStopIsPendingStaysInTheBlock) {
    form.RecButtonClick();
    workspace.clock.Advance(1000);
    workspace.completions.DeliverPending();
    form.RecButtonClick();
    ASSERT_TRUE(form.stopRequested);

    form.PlayScrollBar.UserScroll(40000);

    EXPECT_LE(form.position + 2 * form.frameSize, form.dataLen);
}

// Clearing the workspace while a tone stands in it.
TEST_F(FoundFaultTest, ClearingATonePutsNothingBack) {
    form.TransmitClick();
    TickToTheEnd();
    ASSERT_TRUE(form.mixActive);

    form.NewClick();
    form.PlayButtonClick();

    EXPECT_FALSE(form.mixActive);
    EXPECT_FALSE(form.HasSampleData());
    EXPECT_FALSE(form.playing);
}

// Clearing the workspace leaves `position` where the last sound had it; a
// scroll then puts only the thumb at 0. A recording started then must not
// keep the old offset.
TEST_F(FoundFaultTest, RecordingAfterClearingStartsInsideItsBlock) {
    form.PlayScrollBar.UserScroll(20000);
    form.NewClick();
    form.PlayScrollBar.UserScroll(512);
    ASSERT_EQ(form.PlayScrollBar.Position(), 0);
    ASSERT_GT(form.position, 4410);

    form.RecButtonClick();

    ASSERT_TRUE(form.recording);
    EXPECT_LE(form.position + 2 * form.frameSize, form.dataLen);
}

// A tone whose playback cannot start (the output device refuses).
TEST_F(FoundFaultTest, ToneThatCannotPlayLeavesThePlayButtonReadingPlay) {
    workspace.output.Faults().FailOn(audio::DeviceOperation::open);

    form.TransmitClick();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
}

// A failed open or append keeps a tone standing, and the sound it put aside
// still comes back with the play button.
TEST_F(FoundFaultTest, FailedOpenOrAppendKeepsATone) {
    form.TransmitClick();
    TickToTheEnd();
    ASSERT_TRUE(form.mixActive);
    const TFormMain::BlockRef aside = form.savedData;
    const std::function<void()> failingLoads[] = {[this] { form.OpenClick(); },
                                                  [this] { form.AddFile1Click(); }};
    for (const auto& failingLoad : failingLoads) {
        workspace.dialogs.openAnswers.push_back("/nonexistent/take.wav");

        failingLoad();

        EXPECT_TRUE(form.mixActive);
        EXPECT_EQ(form.pwavedata, form.mixData);
        EXPECT_EQ(form.savedData, aside);
    }
    form.PlayButtonClick();
    EXPECT_EQ(form.pwavedata, aside);
    EXPECT_TRUE(form.playing);
}

// The open dialog of the append runs the message loop; a recording stopped
// before its first block arrives leaves no sound to append to.
TEST_F(FoundFaultTest, AppendAfterTheSoundWentWhileTheDialogWasOpen) {
    form.RecButtonClick();
    form.RecButtonClick();
    workspace.dialogs.openAnswers.push_back("/nonexistent/take.wav");
    workspace.dialogs.whileOpen = [this] { workspace.completions.DeliverPending(); };

    form.AddFile1Click();

    EXPECT_FALSE(form.pwavedata);
    for (const auto& message : workspace.dialogs.messages) {
        EXPECT_NE(message.text, "no exit file");
    }
}

// While recording, a scroll moves only the thumb; a larger frame chosen then
// must still fit behind `position`.
TEST_F(FoundFaultTest, LargerFrameWhileTheThumbLagsBehindPosition) {
    form.UpDownChoicedataClick(UpDownButton::btNext);
    form.RecButtonClick();
    workspace.clock.Advance(300);
    workspace.completions.DeliverPending();
    form.UpDownChoicedataClick(UpDownButton::btNext);
    form.PlayScrollBar.UserScroll(10);
    ASSERT_GT(form.position, 10);

    form.UpDownChoicedataClick(UpDownButton::btPrev);

    EXPECT_LE(form.position + 2 * form.frameSize, form.dataLen);
}

// After clearing, a tone stands in a workspace without a header; clearing
// again must take it away, or the next tone keeps the tone buffer as "the real
// sound".
TEST_F(FoundFaultTest, ClearingAToneMadeInAClearedWorkspace) {
    form.NewClick();
    form.TransmitClick();
    ASSERT_TRUE(form.mixActive);

    form.NewClick();
    form.TransmitClick();

    EXPECT_NE(form.savedData, form.mixData);
    form.PlayButtonClick();
    EXPECT_FALSE(form.pwavedata);
}

class StopPendingTest : public FoundFaultTest {
  protected:
    // Records a second and asks for the stop; the headers are not back yet.
    void RecordASecondAndStop() {
        form.RecButtonClick();
        for (int block = 0; block < 10; ++block) {
            workspace.clock.Advance(100);
            workspace.completions.DeliverPending();
        }
        recorded = form.recBytes;
        form.RecButtonClick();
        ASSERT_TRUE(form.stopRequested);
    }
    std::int32_t recorded = 0;
};

// A tone made before the headers come back stays the current sound, and the
// recording is what the play button brings back.
TEST_F(StopPendingTest, ToneMadeMeanwhileStaysAndTheRecordingWaitsBehindIt) {
    RecordASecondAndStop();
    form.TransmitClick();
    ASSERT_TRUE(form.mixActive);

    workspace.completions.DeliverPending();

    EXPECT_TRUE(form.mixActive);
    EXPECT_EQ(form.pwavedata, form.mixData);
    EXPECT_EQ(form.savedLen, recorded);
    TickToTheEnd();
    workspace.completions.DeliverPending();
    form.PlayButtonClick();
    EXPECT_EQ(form.dataLen, recorded);
}

// Playback started before the headers come back is stopped before its block
// is dropped for the recording.
TEST_F(StopPendingTest, PlaybackStartedMeanwhileStopsBeforeItsBlockGoes) {
    RecordASecondAndStop();
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);

    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(workspace.output.IsOpen());
    EXPECT_EQ(form.dataLen, recorded);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
}

}  // namespace
