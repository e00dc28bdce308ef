// Standard output that cannot take what the program writes: the program says
// why and fails, rather than leaving a cut-off result behind an exit status of 0.

#include <gmock/gmock.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "wave_fixture.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::HasSubstr;

struct Refusal {
    const char* name;
    // Shell syntax, applied to the program's standard output.
    const char* redirection;
    const char* cause;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// On Linux each write to /dev/full fails with ENOSPC, while >&- starts the program with descriptor
// 1 closed, so that writing to it gives EBADF. The causes are the C library's messages for these
// two errors.
const Refusal kRefusals[] = {
    {"FullDevice", ">/dev/full", "No space left on device"},
    {"ClosedOutput", ">&-", "Bad file descriptor"},
};

class OutputRefusal : public ::testing::TestWithParam<Refusal> {
  protected:
    void SetUp() override { WriteWave(sound, FmtFields{}, Tone16(22050 * 4, {{440, 8000}})); }
    CliRun RunRefused(const std::vector<std::string>& arguments) {
        return RunCliWithOutput(arguments, GetParam().redirection);
    }

    // Has to stay declared before the sound's path, since members are initialised in order of
    // declaration and the path is built from the folder.
    ScratchFolder folder;
    const std::string sound = folder.File("1ch-22050Hz-16bps-440Hz.wav");
};

TEST_P(OutputRefusal, AnalyzeSaysWhyAndFails) {
    // The default hop would be half the frame, 128; a hop of 16 gives about eight times as many
    // rows to write.
    const CliRun run = RunRefused({"analyze", "--frame", "256", "--hop", "16", sound});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr(std::string("cannot write to standard output: ") + GetParam().cause));
}

TEST_P(OutputRefusal, SynthSaysWhyAndFails) {
    // With standard output closed, descriptor 1 is free, and the system gives a newly opened file
    // the lowest free number. A file the program opens could therefore land on 1 and take the text
    // meant for standard output; the closed case still expects the bad descriptor to be reported.
    const CliRun run = RunRefused({"synth", "--freq", "440", folder.File("tone.wav")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr(std::string("cannot write to standard output: ") + GetParam().cause));
}

TEST_P(OutputRefusal, HelpSaysWhyAndFails) {
    const CliRun run = RunRefused({"--help"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot write to standard output"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the file-size limit a write fails instead of killing the program with
// SIGXFSZ: the readings say why, and so does the save.
TEST(OutputPastTheFileSizeLimit, FailsWithItsReasonInsteadOfKillingTheProgram) {
    ScratchFolder folder;
    const std::string sound = folder.File("1ch-22050Hz-16bps-440Hz.wav");
    WriteWave(sound, FmtFields{}, Tone16(22050 * 4, {{440, 8000}}));

    // The limit is set in the shell that starts the program, which inherits it. It applies to
    // regular files only, so the readings go to one instead of a pipe or device.
    const CliRun analyze =
        RunCliWithOutput({"analyze", "--frame", "256", "--hop", "16", sound},
                         std::string(">").append(folder.File("readings.csv")), "ulimit -f 1");
    EXPECT_EQ(analyze.status, 1);
    EXPECT_THAT(analyze.err, HasSubstr("cannot write to standard output: File too large"));

    const std::string tone = folder.File("tone.wav");
    // Standard output goes to /dev/null, which the limit does not touch, so the failure can only
    // come from saving the tone.
    const CliRun synth =
        RunCliWithOutput({"synth", "--freq", "440", tone}, ">/dev/null", "ulimit -f 1");
    EXPECT_EQ(synth.status, 1);
    EXPECT_THAT(synth.err, HasSubstr(tone + ": ERROR: No Write"));
    // A save that fails must not leave a partial sound behind under the requested name.
    EXPECT_FALSE(std::filesystem::exists(tone));
}

// A disk that fills up under the readings; mounting one needs root.
TEST(OutputOnAFullDisk, AnalyzeSaysWhyAndFails) {
    ScratchFolder disk;
    const std::string mountPoint = disk.File("disk");
    std::filesystem::create_directory(mountPoint);
    // The mount is tried only as root, and may be refused even then, as in a container; both ways
    // end in a skip. GTEST_SKIP returns from the test, so nothing below runs without the small
    // disk.
    if (::geteuid() != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    // The sound lives in a folder of its own, off the small disk, so that only the readings use up
    // its 64 KiB.
    ScratchFolder sounds;
    const std::string sound = sounds.File("1ch-22050Hz-16bps-440Hz.wav");
    WriteWave(sound, FmtFields{}, Tone16(22050 * 4, {{440, 8000}}));

    const CliRun run = RunCliWithOutput({"analyze", "--frame", "256", "--hop", "16", sound},
                                        ">" + mountPoint + "/readings.csv");
    ::umount2(mountPoint.c_str(), MNT_DETACH);

    // Checked after the disk is detached, so that even a check that ended the test early would
    // leave no mount behind.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot write to standard output: No space left on device"));
}

}  // namespace
