// Names that the open dialog hands over but that are no readable file by the
// time the workspace reads them.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "scratch_folder.h"
#include "stress_workspace.h"
#include "wave_bytes.h"

namespace {

using Message = ReentrantDialogs::Message;
using ::testing::ElementsAre;

struct OpenFault {
    const char* name;
    // Makes the file the dialog will name; runs before the dialog opens.
    std::function<std::string(const ScratchFolder&)> prepare;
    // Runs while the dialog is open, after the user has chosen.
    std::function<void(const std::string&)> whileChoosing;
    bool needsUnprivilegedUser = false;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OpenFault& fault, std::ostream* out) {
    *out << fault.name;
}

std::string GoodFile(const ScratchFolder& folder) {
    const std::string path = folder.file("take.wav");
    wave_bytes::WriteFile(path, wave_bytes::PcmWave(wave_bytes::Format(1, 22050, 16), 4000));
    return path;
}

const OpenFault kOpenFaults[] = {
    {"folder",
     [](const ScratchFolder& folder) {
         std::filesystem::create_directory(folder.file("take.wav"));
         return folder.file("take.wav");
     },
     nullptr},
    {"missing file", [](const ScratchFolder& folder) { return folder.file("missing.wav"); },
     nullptr},
    {"missing folder", [](const ScratchFolder& folder) { return folder.file("gone/take.wav"); },
     nullptr},
    {"unreadable file",
     [](const ScratchFolder& folder) {
         const std::string path = GoodFile(folder);
         ::chmod(path.c_str(), 0);
         return path;
     },
     nullptr, true},
    {"file removed while the dialog closes", GoodFile,
     [](const std::string& path) { std::filesystem::remove(path); }},
    {"folder taken away while the dialog closes", GoodFile,
     [](const std::string& path) {
         std::filesystem::remove_all(std::filesystem::path(path).parent_path());
     }},
};

class OpenFaultTest : public ::testing::TestWithParam<OpenFault> {
  protected:
    // The chosen name is ready, and the fault set to strike while the dialog closes.
    void SetUp() override {
        if (GetParam().needsUnprivilegedUser && ::geteuid() == 0) {
            GTEST_SKIP() << "root reads files whatever their permissions";
        }
        path = GetParam().prepare(folder);
        workspace.dialogs.openAnswers.push_back(path);
        if (GetParam().whileChoosing) {
            workspace.dialogs.whileOpen = [this] { GetParam().whileChoosing(path); };
        }
    }

    ScratchFolder folder{"quenmora-open-fault"};
    std::string path;
    StressWorkspace workspace;
    TFormMain& form = workspace.form;
};

TEST_P(OpenFaultTest, SaysNoFileThenStopAndLeavesNoSound) {
    form.OpenClick();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{"No File", "ERROR"}, Message{"stop", "Quenmora"}));
    EXPECT_FALSE(form.HasSampleData());
    EXPECT_FALSE(form.outReady);
    // The empty workspace still draws and refuses to save.
    form.PaintBoxGraPaint();
    form.PaintBoxFftPaint();
    form.SaveClick();
    EXPECT_EQ(workspace.dialogs.messages.back(), (Message{"no data", "error"}));
}

TEST_P(OpenFaultTest, AppendSaysNoFileThenNoExitFile) {
    form.AddFile1Click();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{"No File", "ERROR"}, Message{"no exit file", path}));
    EXPECT_FALSE(form.HasSampleData());
    EXPECT_FALSE(form.outReady);
}

INSTANTIATE_TEST_SUITE_P(Names, OpenFaultTest, ::testing::ValuesIn(kOpenFaults),
                         [](const ::testing::TestParamInfo<OpenFault>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
