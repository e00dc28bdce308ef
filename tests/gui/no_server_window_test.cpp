// The whole window on the real Qt sound devices with no sound server to talk
// to: it opens, play and record say why they cannot start, and the program
// goes on. Qt connects to the sound server once per process, so this runs in
// a process of its own, pointed at a server that does not exist.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>

#include "audio/device_messages.h"
#include "audio/qt/qt_devices.h"
#include "support/scripted_dialogs.h"
#include "ui/form_main.h"
#include "ui/tuner_texts.h"
#include "ui/tuner_window.h"

using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;

using Message = ScriptedDialogs::Message;

class NoServerWindowTest : public ::testing::Test {
  protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<audio::OutputDevice> output = audio::MakeQtOutputDevice();
    std::unique_ptr<audio::InputDevice> input = audio::MakeQtInputDevice();
    ui::FormMain window{dialogs, *output, *input};
    TFormMain& form = window.Form();
};

TEST_F(NoServerWindowTest, PlayAndRecordSayWhyAndTheWindowGoesOn) {
    window.show();
    QElapsedTimer clock;
    clock.start();

    form.PlayButtonClick();
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.PlayButton.Caption(), "再生");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(),
              (Message{std::string(audio::messages::kNoOutputDevice), "ERROR"}));

    form.RecButtonClick();
    QApplication::processEvents();
    EXPECT_FALSE(form.recording);
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_EQ(dialogs.messages.back(),
              (Message{std::string(audio::messages::kNoSoundServer), "ERROR"}));

    // Neither device kept the window waiting.
    EXPECT_LT(clock.elapsed(), 2000);

    // A key still makes its tone and shows it, though it cannot be heard.
    form.Panel1Click(*form.keyPanels[34]);
    EXPECT_TRUE(form.mixActive);
    EXPECT_FALSE(form.playing);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
}

TEST_F(NoServerWindowTest, TheTunerSaysWhyItHearsNothingAndKeepsTrying) {
    window.show();
    window.ToggleTuner();
    ui::TunerWindow& tuner = *window.Tuner();
    EXPECT_FALSE(tuner.Listening());
    const QString status = tuner.findChild<QLabel*>("TunerStatus")->text();
    EXPECT_EQ(status, ui::tuner_texts::InputProblem(tuner::InputProblem::noServer) +
                          QStringLiteral(" ") + ui::tuner_texts::Retrying());
    // The main window is not held up by its tries.
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(2500);
    form.Panel1Click(*form.keyPanels[34]);
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
    EXPECT_FALSE(tuner.Listening());
    EXPECT_LT(clock.elapsed(), 4000);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("PULSE_SERVER", QByteArray("unix:/nonexistent/quenmora-no-server"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
