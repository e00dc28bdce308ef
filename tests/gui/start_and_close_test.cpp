// The file the program is started with, and the question before the window
// closes on a recording that was never saved.

#include <QLabel>
#include <QTemporaryDir>
#include <vector>

#include "sine_file.h"
#include "ui/start_arguments.h"
#include "window_fixture.h"

using workspace::ConfirmAnswer;

namespace {

using testsupport::ScriptedDialogs;

using Message = ScriptedDialogs::Message;

// Each row is parsed on its own and compared with the file and the complaint it should give.
TEST(StartArgumentsTest, TakesOneFileAndRefusesTheRest) {
    struct Case {
        QStringList arguments;
        std::optional<QString> file;
        // Empty when the arguments are accepted.
        QString complaint;
    };
    // A bare "--" ends the options, so "-odd.wav" after it is a file, and a lone "-" counts as a
    // file too. An extra operand still leaves the first file in the request, while an unknown
    // option leaves none, even with "a.wav" behind it.
    const std::vector<Case> cases{
        {{}, std::nullopt, ""},
        {{"sine.wav"}, "sine.wav", ""},
        {{"--", "-odd.wav"}, "-odd.wav", ""},
        {{"a.wav", "b.wav"}, "a.wav", "extra operand 'b.wav'"},
        {{"--fast", "a.wav"}, std::nullopt, "unrecognized option '--fast'"},
        {{"-x"}, std::nullopt, "unrecognized option '-x'"},
        {{"-"}, "-", ""},
    };
    for (const Case& c : cases) {
        const ui::StartRequest request = ui::ParseStartArguments(c.arguments);
        EXPECT_EQ(request.file, c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(request.complaint, c.complaint) << c.arguments.join(' ').toStdString();
    }
    // The complaint itself carries neither the program's name nor a line end; this function adds
    // both, and the hint at --help.
    EXPECT_EQ(ui::UsageFailureText("extra operand 'b.wav'"),
              "quenmora: extra operand 'b.wav'\nTry 'quenmora --help' for more information.\n");
}

TEST(StartArgumentsTest, LangChoosesTheLanguageOfTheRun) {
    using ui::Language;
    struct Case {
        QStringList arguments;
        // No value both when --lang is not given and when its value is refused; the complaint
        // tells the two apart.
        std::optional<Language> language;
        std::optional<QString> file;
        QString complaint;
    };
    // The value may follow as the next argument or after "=", before or behind the file. "--lang"
    // at the end lacks its value, whereas "--lang=" has an empty one, which is refused as a
    // language. "--language" is not taken for a longer spelling of "--lang".
    const std::vector<Case> cases{
        {{"a.wav"}, std::nullopt, "a.wav", ""},
        {{"--lang", "en", "a.wav"}, Language::English, "a.wav", ""},
        {{"a.wav", "--lang=ja"}, Language::Japanese, "a.wav", ""},
        {{"--lang", "fr"},
         std::nullopt,
         std::nullopt,
         "invalid language 'fr' for '--lang': use ja or en"},
        {{"--lang"}, std::nullopt, std::nullopt, "option '--lang' requires an argument"},
        {{"--lang="}, std::nullopt, std::nullopt, "invalid language '' for '--lang': use ja or en"},
        {{"--language", "en"}, std::nullopt, std::nullopt, "unrecognized option '--language'"},
        {{"--", "--lang"}, std::nullopt, "--lang", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ui::StartRequest request = ui::ParseStartArguments(c.arguments);
        EXPECT_EQ(request.language, c.language);
        EXPECT_EQ(request.file, c.file);
        EXPECT_EQ(request.complaint, c.complaint);
    }
}

TEST(StartArgumentsTest, HelpAndVersionComeBeforeAnyFile) {
    EXPECT_TRUE(ui::InformationRequested({"a.wav", "--help"})->startsWith("Usage: quenmora "));
    EXPECT_TRUE(ui::InformationRequested({"--version"})->startsWith("quenmora 0."));
    // Behind "--" even "--help" is a file name, so there is nothing to print.
    EXPECT_FALSE(ui::InformationRequested({"--", "--help"}));
    EXPECT_FALSE(ui::InformationRequested({"a.wav"}));
}

TEST_F(WindowTest, StartFileOpensAsADroppedFileDoes) {
    QTemporaryDir folder;
    WriteSine(folder.filePath("sine.wav"), 440.0);
    window.OpenFile(folder.filePath("sine.wav"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "440");
}

TEST_F(WindowTest, MissingStartFileSaysSoThenGoesOn) {
    QTemporaryDir folder;
    window.OpenFile(folder.filePath("missing.wav"));
    // One failed opening gives two messages, in this order.
    EXPECT_EQ(dialogs.messages, (std::vector<Message>{{"No File", "ERROR"}, {"stop", "Quenmora"}}));
    // The next file opens as if nothing had happened.
    WriteSine(folder.filePath("sine.wav"), 440.0);
    window.OpenFile(folder.filePath("sine.wav"));
    // Still the two from before: the second opening added none.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "440");
}

// Leaves each test with a stopped recording that was not saved, which is what makes closing the
// window ask.
class CloseOnRecordingTest : public WindowTest {
  protected:
    void RecordAndStop() {
        QTest::mouseClick(&Control("RecButton"), Qt::LeftButton);
        // One block at a time, each back with the device before the next is due.
        for (int block = 0; block < 5; ++block) {
            Advance(100);
        }
        QTest::mouseClick(&Control("RecButton"), Qt::LeftButton);
        // Stopping leaves completions in the queue; they are delivered here so that the tests
        // start from a recording at rest.
        completions.DeliverPending();
        ASSERT_FALSE(form.recording);
        // Each step of 100 ms adds 4410 bytes, so five make 22050.
        ASSERT_EQ(form.dataLen, 5 * 4410);
    }
    // A new folder for each test, removed with its contents when the fixture goes.
    QTemporaryDir folder;
};

TEST_F(CloseOnRecordingTest, CancelKeepsTheWindowOpenWithTheRecording) {
    RecordAndStop();
    // The answer has to be queued first, because the question is asked inside close().
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"録音を保存しますか？"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(form.closing);
    EXPECT_EQ(form.dataLen, 5 * 4410);
    // The recording still plays.
    QTest::mouseClick(&Control("PlayButton"), Qt::LeftButton);
    EXPECT_TRUE(form.playing);
}

TEST_F(CloseOnRecordingTest, YesWritesTheRecordingAndCloses) {
    RecordAndStop();
    const QString file = folder.filePath("take.wav");
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    // Yes leads on to the choice of a file, so a path is queued besides the answer.
    dialogs.saveAnswers.push_back(file.toStdString());
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(form.closing);
    // The samples take 22050 of the 22096 bytes; the other 46 are the headers.
    EXPECT_EQ(QFileInfo(file).size(), 46 + 5 * 4410);
}

TEST_F(CloseOnRecordingTest, QuitShortcutAsksTooAndNoClosesWithoutSaving) {
    RecordAndStop();
    // Qt delivers a shortcut only in the active window, so the key must wait until the window is
    // active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // No path is queued this time, as No goes on to close without choosing a file.
    dialogs.confirmAnswers.push_back(ConfirmAnswer::No);
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"録音を保存しますか？"});
    EXPECT_TRUE(form.quitRequested);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
