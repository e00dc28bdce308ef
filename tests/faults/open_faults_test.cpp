// Names that the open dialog hands over but that are no sound the workspace
// can take: missing, unreadable or vanishing files, folders, FIFOs, text and
// cut-off headers. Whatever sound stands in the workspace (a recording, a
// file, a tone) stays exactly as it was.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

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

// What the workspace holds before the failed open.
struct Standing {
    const char* name;
    std::function<void(Workspace&, const ScratchFolder&)> make;
};

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << standing.name;
}

void PlayToTheEnd(Workspace& workspace) {
    while (workspace.form.playing && workspace.form.Timer1.Enabled()) {
        workspace.Tick();
    }
}

const Standing kStandings[] = {
    {"recording",
     [](Workspace& workspace, const ScratchFolder&) {
         workspace.input.SetSource([](std::uint64_t frame, std::uint16_t) {
             return static_cast<std::int16_t>(frame * 37 % 20000);
         });
         workspace.form.RecButtonClick();
         for (int block = 0; block < 8; ++block) {
             workspace.Advance(100);
         }
         workspace.form.RecButtonClick();
         workspace.completions.DeliverPending();
     }},
    {"file",
     [](Workspace& workspace, const ScratchFolder& folder) {
         const std::string path = folder.File("standing.wav");
         testsupport::WriteFile(path,
                                testsupport::PcmWave(testsupport::Format(2, 44100, 16), 9000));
         workspace.dialogs.openAnswers.push_back(path);
         workspace.form.OpenClick();
         workspace.form.PlayScrollBar.UserScroll(6000);
     }},
    {"tone",
     [](Workspace& workspace, const ScratchFolder&) {
         workspace.form.harmSliders[1]->SetPosition(0);
         workspace.form.TransmitClick();
         PlayToTheEnd(workspace);
     }},
};

// Everything a failed open could disturb, as text so that a difference shows
// where it lies.
std::string Snapshot(const Workspace& workspace) {
    const TFormMain& form = workspace.form;
    std::ostringstream text;
    text << "sound " << form.pwavedata.get() << " bytes ";
    if (form.pwavedata) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const std::uint8_t byte : *form.pwavedata) {
            hash = (hash ^ byte) * 1099511628211ULL;
        }
        text << form.pwavedata->size() << " hash " << hash;
    }
    text << "\ndataLen " << form.dataLen << " position " << form.position << "\nformat "
         << form.waveFormat.wFormatTag << ' ' << form.waveFormat.nChannels << ' '
         << form.waveFormat.nSamplesPerSec << ' ' << form.waveFormat.nAvgBytesPerSec << ' '
         << form.waveFormat.nBlockAlign << ' ' << form.waveFormat.wBitsPerSample << "\nlayout "
         << form.bits << ' ' << form.rate << ' ' << form.channels << " saved " << form.savedBits
         << ' ' << form.savedRate << ' ' << form.savedChannels << "\ntone " << form.mixActive << ' '
         << form.mixData.get() << ' ' << (form.mixData ? form.mixData->size() : 0) << " aside "
         << form.savedData.get() << ' ' << form.savedLen << "\nheader " << form.pwaveheader.get()
         << " outReady " << form.outReady << " inOpen " << form.inOpen << "\nframe "
         << form.frameSize << ' ' << form.frameStep << " range " << form.PlayScrollBar.Position()
         << ' ' << form.PlayScrollBar.Max() << " threshold " << form.threshold << " grid "
         << form.waveGridStep << "\nviews " << workspace.graCanvas.Ops().size() << ' '
         << workspace.fftCanvas.Ops().size() << " read-out " << form.LbfftValue.Caption();
    return text.str();
}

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
        if (fault.whileChoosing) {
            workspace.dialogs.whileOpen = [this] { Fault().whileChoosing(path); };
        }
        before = Snapshot(workspace);
    }

    void TearDown() override { testsupport::ExpectInvariantsHold(form); }

    const OpenFault& Fault() const { return std::get<0>(GetParam()); }

    // The keys, the mixer and the play button all still sound.
    void ExpectEverythingPlays() {
        workspace.dialogs.messages.clear();
        form.Panel1Click(*form.keyPanels[34]);
        EXPECT_TRUE(form.playing) << "a key";
        PlayToTheEnd(workspace);
        form.TransmitClick();
        EXPECT_TRUE(form.playing) << "the mixer";
        PlayToTheEnd(workspace);
        form.PlayButtonClick();
        EXPECT_TRUE(form.playing) << "the play button";
        PlayToTheEnd(workspace);
        EXPECT_TRUE(workspace.dialogs.messages.empty());
    }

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
    ExpectEverythingPlays();
}

TEST_P(OpenFaultTest, AppendSaysWhyThenNoExitFileAndKeepsTheSound) {
    form.AddFile1Click();

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{Fault().message, "ERROR"}, Message{"no exit file", path}));
    EXPECT_EQ(Snapshot(workspace), before);
    ExpectEverythingPlays();
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<OpenFault, Standing>>& info) {
    std::string name =
        std::string(std::get<0>(info.param).name) + " on a " + std::get<1>(info.param).name;
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Names, OpenFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kOpenFaults),
                                            ::testing::ValuesIn(kStandings)),
                         CaseName);

}  // namespace
