// Saving over what is already there: the file replaced stays the file it was
// (owner, group, mode, links, attributes), things that are no regular file are
// left alone, and nothing a save leaves behind outlives the next save.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "file_size_limit.h"
#include "ordinary_user.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"
#include "support/wave_bytes.h"
#include "wavfile/wave_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using namespace wavtest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using wavfile::WriteError;

constexpr std::size_t kSoundBytes = 1000;
constexpr std::uintmax_t kSavedSize = 46 + kSoundBytes;
const Bytes kOld = {1, 2, 3, 4, 5, 6, 7, 8, 9};

WriteError Save(const std::string& path, std::size_t bytes = kSoundBytes) {
    const Bytes samples(bytes, 0x5A);
    return wavfile::WriteWaveFile(path, wavfile::BuildWaveFormat(8, 8000, 1), samples.data(),
                                  static_cast<std::uint32_t>(samples.size()));
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A folder the ordinary user owns, so that its saves may create files there.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::chown(folder.Path().c_str(), OrdinaryUid(), -1), 0); }

    // Saves as the ordinary user; skips the test when no such user can be had.
    WriteError SaveAsOrdinaryUser(const std::string& path) {
        // The result crosses from the other process as its number.
        const auto error =
            AsOrdinaryUser([&] { return std::to_string(static_cast<int>(Save(path))); });
        if (!error) {
            ADD_FAILURE() << "could not run as uid " << kOrdinaryUid;
            return WriteError::NotOpened;
        }
        return static_cast<WriteError>(std::stoi(*error));
    }

    ScratchFolder folder;
};

TEST_F(SaveTest, RootSavingAUsersFileLeavesItTheUsersWithItsModeAndAttributes) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can save a file that another user owns";
    }
    const std::string path = folder.Write("take.wav", kOld);
    ASSERT_EQ(::chown(path.c_str(), kOrdinaryUid, kOrdinaryGid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool attributes = ::setxattr(path.c_str(), "user.take", "3", 1, 0) == 0;

    ASSERT_EQ(Save(path), WriteError::None);

    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, kOrdinaryUid);
    EXPECT_EQ(after.st_gid, kOrdinaryGid);
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), kSavedSize);
    if (attributes) {
        char value[4] = {};
        EXPECT_EQ(::getxattr(path.c_str(), "user.take", value, sizeof value), 1);
        EXPECT_STREQ(value, "3");
    }
    EXPECT_THAT(folder.Names(), ElementsAre("take.wav"));
    // And the user can still read it.
    EXPECT_EQ(AsOrdinaryUser([&] { return std::to_string(ReadFile(path).size()); }),
              std::to_string(kSavedSize));
}

TEST_F(SaveTest, AHardLinkedFileStaysOneFileForRootAndForAnOrdinaryUser) {
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as an ordinary user");
        if (asRoot && ::geteuid() != 0) {
            continue;
        }
        const std::string path = folder.Write("take.wav", kOld);
        const std::string other = folder.File("other-name.wav");
        ASSERT_EQ(::chown(path.c_str(), OrdinaryUid(), -1), 0);
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        const ino_t inode = StatOf(path).st_ino;

        ASSERT_EQ(asRoot ? Save(path) : SaveAsOrdinaryUser(path), WriteError::None);

        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(StatOf(path).st_nlink, 2U);
        EXPECT_EQ(ReadFile(other).size(), kSavedSize);
        EXPECT_THAT(folder.Names(), UnorderedElementsAre("take.wav", "other-name.wav"));
        fs::remove(path);
        fs::remove(other);
    }
}

TEST_F(SaveTest, AWritableFileInAFolderTheUserCannotWriteIsSavedInPlace) {
    const std::string path = folder.Write("take.wav", Bytes(5000, 7));
    ASSERT_EQ(::chown(path.c_str(), OrdinaryUid(), -1), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);

    const WriteError error = SaveAsOrdinaryUser(path);
    ::chmod(folder.Path().c_str(), 0755);

    EXPECT_EQ(error, WriteError::None);
    // A longer old file is cut to the new length.
    EXPECT_EQ(fs::file_size(path), kSavedSize);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0604U);
    EXPECT_THAT(folder.Names(), ElementsAre("take.wav"));
}

TEST_F(SaveTest, AFileWhoseOwnerTheUserCannotGiveAwayKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a file another user may write but not own";
    }
    const std::string path = folder.Write("shared.wav", kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);

    ASSERT_EQ(SaveAsOrdinaryUser(path), WriteError::None);

    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, 0U);
    EXPECT_EQ(after.st_gid, 0U);
    EXPECT_EQ(after.st_mode & 07777, 0666U);
    EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), kSavedSize);
    EXPECT_THAT(folder.Names(), ElementsAre("shared.wav"));
}

struct NotAFile {
    const char* name;
    // Makes the thing at the path; false when this system does not let it.
    bool (*make)(const std::string& path);
    mode_t type;
};

void PrintTo(const NotAFile& thing, std::ostream* out) {
    *out << thing.name;
}

class NotAFileTest : public ::testing::TestWithParam<NotAFile> {
  protected:
    ScratchFolder folder;
};

// None of them can take a WAV file that is written and then completed in
// place; none is opened, so a FIFO's reader is not left waiting and a save
// never blocks on it.
TEST_P(NotAFileTest, IsRefusedAsNoFileAndLeftAsItWas) {
    const std::string path = folder.File("thing.wav");
    if (!GetParam().make(path)) {
        GTEST_SKIP() << "this system does not let the test make a " << GetParam().name;
    }
    const struct stat before = StatOf(path);

    EXPECT_EQ(Save(path), WriteError::NotOpened);

    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_mode & S_IFMT, GetParam().type);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_THAT(folder.Names(), ElementsAre("thing.wav"));
}

INSTANTIATE_TEST_SUITE_P(
    Things, NotAFileTest,
    ::testing::Values(
        NotAFile{"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; },
                 S_IFIFO},
        NotAFile{"DeviceNode",
                 [](const std::string& path) {
                     // The system's null device, made afresh so that a fault
                     // cannot harm the real one.
                     return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
                 },
                 S_IFCHR},
        NotAFile{"Socket",
                 [](const std::string& path) {
                     const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un address{};
                     address.sun_family = AF_UNIX;
                     if (fd < 0 || path.size() >= sizeof address.sun_path) {
                         return false;
                     }
                     std::strcpy(address.sun_path, path.c_str());
                     const bool bound =
                         ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                     ::close(fd);
                     return bound;
                 },
                 S_IFSOCK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveThroughALink, ADanglingLinkCreatesItsTargetAndStaysALink) {
    ScratchFolder folder;
    fs::create_directory(folder.File("takes"));
    fs::create_symlink("takes/first.wav", folder.File("link.wav"));
    fs::create_symlink("link.wav", folder.File("link-to-link.wav"));

    ASSERT_EQ(Save(folder.File("link-to-link.wav")), WriteError::None);

    EXPECT_TRUE(fs::is_symlink(folder.File("link.wav")));
    EXPECT_TRUE(fs::is_symlink(folder.File("link-to-link.wav")));
    EXPECT_EQ(fs::file_size(folder.File("takes/first.wav")), kSavedSize);
}

TEST(SaveThroughALink, ALinkThatLeadsToItselfIsNoFile) {
    ScratchFolder folder;
    fs::create_symlink("b.wav", folder.File("a.wav"));
    fs::create_symlink("a.wav", folder.File("b.wav"));
    EXPECT_EQ(Save(folder.File("a.wav")), WriteError::NotOpened);
    EXPECT_THAT(folder.Names(), UnorderedElementsAre("a.wav", "b.wav"));
}

// A file written in place must fit before it is touched: with room for less
// than the new file, the old one is left as it was, length included.
TEST(SaveInPlace, ASaveThatCannotFitLeavesTheOldFileAsItWas) {
    ScratchFolder folder;
    const std::string path = folder.Write("take.wav", kOld);
    ASSERT_EQ(::link(path.c_str(), folder.File("other-name.wav").c_str()), 0);
    WriteError error = WriteError::None;
    {
        const FileSizeLimit limit(kSavedSize - 1);
        error = Save(path);
    }
    EXPECT_EQ(error, WriteError::NotWritten);
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(StatOf(path).st_nlink, 2U);
    EXPECT_THAT(folder.Names(), UnorderedElementsAre("take.wav", "other-name.wav"));
}

// A file bind-mounted onto another name cannot be renamed over, and one on
// a disk without room for a second copy cannot have one: both are written in
// place, the bind-mounted one into the file behind the mount.
// Behind the mount: a file of the same file system (the rename is refused as
// busy) and one of another (refused as a move across file systems).
TEST(SaveInPlace, AFileBindMountedOntoItsNameIsWrittenThrough) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can bind-mount a file";
    }
    std::string why;
    const auto otherDisk = SmallDisk::Mount("64k", why);
    if (!otherDisk) {
        GTEST_SKIP() << why;
    }
    ScratchFolder sameDisk;
    for (const std::string& behind :
         {sameDisk.Write("behind.wav", kOld), otherDisk->Write("behind.wav", kOld)}) {
        SCOPED_TRACE(behind);
        ScratchFolder folder;
        const std::string path = folder.Write("take.wav", kOld);
        if (::mount(behind.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            GTEST_SKIP() << "this system does not let the test bind-mount a file";
        }
        const WriteError error = Save(path);
        ::umount2(path.c_str(), MNT_DETACH);

        EXPECT_EQ(error, WriteError::None);
        EXPECT_EQ(fs::file_size(behind), kSavedSize);
        EXPECT_EQ(ReadFile(path), kOld);
        EXPECT_THAT(folder.Names(), ElementsAre("take.wav"));
    }
}

TEST(SaveInPlace, ASmallerSoundFitsWhereTheDiskHasNoRoomForASecondCopy) {
    std::string why;
    const auto disk = SmallDisk::Mount("256k", why);
    if (!disk) {
        GTEST_SKIP() << why;
    }
    const std::string path = disk->Write("take.wav", Bytes(132'000, 7));
    disk->LeaveFree(8'000);

    ASSERT_EQ(Save(path, 22'000 - 46), WriteError::None);

    const Bytes saved = ReadFile(path);
    ASSERT_EQ(saved.size(), 22'000U);
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), (Bytes{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(saved.back(), 0x5A);
    EXPECT_THAT(disk->Names(), UnorderedElementsAre("take.wav", ".filler"));
}

// Flags of chattr's that the owner may set, here "no access time", stay on
// the new file that the rename puts in place.
TEST(ReplacedFile, KeepsTheInodeFlagsItsOwnerMaySet) {
    ScratchFolder folder;
    const std::string path = folder.Write("take.wav", kOld);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool kept = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_NOATIME_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    if (!kept) {
        GTEST_SKIP() << "the file system of " << folder.Path() << " keeps no inode flags";
    }
    const ino_t before = StatOf(path).st_ino;

    ASSERT_EQ(Save(path), WriteError::None);

    EXPECT_NE(StatOf(path).st_ino, before) << "the save did not replace the file";
    const int saved = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(saved, 0);
    int savedFlags = 0;
    EXPECT_EQ(::ioctl(saved, FS_IOC_GETFLAGS, &savedFlags), 0);
    ::close(saved);
    EXPECT_NE(savedFlags & FS_NOATIME_FL, 0);
}

void Backdate(const std::string& path, std::chrono::seconds by) {
    const timespec then{std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - by),
                        0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(LeftoverTemporaries, OnlyOursThatHaveStoodForAnHourGoAtTheNextSave) {
    ScratchFolder folder;
    const std::string stale = folder.Write(".quenmora-save-00112233445566ff", kOld);
    const std::string recent = folder.Write(".quenmora-save-0123456789abcdef", kOld);
    const std::string notOurs = folder.Write(".quenmora-save-backup", kOld);
    Backdate(stale, std::chrono::minutes(61));
    Backdate(recent, std::chrono::minutes(59));
    Backdate(notOurs, std::chrono::hours(5));

    ASSERT_EQ(Save(folder.File("take.wav")), WriteError::None);

    EXPECT_THAT(folder.Names(), UnorderedElementsAre("take.wav", ".quenmora-save-0123456789abcdef",
                                                     ".quenmora-save-backup"));
}

// How many bytes the process has handed to write calls so far.
std::uint64_t BytesWritten(pid_t process) {
    std::ifstream io("/proc/" + std::to_string(process) + "/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        if (field == "wchar:") {
            return value;
        }
    }
    return 0;
}

// Saves killed at random moments while they write their sound: the folder
// holds the old file alone, untouched, and no temporary (or, where a save
// had put its file in place before the signal came, the new file alone).
TEST(LeftoverTemporaries, KilledSavesLeaveNoTemporary) {
    constexpr std::size_t kBytes = 8'000'000;
    constexpr int kSaves = 30;
    ScratchFolder folder;
    const std::string path = folder.Write("take.wav", kOld);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<std::uint64_t> moment(0, kBytes - 1);
    for (int save = 0; save < kSaves; ++save) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::raise(SIGSTOP);
            ::_exit(Save(path, kBytes) == WriteError::None ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        const std::uint64_t start = BytesWritten(child);
        const std::uint64_t killAt = start + moment(random);
        ::kill(child, SIGCONT);
        while (BytesWritten(child) < killAt && ::waitpid(child, &status, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);

        ASSERT_THAT(folder.Names(), ElementsAre("take.wav")) << "after save " << save;
        if (ReadFile(path) != kOld) {
            // The save had put its file in place before the signal came.
            EXPECT_EQ(fs::file_size(path), 46 + kBytes) << "after save " << save;
            testsupport::WriteFile(path, kOld);
        }
    }
}

}  // namespace
