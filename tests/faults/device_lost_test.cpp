// Sound devices that die in the middle of their work, as when the sound
// server goes away, on the simulated devices.

#include <gmock/gmock.h>

#include "audio/device_messages.h"
#include "support/invariants_check.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "support/workspace.h"

using workspace::TFormMain;

namespace {

using testsupport::ScratchFolder;
using testsupport::Workspace;

using Message = testsupport::ScriptedDialogs::Message;
using ::testing::ElementsAre;

class DeviceLostTest : public ::testing::Test {
  protected:
    // Runs after every test, so each kind of loss must also leave the form consistent as a whole.
    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    // Moves time in steps of 100 ms and delivers the finished blocks after each, so the form can
    // react in between. A remainder is dropped: 150 would move the clock by 100 only, so the tests
    // that need such a time, or want nothing delivered yet, use the clock directly.
    void Advance(int ms) {
        for (int step = 0; step < ms / 100; ++step) {
            workspace.clock.Advance(100);
            workspace.completions.DeliverPending();
        }
    }

    // Must stay above form, which is bound to a member of it.
    Workspace workspace{testsupport::Waits::PassTheClock};
    TFormMain& form = workspace.form;
};

TEST_F(DeviceLostTest, PlaybackStopsWhereTheDeviceGotToWithAMessage) {
    form.PlayButtonClick();
    workspace.clock.Advance(150);
    // 150 ms of 16-bit mono in whole sample frames.
    const std::int32_t heard = 150 * 44100 / 1000 / 2 * 2;

    workspace.output.LoseDevice();
    // The form hears of the loss only when the completions are delivered; until then it still
    // takes itself to be playing.
    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_FALSE(workspace.output.IsOpen());
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    // 150 ms at 44100 bytes a second are 6615 bytes, cut to 6614 so that the position falls on a
    // whole two-byte sample.
    EXPECT_EQ(form.position, heard);
    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{std::string(audio::messages::kOutputDeviceLost), "ERROR"}));

    // The device's handed-back block was swallowed: the next playback ends normally.
    form.PlayScrollBar.UserScroll(0);
    form.PlayButtonClick();
    Advance(600);
    EXPECT_FALSE(form.playing);
    // Still the one message from the loss, so the second playback ran to its end without another.
    EXPECT_EQ(workspace.dialogs.messages.size(), 1u);
}

TEST_F(DeviceLostTest, RecordingStopsAndKeepsWhatWasRecorded) {
    form.RecButtonClick();
    Advance(1000);
    const std::int32_t recorded = form.recBytes;
    // One second is ten steps of 100 ms, each bringing 4410 bytes.
    ASSERT_EQ(recorded, 10 * 4410);

    workspace.input.LoseDevice();
    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.recording);
    EXPECT_FALSE(form.stopRequested);
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.dataLen, recorded);
    EXPECT_TRUE(form.outReady);
    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{std::string(audio::messages::kInputDeviceLost), "ERROR"}));
}

TEST_F(DeviceLostTest, ALossAfterTheStopChangesNothing) {
    form.PlayButtonClick();
    workspace.clock.Advance(100);
    workspace.output.LoseDevice();
    // The second click stops the playback while the loss is still waiting to be delivered. When it
    // arrives below it must neither move the position nor show a message.
    form.PlayButtonClick();
    const std::int32_t stoppedAt = form.position;

    workspace.completions.DeliverPending();

    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.position, stoppedAt);
    EXPECT_TRUE(workspace.dialogs.messages.empty());
}

// No device at all: every attempt to sound says why, and the recording made
// before the device went can still be saved.
TEST_F(DeviceLostTest, WithoutAnOutputDeviceTheSoundCanStillBeSaved) {
    form.RecButtonClick();
    Advance(500);
    // The second click asks for the stop, and the delivery after it lets the recording finish, so
    // dataLen is read only then.
    form.RecButtonClick();
    workspace.completions.DeliverPending();
    const std::int32_t recorded = form.dataLen;
    // Each later attempt to open the output fails with this text.
    workspace.output.Faults().FailOn(audio::DeviceOperation::Open, "no device");

    form.PlayButtonClick();
    form.TransmitClick();
    // Playing is tried again after two failures, to show that they leave the form able to try and
    // to report anew.
    form.PlayButtonClick();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{"no device", "ERROR"}, Message{"no device", "ERROR"},
                            Message{"no device", "ERROR"}));
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_EQ(form.dataLen, recorded);

    ScratchFolder folder("quenmora-no-device");
    workspace.dialogs.saveAnswers.push_back(folder.File("take.wav"));
    form.SaveClick();
    // The file is 46 bytes of header and then every recorded byte.
    EXPECT_EQ(testsupport::ReadFile(folder.File("take.wav")).size(),
              46u + static_cast<std::size_t>(recorded));
}

}  // namespace
