// The tone generator from the command line: the file it writes and the
// loudness it reports.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "wavfile/wave_reader.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::HasSubstr;

struct Tone {
    wavfile::WaveFormat format;
    std::vector<std::int16_t> samples;
};

// Reads a tone back through the project's own reader. A failed read is recorded but does not stop
// the test, which goes on with the samples it got.
Tone ReadTone(const std::string& path) {
    Tone tone;
    const wavfile::WaveRead read = wavfile::ReadWaveFile(path, tone.format);
    EXPECT_EQ(read.error, wavfile::ReadError::None);
    // Steps by whole samples; the bound i + 1 leaves out a single byte at the end instead of
    // reading past it.
    for (std::size_t i = 0; i + 1 < read.samples.size(); i += 2) {
        // The low byte comes first, and the cast brings back the sign: 0x18 0xFC makes 0xFC18,
        // which is -1000.
        tone.samples.push_back(
            static_cast<std::int16_t>(read.samples[i] | (read.samples[i + 1] << 8)));
    }
    return tone;
}

class SynthEndToEnd : public ::testing::Test {
  protected:
    // Makes a tone and returns what the program printed.
    std::string Synth(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "synth");
        arguments.push_back(out);
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    ScratchFolder folder;
    const std::string out = folder.File("tone.wav");
};

TEST_F(SynthEndToEnd, DefaultToneIsHalfASecondOfSixteenBitMonoAtTheStartUpLoudness) {
    EXPECT_EQ(Synth({"--freq", "440"}), "volume: 10\n");
    const Tone tone = ReadTone(out);
    EXPECT_EQ(tone.format, wavfile::BuildWaveFormat(16, 22050, 1));
    // Half a second at 22050 samples per second.
    ASSERT_EQ(tone.samples.size(), 11025u);
    EXPECT_EQ(tone.samples[0], 0);  // every harmonic starts at its phase, here 0
    const auto [low, high] = std::minmax_element(tone.samples.begin(), tone.samples.end());
    EXPECT_EQ(*high, 1000);  // level 100 times loudness 10
    EXPECT_EQ(*low, -1000);
}

TEST_F(SynthEndToEnd, TenthsSetTheLength) {
    Synth({"--freq", "440", "--tenths", "30"});
    EXPECT_EQ(ReadTone(out).samples.size(), 3u * 22050);
}

TEST_F(SynthEndToEnd, ClipGuardLowersTheLoudnessAndReportsIt) {
    // Level 100 at loudness 300 would peak at 30000. The printed 240 is the loudness really used,
    // and 100 * 240 = 24000 is the peak checked below.
    EXPECT_EQ(Synth({"--freq", "440", "--volume", "300"}), "volume: 240\n");
    const Tone tone = ReadTone(out);
    const auto [low, high] = std::minmax_element(tone.samples.begin(), tone.samples.end());
    // One step of leeway, since no sample need fall exactly on the crest of the wave.
    EXPECT_NEAR(*high, 24000, 1);
    EXPECT_NEAR(*low, -24000, 1);
}

TEST_F(SynthEndToEnd, PhasesSetWhereEachHarmonicStarts) {
    // Only the second harmonic sounds, and its phase is a quarter turn, so the first sample is
    // already at the crest: 100 times the default loudness 10.
    Synth({"--freq", "100", "--levels", "0,100", "--phases", "0,1.5707963267948966"});
    EXPECT_EQ(ReadTone(out).samples[0], 1000);
}

TEST_F(SynthEndToEnd, HarmonicsAboveHalfTheSampleRateStaySilent) {
    // At 2000 Hz only harmonics 1 ... 5 fit below 11025 Hz.
    Synth({"--freq", "2000", "--levels", "100,0,0,0,0,50"});
    const Tone withSixth = ReadTone(out);
    Synth({"--freq", "2000"});
    EXPECT_EQ(withSixth.samples, ReadTone(out).samples);
}

TEST_F(SynthEndToEnd, AnUnwritableFileIsReportedWithStatus1) {
    const CliRun run = RunCli({"synth", "--freq", "440", folder.File("no/such/folder/tone.wav")});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err,
                HasSubstr("quenmora-cli: " + folder.File("no/such/folder/tone.wav") + ": ERROR: "));
}

// A device node stays what it is; this one is the system's null device, made
// afresh so that a fault cannot harm the real /dev/null.
TEST_F(SynthEndToEnd, ADeviceIsRefusedAndStaysADevice) {
    const std::string device = folder.File("null");
    // Making a device node usually needs special rights, so the test is skipped where they are
    // lacking.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        GTEST_SKIP() << "this system does not let the test make a device node";
    }
    const CliRun run = RunCli({"synth", "--freq", "440", device});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(device + ": ERROR: No File"));
    struct stat after {};
    // lstat looks at the path itself, so a symbolic link put in place of the node would be noticed
    // too. The device numbers then show that it is still the same device and not merely another
    // one.
    ASSERT_EQ(::lstat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, ::makedev(1, 3));
}

}  // namespace
