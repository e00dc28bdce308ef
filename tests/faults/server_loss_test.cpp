// The real sound server going away under a playback and under a recording:
// the private test server is killed while the Qt devices use it. Each case
// runs in a process of its own with a server of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "audio/device_messages.h"
#include "audio/qt/qt_devices.h"
#include "main/tformmain.h"
#include "support/invariants_check.h"
#include "support/recording_canvas.h"
#include "support/scratch_folder.h"
#include "support/scripted_dialogs.h"
#include "support/wave_bytes.h"

using workspace::Environment;
using workspace::TFormMain;

namespace {

using testsupport::ScratchFolder;
using testsupport::ScriptedDialogs;

using Message = ScriptedDialogs::Message;
using ::testing::Contains;

// Long enough for the server to die well before the end.
constexpr std::uint32_t kSoundFrames = 22050 * 4;
constexpr qint64 kGiveUpMs = 8000;

void KillSoundServer() {
    const char* folder = std::getenv("QUENMORA_SOUND_SERVER_DIR");
    ASSERT_NE(folder, nullptr);
    std::ifstream pidFile(std::string(folder) + "/server.pid");
    pid_t server = 0;
    ASSERT_TRUE(pidFile >> server);
    ASSERT_EQ(::kill(server, SIGKILL), 0);
}

class ServerLossTest : public ::testing::Test {
  protected:
    ServerLossTest()
        : output(audio::MakeQtOutputDevice()),
          input(audio::MakeQtInputDevice()),
          form(Environment{dialogs, *output, *input,
                           [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }}) {
        form.PaintBoxGra.SetCanvas(&graCanvas);
        form.PaintBoxFft.SetCanvas(&fftCanvas);
        form.FormCreate();
    }

    // Runs the event loop, and the position timer while it is enabled, until
    // the condition holds or the time is up; true when it held.
    bool RunUntil(const std::function<bool()>& done, qint64 limitMs) {
        QElapsedTimer clock;
        clock.start();
        qint64 nextTick = form.Timer1.Interval();
        while (!done()) {
            if (clock.elapsed() > limitMs) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (form.Timer1.Enabled() && clock.elapsed() >= nextTick) {
                nextTick += form.Timer1.Interval();
                form.Timer1Timer();
            }
        }
        return true;
    }

    void Settle(qint64 ms) {
        RunUntil([] { return false; }, ms);
    }

    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    ScratchFolder folder{"quenmora-server-loss"};
    ScriptedDialogs dialogs;
    std::unique_ptr<audio::OutputDevice> output;
    std::unique_ptr<audio::InputDevice> input;
    views::RecordingCanvas graCanvas{561, 174};
    views::RecordingCanvas fftCanvas{561, 127};
    TFormMain form;
};

TEST_F(ServerLossTest, PlaybackEndsWithAMessage) {
    const std::string name = folder.File("tone.wav");
    testsupport::WriteFile(name,
                           testsupport::PcmWave(testsupport::Format(1, 22050, 16), kSoundFrames));
    dialogs.openAnswers.push_back(name);
    form.OpenClick();
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
    Settle(600);

    KillSoundServer();

    ASSERT_TRUE(RunUntil([&] { return !form.playing; }, kGiveUpMs));
    EXPECT_THAT(dialogs.messages,
                Contains(Message{std::string(audio::messages::kOutputDeviceLost), "ERROR"}));
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_GT(form.position, 0);
}

TEST_F(ServerLossTest, RecordingEndsWithAMessageAndKeepsWhatWasRecorded) {
    form.RecButtonClick();
    ASSERT_TRUE(form.recording) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
    Settle(1000);

    KillSoundServer();

    ASSERT_TRUE(RunUntil([&] { return !form.recording && !form.stopRequested; }, kGiveUpMs));
    EXPECT_THAT(dialogs.messages,
                Contains(Message{std::string(audio::messages::kInputDeviceLost), "ERROR"}));
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_GE(form.dataLen, 5 * 4410);
    EXPECT_TRUE(form.outReady);
}

}  // namespace
