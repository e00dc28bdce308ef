// Closing on a recording that was never saved: the question, and what each
// answer does to the recording and to the close.

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/scratch_folder.h"
#include "support/workspace_test.h"

using workspace::ConfirmAnswer;

namespace {

using testsupport::ScratchFolder;
using testsupport::WorkspaceTest;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kQuestion = "録音を保存しますか？";
// The RIFF, fmt (with its cbSize) and data chunk headers the save writes.
constexpr std::uintmax_t kHeaderBytes = 46;

// The tests queue dialog answers before they call the form, then look at the questions asked, the
// form's flags and the files in the scratch folder.
class CloseQuestionTest : public WorkspaceTest {
  protected:
    // Half a second recorded, stopped, and in place as the current sound.
    void RecordAndStop() {
        // The same button starts and stops the recording.
        form.RecButtonClick();
        for (int block = 0; block < 5; ++block) {
            workspace.Advance(100);
        }
        form.RecButtonClick();
        // The stop leaves completions pending; they are delivered before the sound is examined.
        workspace.completions.DeliverPending();
        ASSERT_FALSE(form.recording);
        // Each 100 ms block at 22050 Hz, 16-bit mono, is 2205 samples or 4410 bytes, so five make
        // 22050.
        ASSERT_EQ(form.dataLen, 5 * 4410);
    }

    // Must be declared before dir, which refers to its path: members are initialised in the order
    // of declaration.
    ScratchFolder scratch{"quenmora-close"};
    const fs::path& dir = scratch.Path();
};

TEST_F(CloseQuestionTest, YesSavesTheRecordingAndLetsTheWindowClose) {
    RecordAndStop();
    const fs::path file = dir / "take.wav";
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    dialogs.saveAnswers.push_back(file.string());

    EXPECT_TRUE(form.FormCloseQuery());

    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion));
    ASSERT_TRUE(fs::exists(file));
    // 46 + 22050 = 22096 bytes: the whole recording and nothing after it.
    EXPECT_EQ(fs::file_size(file), kHeaderBytes + 5 * 4410);
    // Once saved, the recording is safe: closing asks nothing more.
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_F(CloseQuestionTest, YesWhoseSaveIsCancelledKeepsTheWindowOpen) {
    RecordAndStop();
    // Yes is answered but no save name is queued, which stands for a save dialog that was
    // cancelled. The close must then be refused, or the recording would be lost.
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);

    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_FALSE(form.closing);
    EXPECT_EQ(form.dataLen, 5 * 4410);
}

TEST_F(CloseQuestionTest, NoClosesWithoutSavingAndCancelKeepsEverything) {
    RecordAndStop();
    // Answers are taken in the order they were queued: Cancel for the first close, No for the
    // second.
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Cancel);
    dialogs.confirmAnswers.push_back(ConfirmAnswer::No);

    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_FALSE(form.closing);
    // After Cancel the sound is intact, so the second close has the same reason to ask.
    EXPECT_TRUE(form.HasSampleData());
    EXPECT_EQ(form.dataLen, 5 * 4410);

    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion, kQuestion));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(CloseQuestionTest, ExitAsksTooAndCancelEndsNothing) {
    RecordAndStop();
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Cancel);
    // Exit goes through the same question as the window's close, but it also has quitRequested to
    // set, and Cancel must leave both flags down.
    form.Exit1Click();
    EXPECT_FALSE(form.quitRequested);
    EXPECT_FALSE(form.closing);

    dialogs.confirmAnswers.push_back(ConfirmAnswer::No);
    form.Exit1Click();
    EXPECT_TRUE(form.quitRequested);
    EXPECT_TRUE(form.closing);
}

TEST_F(CloseQuestionTest, YesWhileTheRecordingPlaysStopsItAndSaves) {
    RecordAndStop();
    form.PlayButtonClick();
    // Only 100 ms of the half second has played, so the close meets a sound still running.
    workspace.Advance(100);
    ASSERT_TRUE(form.playing);
    const fs::path file = dir / "take.wav";
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    dialogs.saveAnswers.push_back(file.string());

    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_FALSE(form.playing);
    // The full length is saved, not just the part that was played.
    EXPECT_EQ(fs::file_size(file), kHeaderBytes + 5 * 4410);
}

TEST_F(CloseQuestionTest, NothingIsAskedWithoutAnUnsavedRecording) {
    // Start-up silence.
    EXPECT_TRUE(form.FormCloseQuery());

    // A recording saved, then a tone made after it.
    RecordAndStop();
    dialogs.saveAnswers.push_back((dir / "take.wav").string());
    // Saving by hand settles the question, and the tone that follows must not raise it again,
    // since a tone is not a recording.
    form.SaveClick();
    form.TransmitClick();
    workspace.Advance(1000);
    EXPECT_TRUE(form.FormCloseQuery());

    // A new sound after clearing.
    form.NewClick();
    EXPECT_TRUE(form.FormCloseQuery());
    // No confirm answer was queued in this test, and none was needed for the three closes.
    EXPECT_THAT(dialogs.questions, IsEmpty());
}

TEST_F(CloseQuestionTest, TheRecordingPutBackAfterAToneIsAskedAboutAgain) {
    RecordAndStop();
    form.TransmitClick();
    workspace.Advance(1000);
    // Play after a tone brings the recording back. It was never saved, so the need to ask has to
    // come back with it.
    form.PlayButtonClick();
    workspace.Advance(1000);
    ASSERT_FALSE(form.playing);
    ASSERT_EQ(form.dataLen, 5 * 4410);
    dialogs.confirmAnswers.push_back(ConfirmAnswer::No);

    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion));
}

}  // namespace
