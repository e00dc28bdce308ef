// Names that the open dialog hands over but that are no sound the workspace
// can take: missing, unreadable or vanishing files, folders, FIFOs, text and
// cut-off headers. Whatever sound stands in the workspace (a recording, a
// file, a tone, a recording behind a tone) stays exactly as it was.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "standing_sounds.h"
#include "support/invariants_check.h"
#include "support/scratch_folder.h"
#include "support/wave_bytes.h"
#include "support/workspace.h"

using workspace::TFormMain;

namespace {

using faults::ExpectEverythingPlays;
using faults::Snapshot;
using faults::Standing;
using testsupport::ScratchFolder;
using testsupport::Workspace;

using Message = testsupport::ScriptedDialogs::Message;
using ::testing::ElementsAre;

struct OpenFault {
    const char* name;
    // Makes the file the dialog will name; runs before the dialog opens.
    std::function<std::string(const ScratchFolder&)> prepare;
    // The reader's message for it.
    const char* message;
    // Runs while the dialog is open, after the user has chosen.
    std::function<void(const std::string&)> whileChoosing = nullptr;
    bool needsUnprivilegedUser = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OpenFault& fault, std::ostream* out) {
    *out << fault.name;
}

std::string GoodFile(const ScratchFolder& folder) {
    const std::string path = folder.File("take.wav");
    testsupport::WriteFile(path, testsupport::PcmWave(testsupport::Format(1, 22050, 16), 4000));
    return path;
}

const OpenFault kOpenFaults[] = {
    {"folder",
     [](const ScratchFolder& folder) {
         std::filesystem::create_directory(folder.File("take.wav"));
         return folder.File("take.wav");
     },
     "No File"},
    {"missing file", [](const ScratchFolder& folder) { return folder.File("missing.wav"); },
     "No File"},
    {"missing folder", [](const ScratchFolder& folder) { return folder.File("gone/take.wav"); },
     "No File"},
    {"unreadable file",
     [](const ScratchFolder& folder) {
         const std::string path = GoodFile(folder);
         ::chmod(path.c_str(), 0);
         return path;
     },
     "No File", nullptr, true},
    {"FIFO with no writer",
     [](const ScratchFolder& folder) {
         const std::string path = folder.File("pipe.wav");
         ::mkfifo(path.c_str(), 0600);
         return path;
     },
     "No File"},
    {"text file",
     [](const ScratchFolder& folder) {
         const std::string path = folder.File("notes.wav");
         const std::string text = "These are not the samples you are looking for.\n";
         testsupport::WriteFile(path, testsupport::Bytes(text.begin(), text.end()));
         return path;
     },
     "No Wave"},
    {"header cut inside fmt",
     [](const ScratchFolder& folder) {
         const std::string path = folder.File("cut.wav");
         testsupport::Bytes bytes = testsupport::PcmWave(testsupport::Format(1, 22050, 16), 4000);
         bytes.resize(30);
         testsupport::WriteFile(path, bytes);
         return path;
     },
     "No fmtSize"},
    {"file removed while the dialog closes", GoodFile, "No File",
     [](const std::string& path) { std::filesystem::remove(path); }},
    {"folder taken away while the dialog closes", GoodFile, "No File",
     [](const std::string& path) {
         std::filesystem::remove_all(std::filesystem::path(path).parent_path());
     }},
};

class OpenFaultTest : public ::testing::TestWithParam<std::tuple<OpenFault, Standing>> {
  protected:
    // The sound stands, the chosen name is ready, and the fault set to strike
    // while the dialog closes.
    void SetUp() override {
        const auto& [fault, standing] = GetParam();
        if (fault.needsUnprivilegedUser && ::geteuid() == 0) {
            GTEST_SKIP() << "root reads files whatever their permissions";
        }
        standing.make(workspace, sounds);
        ASSERT_TRUE(form.HasSampleData());
        ASSERT_FALSE(form.playing || form.recording);
        workspace.dialogs.messages.clear();

        path = fault.prepare(folder);
        workspace.dialogs.openAnswers.push_back(path);
        // An unsaved recording in place is let go, so that the open is tried.
        workspace.dialogs.confirmAnswers.push_back(workspace::ConfirmAnswer::No);
        if (fault.whileChoosing) {
            workspace.dialogs.whileOpen = [this] { Fault().whileChoosing(path); };
        }
        before = Snapshot(workspace);
    }

    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    const OpenFault& Fault() const { return std::get<0>(GetParam()); }

    ScratchFolder sounds{"quenmora-standing"};
    ScratchFolder folder{"quenmora-open-fault"};
    std::string path;
    std::string before;
    Workspace workspace{testsupport::Waits::PassTheClock};
    TFormMain& form = workspace.form;
};

TEST_P(OpenFaultTest, OpenSaysWhyThenStopAndKeepsTheSound) {
    form.OpenClick();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{Fault().message, "ERROR"}, Message{"stop", "Quenmora"}));
    EXPECT_EQ(Snapshot(workspace), before);
    ExpectEverythingPlays(workspace);
}

TEST_P(OpenFaultTest, AppendSaysWhyThenNoExitFileAndKeepsTheSound) {
    form.AddFile1Click();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{Fault().message, "ERROR"}, Message{"no exit file", path}));
    EXPECT_EQ(Snapshot(workspace), before);
    ExpectEverythingPlays(workspace);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<OpenFault, Standing>>& info) {
    return faults::CaseName(std::get<0>(info.param).name, " on a ", std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Names, OpenFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kOpenFaults),
                                            ::testing::ValuesIn(faults::kStandings)),
                         CaseName);

}  // namespace
