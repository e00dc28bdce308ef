// A recording that cannot start, whatever the input device refuses and
// whatever sound stands in the workspace: the device's text is shown, and the
// sound, the one a tone put aside, the tone, the views and the play range stay
// exactly as they were.

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <tuple>

#include "standing_sounds.h"
#include "support/invariants_check.h"
#include "support/scratch_folder.h"
#include "support/workspace.h"

using workspace::ConfirmAnswer;
using workspace::TFormMain;

namespace {

using faults::Snapshot;
using faults::Standing;
using testsupport::ScratchFolder;
using testsupport::Workspace;

using Message = testsupport::ScriptedDialogs::Message;
using ::testing::ElementsAre;

struct Refusal {
    const char* name;
    audio::DeviceOperation operation;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const Refusal kRefusals[] = {
    {"open", audio::DeviceOperation::Open},
    {"prepare", audio::DeviceOperation::Prepare},
    {"queue", audio::DeviceOperation::AddBuffer},
    {"start", audio::DeviceOperation::Start},
};

class RecordStartFaultTest : public ::testing::TestWithParam<std::tuple<Refusal, Standing>> {
  protected:
    void SetUp() override {
        std::get<1>(GetParam()).make(workspace, sounds);
        ASSERT_TRUE(form.HasSampleData());
        ASSERT_FALSE(form.playing || form.recording);
        workspace.dialogs.messages.clear();
        workspace.input.Faults().FailOn(std::get<0>(GetParam()).operation, "no microphone");
        before = Snapshot(workspace);
    }
    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    ScratchFolder sounds{"quenmora-standing"};
    Workspace workspace{testsupport::Waits::PassTheClock};
    TFormMain& form = workspace.form;
    std::string before;
};

TEST_P(RecordStartFaultTest, SaysWhyAndChangesNothing) {
    // An unsaved recording standing is let go, so that the start is tried.
    workspace.dialogs.confirmAnswers.push_back(ConfirmAnswer::No);

    form.RecButtonClick();

    EXPECT_THAT(workspace.dialogs.messages, ElementsAre(Message{"no microphone", "ERROR"}));
    EXPECT_EQ(Snapshot(workspace), before);
    EXPECT_FALSE(form.recording || form.inOpen || form.inQueued);
    EXPECT_EQ(form.hWaveIn, nullptr);
    EXPECT_EQ(form.inData2, nullptr);
    EXPECT_FALSE(workspace.input.IsOpen());
    EXPECT_TRUE(form.RecButton.Visible());
    EXPECT_EQ(form.RecButton.Caption(), "録音");
    EXPECT_EQ(form.Butfftampfilset.Caption(), "雑音除去-録音時に押してください");

    // A recording that was in place or put aside is still unsaved.
    const bool recordingStood = std::string(std::get<1>(GetParam()).name).starts_with("recording");
    workspace.dialogs.questions.clear();
    EXPECT_EQ(form.FormCloseQuery(), !recordingStood);
    EXPECT_EQ(workspace.dialogs.questions.size(), recordingStood ? 1U : 0U);

    faults::ExpectEverythingPlays(workspace);

    workspace.input.Faults().ClearAll();
    workspace.dialogs.confirmAnswers.push_back(ConfirmAnswer::No);
    form.RecButtonClick();
    workspace.Advance(200);
    EXPECT_TRUE(form.recording);
    EXPECT_GT(form.recBytes, 0);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Refusal, Standing>>& info) {
    return faults::CaseName(std::get<0>(info.param).name, " refused on a ",
                            std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RecordStartFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals),
                                            ::testing::ValuesIn(faults::kStandings)),
                         CaseName);

}  // namespace
