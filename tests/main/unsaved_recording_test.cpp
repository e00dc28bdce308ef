// Every way a recording could be let go (closing, quitting, clearing, a new
// recording, an open, a dropped file) asks first while it was never saved,
// whether it is the current sound or put aside behind a tone; Cancel keeps
// everything, No goes on, Yes saves the recording itself and goes on.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "support/workspace_test.h"

using workspace::ConfirmAnswer;
using workspace::TFormMain;

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testsupport::ScratchFolder;

constexpr const char* kQuestion = "録音を保存しますか？";
// Five blocks of 100 ms: mono 16-bit sound at 22050 Hz has 2205 frames of 2 bytes in each, so 5 *
// 4410 = 22050 bytes.
constexpr std::int32_t kTakeBytes = 5 * 4410;
// The RIFF, fmt (with its cbSize) and data chunk headers the save writes.
constexpr std::uintmax_t kHeaderBytes = 46;

// One way of letting the sound go, paired with the state that proves it; `went` must be false
// before `act`, or a refusal could not be told from success.
struct Leaving {
    const char* name;
    // Tries to let the sound go; `file` is a WAV of 3000 sample frames.
    std::function<void(TFormMain&, testsupport::ScriptedDialogs&, const std::string& file)> act;
    // Whether it went.
    std::function<bool(const TFormMain&)> went;
};

// Open and Drop are recognised by 6000 bytes, 3000 mono frames of 2 bytes, a length that differs
// from the take's 22050.
const Leaving kLeavings[] = {
    {"Close",
     [](TFormMain& f, auto&, const std::string&) {
         // FormClose runs only when the query agrees, so a refused query leaves `closing` false.
         if (f.FormCloseQuery()) {
             f.FormClose();
         }
     },
     [](const TFormMain& f) { return f.closing; }},
    {"Quit", [](TFormMain& f, auto&, const std::string&) { f.Exit1Click(); },
     [](const TFormMain& f) { return f.quitRequested; }},
    {"Clear", [](TFormMain& f, auto&, const std::string&) { f.NewClick(); },
     [](const TFormMain& f) { return f.pwavedata == nullptr; }},
    {"Record", [](TFormMain& f, auto&, const std::string&) { f.RecButtonClick(); },
     [](const TFormMain& f) { return f.recording; }},
    {"Open",
     [](TFormMain& f, testsupport::ScriptedDialogs& d, const std::string& file) {
         d.openAnswers.push_back(file);
         f.OpenClick();
     },
     [](const TFormMain& f) { return f.dataLen == 6000; }},
    {"Drop",
     [](TFormMain& f, auto&, const std::string& file) {
         static_cast<void>(f.OpenDroppedFile(file));
     },
     [](const TFormMain& f) { return f.dataLen == 6000; }},
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.name;
}

class UnsavedRecordingTest
    : public testsupport::WorkspaceTest,
      public ::testing::WithParamInterface<std::tuple<Leaving, bool /* behind a tone */>> {
  protected:
    void SetUp() override {
        // The samples climb by 37 a frame and wrap below 20000 (frame 540 gives 19980, frame 541
        // gives 17), so bytes that were moved or replaced show up in the comparison.
        workspace.input.SetSource([](std::uint64_t frame, std::uint16_t) {
            return static_cast<std::int16_t>(frame * 37 % 20000);
        });
        form.RecButtonClick();
        for (int block = 0; block < 5; ++block) {
            workspace.Advance(100);
        }
        // The second press stops the recording; DeliverPending then hands over what the stop left
        // outstanding, and only after that is the length checked.
        form.RecButtonClick();
        workspace.completions.DeliverPending();
        ASSERT_EQ(form.dataLen, kTakeBytes);
        take.assign(form.pwavedata->begin(), form.pwavedata->begin() + kTakeBytes);
        if (BehindATone()) {
            // A key panel click makes the tone the current sound and moves the take to savedData,
            // while mixActive is set.
            form.Panel1Click(*form.keyPanels[34]);
            workspace.Advance(1000);
            ASSERT_TRUE(form.mixActive);
        }
        testsupport::WriteFile(file, testsupport::PcmWave(testsupport::Format(1, 22050, 16), 3000));
        // Messages from the set-up are dropped so that the Cancel test sees only those of the act
        // itself.
        dialogs.messages.clear();
    }

    bool BehindATone() const { return std::get<1>(GetParam()); }
    const Leaving& Leave() const { return std::get<0>(GetParam()); }
    void Act() { Leave().act(form, dialogs, file); }
    // The take, where it stood, untouched.
    void ExpectTheTakeStands() {
        const TFormMain::BlockRef& where = BehindATone() ? form.savedData : form.pwavedata;
        // Guards the dereference below; a failure here leaves only this helper, and the calling
        // test carries on.
        ASSERT_NE(where, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(where->begin(), where->begin() + kTakeBytes), take);
        EXPECT_EQ(form.mixActive, BehindATone());
        EXPECT_FALSE(form.closing || form.quitRequested || form.recording);
    }

    // Declared before the two paths because members are initialised in declaration order and both
    // paths are built from it.
    ScratchFolder scratch{"quenmora-take"};
    const std::string file = scratch.File("other.wav");
    const std::string saved = scratch.File("take.wav");
    TFormMain::SampleBlock take;
};

TEST_P(UnsavedRecordingTest, CancelKeepsEverything) {
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Cancel);
    Act();
    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion));
    ExpectTheTakeStands();
    EXPECT_FALSE(Leave().went(form));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(UnsavedRecordingTest, NoLetsTheRecordingGo) {
    dialogs.confirmAnswers.push_back(ConfirmAnswer::No);
    Act();
    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion));
    EXPECT_TRUE(Leave().went(form));
    EXPECT_FALSE(fs::exists(saved));
}

TEST_P(UnsavedRecordingTest, YesSavesTheRecordingItselfThenGoesOn) {
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    dialogs.saveAnswers.push_back(saved);
    Act();
    EXPECT_THAT(dialogs.questions, ElementsAre(kQuestion));
    EXPECT_TRUE(Leave().went(form));
    ASSERT_TRUE(fs::exists(saved));
    // 46 + 22050 = 22096 bytes. Stopping here on a mismatch also keeps the iterator range below
    // within the file.
    ASSERT_EQ(fs::file_size(saved), kHeaderBytes + kTakeBytes) << "the take, not the tone";
    const testsupport::Bytes written = testsupport::ReadFile(saved);
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin() + kHeaderBytes, written.end()), take);
}

TEST_P(UnsavedRecordingTest, YesWhoseSaveIsCancelledKeepsEverything) {
    dialogs.confirmAnswers.push_back(ConfirmAnswer::Yes);
    // No path is queued for the save dialog, which counts as cancelling it, so the earlier Yes
    // must not let the take go.
    Act();
    ExpectTheTakeStands();
    EXPECT_FALSE(Leave().went(form));
}

TEST_P(UnsavedRecordingTest, OnceSavedNothingIsAsked) {
    if (BehindATone()) {
        form.PlayButtonClick();  // puts the take back in place
        workspace.Advance(1000);
    }
    dialogs.saveAnswers.push_back(saved);
    form.SaveClick();
    ASSERT_TRUE(fs::exists(saved));
    Act();
    // The questions are not emptied after SetUp, so this also covers the recording, the tone and
    // the save.
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(Leave().went(form));
}

// Test names must be unique and free of spaces and punctuation, hence joined words such as
// CloseBehindATone.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Leaving, bool>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "BehindATone" : "InPlace");
}

// Six ways times two places give 12 cases for each of the five tests.
INSTANTIATE_TEST_SUITE_P(Leavings, UnsavedRecordingTest,
                         ::testing::Combine(::testing::ValuesIn(kLeavings), ::testing::Bool()),
                         CaseName);

}  // namespace
