// Saving onto a disk that fills up: a small tmpfs mounted for the test, which
// needs root (and a system that lets it mount); skipped otherwise.

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch_folder.h"
#include "support/small_disk.h"
#include "support/wave_bytes.h"
#include "support/workspace.h"

using workspace::ConfirmAnswer;
using workspace::TFormMain;

namespace {

using testsupport::ScratchFolder;
using testsupport::Workspace;

namespace fs = std::filesystem;
using Message = testsupport::ScriptedDialogs::Message;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr const char* kDiskSize = "64k";
// 200 000 bytes of sound: three times what the disk holds.
constexpr std::uint32_t kSoundFrames = 100000;

// The order of a directory listing is unspecified, so a test that expects several names has to
// compare them without order.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class DiskFullTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // Mount gives back nothing when it fails and puts the reason into why, which becomes the
        // skip message. The body of the test then does not run, so it never reaches the empty
        // mounted.
        auto disk = testsupport::SmallDisk::Mount(kDiskSize, why);
        if (!disk) {
            GTEST_SKIP() << why;
        }
        mounted.emplace(std::move(*disk));

        // The sound lies in a folder of its own, since its 200,000 bytes would not fit on the
        // 65,536 of the small disk.
        const std::string sound = sounds.File("long.wav");
        testsupport::WriteFile(
            sound, testsupport::PcmWave(testsupport::Format(1, 22050, 16), kSoundFrames));
        workspace.dialogs.openAnswers.push_back(sound);
        form.OpenClick();
        ASSERT_TRUE(form.outReady);
        // Leaves only the messages of the save itself for the test to compare.
        workspace.dialogs.messages.clear();
    }
    // Both answers are queued before the click because the dialogs are answered while SaveClick
    // runs. The confirm answer is for the question whether to replace a file.
    void Save(const std::string& chosen, ConfirmAnswer answer = ConfirmAnswer::Yes) {
        workspace.dialogs.saveAnswers.push_back(chosen);
        workspace.dialogs.confirmAnswers.push_back(answer);
        form.SaveClick();
    }

    ScratchFolder sounds{"quenmora-sounds"};
    // Valid only once SetUp has mounted the disk.
    const testsupport::SmallDisk& Disk() const { return *mounted; }

    // Declared before workspace and so destroyed after it: the disk outlives whatever the
    // workspace may still hold on it.
    std::optional<testsupport::SmallDisk> mounted;
    Workspace workspace{testsupport::Waits::PassTheClock};
    TFormMain& form = workspace.form;
};

TEST_F(DiskFullTest, ReplacingAFileLeavesItUntouchedAndNoTemporary) {
    const std::string existing = Disk().File("take.wav");
    const testsupport::Bytes before = testsupport::PcmWave(testsupport::Format(1, 22050, 16), 1000);
    testsupport::WriteFile(existing, before);

    // The name is given without its extension, yet the message and the file concerned are
    // take.wav, so the save adds ".wav" before it looks for an existing file.
    Save(Disk().File("take"));

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{"No Write", "ERROR"}, Message{"no save file", existing}));
    EXPECT_EQ(testsupport::ReadFile(existing), before);
    // The listing is exact, so a temporary file left behind by the failed save would show up here.
    EXPECT_THAT(NamesIn(Disk().Path()), ElementsAre("take.wav"));
    // Saving changes nothing in the workspace.
    EXPECT_TRUE(form.outReady);
    EXPECT_EQ(form.dataLen, static_cast<std::int32_t>(2 * kSoundFrames));
}

// A file with a second name is written in place; the disk that cannot hold
// the new sound refuses its room before one old byte changes.
TEST_F(DiskFullTest, AFileWrittenInPlaceIsLeftUntouched) {
    const std::string existing = Disk().File("take.wav");
    const testsupport::Bytes before = testsupport::PcmWave(testsupport::Format(1, 22050, 16), 1000);
    testsupport::WriteFile(existing, before);
    // A hard link makes both names lead to the same bytes. Renaming a new file over take.wav would
    // part them and leave also.wav with the old sound.
    ASSERT_EQ(::link(existing.c_str(), Disk().File("also.wav").c_str()), 0);

    Save(existing);

    EXPECT_THAT(workspace.dialogs.messages,
                ElementsAre(Message{"No Write", "ERROR"}, Message{"no save file", existing}));
    EXPECT_EQ(testsupport::ReadFile(existing), before);
    // Read through the second name as well, to show that the link still holds the old bytes.
    EXPECT_EQ(testsupport::ReadFile(Disk().File("also.wav")), before);
    EXPECT_THAT(NamesIn(Disk().Path()), UnorderedElementsAre("take.wav", "also.wav"));
}

TEST_F(DiskFullTest, ANewFileIsNotLeftHalfWritten) {
    Save(Disk().File("new.wav"));

    EXPECT_THAT(
        workspace.dialogs.messages,
        ElementsAre(Message{"No Write", "ERROR"}, Message{"no save file", Disk().File("new.wav")}));
    // No file stood there before, so after the failure the disk must be empty again.
    EXPECT_TRUE(NamesIn(Disk().Path()).empty());
}

TEST_F(DiskFullTest, ASoundThatFitsIsSaved) {
    const std::string name = Disk().File("short.wav");
    workspace.dialogs.openAnswers.push_back(name);
    testsupport::WriteFile(name, testsupport::PcmWave(testsupport::Format(1, 22050, 16), 5000));
    // Replaces the long sound loaded by SetUp with one of 5000 frames, 10,000 bytes. Old and new
    // file together take about 20 KB, so both have room on the disk during the save.
    form.OpenClick();
    workspace.dialogs.messages.clear();

    Save(name);

    EXPECT_TRUE(workspace.dialogs.messages.empty());
    // 46 bytes of header and two bytes for each of the 5000 frames.
    EXPECT_EQ(testsupport::ReadFile(name).size(), 46u + 10000u);
    EXPECT_THAT(NamesIn(Disk().Path()), ElementsAre("short.wav"));
}

}  // namespace
