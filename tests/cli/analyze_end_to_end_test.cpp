// The analysis as a user meets it: the built program on files made by its own
// synthesizer, by sox and by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "wave_fixture.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Three leading columns and twenty levels. Reading drops the first two columns, and the remaining
// 21 are what ExpectedReading builds.
const char* const kCsvHeader =
    "offset,time_s,pitch_hz,h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14,h15,h16,h17,h18,h19,"
    "h20";

// The data rows of a single-file CSV run, split into fields.
std::vector<std::vector<std::string>> DataRows(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    EXPECT_FALSE(lines.empty());
    // EXPECT does not stop the function, and front() needs at least one line.
    if (lines.empty()) {
        return {};
    }
    EXPECT_EQ(lines.front(), kCsvHeader);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(Fields(lines[i]));
    }
    return rows;
}

// pitch_hz, h1 ... h20 of a row.
std::vector<std::string> Reading(const std::vector<std::string>& row) {
    return {row.begin() + 2, row.end()};
}

// Fills the levels not given with "0" up to 21 entries: pitch "440" with {"100"} becomes 440, 100
// and nineteen zeros. The values stay text, so a comparison also covers how the program prints
// them.
std::vector<std::string> ExpectedReading(const std::string& pitch,
                                         const std::vector<std::string>& firstLevels) {
    std::vector<std::string> reading{pitch};
    reading.insert(reading.end(), firstLevels.begin(), firstLevels.end());
    reading.resize(21, "0");
    return reading;
}

class AnalyzeEndToEnd : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one works with its own folder object.
    ScratchFolder folder;
};

struct ToneCase {
    std::vector<std::string> synthArguments;
    std::vector<std::string> expectedReading;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ToneCase. It names a failing case by its synth arguments.
void PrintTo(const ToneCase& tone, std::ostream* os) {
    *os << ::testing::PrintToString(tone.synthArguments);
}

class SynthesisedTone : public AnalyzeEndToEnd, public ::testing::WithParamInterface<ToneCase> {};

// Makes a tone with the program's own synth command and expects analyze to read it back in each
// frame. The pitch has to match exactly everywhere, the levels exactly in the first frame and
// within 1 in the others.
TEST_P(SynthesisedTone, EveryFrameReadsTheToneItWasMadeFrom) {
    const std::string tone = folder.File("tone.wav");
    std::vector<std::string> synth{"synth"};
    synth.insert(synth.end(), GetParam().synthArguments.begin(), GetParam().synthArguments.end());
    synth.push_back(tone);
    ASSERT_EQ(RunCli(synth).status, 0);

    const CliRun run = RunCli({"analyze", tone});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, IsEmpty());
    const auto rows = DataRows(run.out);
    // 11025 mono samples are 22050 bytes, and a frame of 2048 samples takes 4096 of them. The last
    // offset that leaves room for a frame is 17954, so steps of 2048 bytes give offsets 0 to 8 *
    // 2048, nine in all.
    ASSERT_EQ(rows.size(), 9u);  // 0.5 s: offsets 0, 2048, ... 16384
    const std::vector<std::string>& expected = GetParam().expectedReading;
    // The first frame starts with every partial at phase 0; later frames catch
    // the partials at other phases, which moves a level by a step at most.
    EXPECT_THAT(Reading(rows[0]), ElementsAreArray(expected));
    for (const auto& row : rows) {
        SCOPED_TRACE("offset " + row[0]);
        const std::vector<std::string> reading = Reading(row);
        EXPECT_EQ(reading[0], expected[0]);
        for (std::size_t h = 1; h < expected.size(); ++h) {
            EXPECT_NEAR(std::stoi(reading[h]), std::stoi(expected[h]), 1) << "harmonic " << h;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tones, SynthesisedTone,
    ::testing::Values(ToneCase{{"--freq", "440"}, ExpectedReading("440", {"100"})},
                      // 10000, 5000 and 2500 at 220, 440 and 660 Hz: the heights depend on
                      // where each partial falls between bins, hence not 100, 50, 25.
                      ToneCase{{"--freq", "220", "--levels", "100,50,25", "--volume", "100"},
                               ExpectedReading("220", {"100", "57", "27"})}));

struct StereoCase {
    std::string left;
    std::string right;
    std::string pitch;
};

void PrintTo(const StereoCase& stereo, std::ostream* os) {
    *os << "left " << stereo.left << " Hz, right " << stereo.right << " Hz";
}

class StereoFile : public AnalyzeEndToEnd, public ::testing::WithParamInterface<StereoCase> {};

TEST_P(StereoFile, IsReadOnItsSecondChannel) {
    const std::string file = folder.File("stereo.wav");
    // Two sine effects on a two-channel file give each channel its own frequency, the left one
    // first.
    Sox({"-r", "22050", "-n", "-b", "16", "-c", "2", file, "synth", "1", "sine", GetParam().left,
         "sine", GetParam().right});
    const CliRun run = RunCli({"analyze", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = DataRows(run.out);
    ASSERT_GE(rows.size(), 2u);
    // Four bytes to a sample frame: the second frame starts 1024 sample frames in.
    EXPECT_EQ(rows[1][0], "4096");
    // 1024 sample frames at 22050 Hz are 0.0464399 s, printed with six decimals.
    EXPECT_EQ(rows[1][1], "0.046440");
    for (const auto& row : rows) {
        EXPECT_THAT(Reading(row), ElementsAreArray(ExpectedReading(GetParam().pitch, {"100"})))
            << row[0];
    }
}

// The same two frequencies are used both ways round, so a program that picked the first channel,
// or simply the higher or the lower tone, would fail at least one case.
INSTANTIATE_TEST_SUITE_P(Channels, StereoFile,
                         ::testing::Values(StereoCase{"300", "500", "500"},
                                           StereoCase{"500", "300", "300"}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // frequencies are joined without a separator: Left300Right500.
                             return "Left" + info.param.left + "Right" + info.param.right;
                         });

// The parameter is the frame length in points, kept as text because it goes straight onto the
// command line.
class ShortFrame : public AnalyzeEndToEnd, public ::testing::WithParamInterface<std::string> {};

// The low cut is a bin of the frame asked for: 58 Hz at 256 points is bin 1,
// not the bin 5 of 2048 points, which would hide 220 Hz below the cut and read
// its octave.
TEST_P(ShortFrame, ReadsTheFundamentalOfASawtooth) {
    const std::string file = folder.File("saw.wav");
    Sox({"-r", "22050", "-n", "-b", "16", "-c", "1", file, "synth", "0.5", "sawtooth", "220", "vol",
         "0.5"});
    const CliRun run = RunCli({"analyze", "--frame", GetParam(), file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = DataRows(run.out);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // A 256-point bin is 86 Hz wide, so a tolerance of 3 Hz is far finer than the nearest bin
        // could meet. Reading the octave, 440 Hz, would fail by a wide margin.
        EXPECT_NEAR(std::stoi(row[2]), 220, 3) << "offset " << row[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ShortFrame, ::testing::Values("256", "512", "1024"));

TEST_F(AnalyzeEndToEnd, SilenceHasNoPitchAndNoLevels) {
    const std::string file = folder.File("silence.wav");
    // 8192 bytes are 4096 samples, which makes exactly two frames of 2048 when the hop is 2048 as
    // well.
    WriteWave(file, FmtFields{}, std::vector<std::uint8_t>(8192, 0));
    const CliRun run = RunCli({"analyze", "--hop", "2048", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = DataRows(run.out);
    ASSERT_EQ(rows.size(), 2u);
    // A silent frame leaves its 21 fields empty instead of writing zeros, which keeps "no reading"
    // apart from a level of 0.
    EXPECT_THAT(Reading(rows[0]), ElementsAreArray(std::vector<std::string>(21, "")));
}

TEST_F(AnalyzeEndToEnd, TheLastFullFrameIsIncluded) {
    const std::string tone = folder.File("tone.wav");
    ASSERT_EQ(RunCli({"synth", "--freq", "440", tone}).status, 0);
    const CliRun run = RunCli({"analyze", "--hop", "1", tone});
    const auto rows = DataRows(run.out);
    // The hop counts sample frames: 11025 - 2048 = 8977 is the last possible start, and start 0
    // makes it 8978 rows. A bound that left out the last start would give one fewer.
    ASSERT_EQ(rows.size(), 8978u);
    EXPECT_EQ(rows.back()[0], "17954");  // 22050 bytes less one frame of 2048 samples
}

// Nothing writes to the FIFO: opening it must not wait for a writer.
TEST_F(AnalyzeEndToEnd, AFifoIsNoFileAndTheNextFileIsAnalysed) {
    const std::string fifo = folder.File("fifo.wav");
    const std::string other = folder.File("other.wav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(RunCli({"synth", "--freq", "440", other}).status, 0);

    const CliRun run = RunCli({"analyze", fifo, other});
    // One unreadable file is enough for status 1, although the other file's rows are printed in
    // full.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("quenmora-cli: " + fifo + ": ERROR: No File\n"));
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 3u);
    // With two files named, the name line appears even though only one of them gives any output.
    // It is followed by the CSV header, so the first row is the third line.
    EXPECT_EQ(lines[0], "# " + other);
    EXPECT_THAT(lines[2], StartsWith("0,0.000000,440,"));
}

TEST_F(AnalyzeEndToEnd, RefusedFilesAreReportedAfterTheOthersArePrinted) {
    const std::string first = folder.File("first.wav");
    const std::string wrongTag = folder.File("float.wav");
    const std::string missing = folder.File("missing.wav");
    const std::string last = folder.File("last.wav");
    ASSERT_EQ(RunCli({"synth", "--freq", "440", first}).status, 0);
    ASSERT_EQ(RunCli({"synth", "--freq", "330", last}).status, 0);
    // Long enough for an analysis, so the format tag is what has to cause the refusal.
    WriteWave(wrongTag, FmtFields{.tag = 3}, std::vector<std::uint8_t>(8192, 0));

    const CliRun run = RunCli({"analyze", first, wrongTag, missing, last});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("quenmora-cli: " + wrongTag + ": ERROR: No fmttag\n"));
    EXPECT_THAT(run.err, HasSubstr("quenmora-cli: " + missing + ": ERROR: No File\n"));

    const std::vector<std::string> lines = Lines(run.out);
    // Each of the two good files gives a name line, a header and nine rows, 11 lines in all. The
    // second file therefore starts at index 11 and its first row is at 13; the refused files leave
    // no trace in between.
    ASSERT_EQ(lines.size(), 2u * (2 + 9));
    EXPECT_EQ(lines[0], "# " + first);
    EXPECT_EQ(lines[1], kCsvHeader);
    EXPECT_THAT(lines[2], StartsWith("0,0.000000,440,100,"));
    EXPECT_EQ(lines[11], "# " + last);
    EXPECT_THAT(lines[13], StartsWith("0,0.000000,330,100,"));
}

struct RefusalCase {
    // Serves both as the file name and as the test name, so only letters, digits and underscores
    // will do.
    std::string name;
    FmtFields fmt;
    int bytes;
    std::string reason;
};

void PrintTo(const RefusalCase& refusal, std::ostream* os) {
    *os << refusal.name;
}

class UnanalysableSound : public AnalyzeEndToEnd,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnanalysableSound, IsRefusedWithItsReason) {
    const std::string file = folder.File(GetParam().name + ".wav");
    WriteWave(file, GetParam().fmt, std::vector<std::uint8_t>(GetParam().bytes, 0));
    const CliRun run = RunCli({"analyze", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, IsEmpty());
    // Matched as a part of the message, so a reason may give just its beginning.
    EXPECT_THAT(run.err, HasSubstr("quenmora-cli: " + file + ": " + GetParam().reason));
    // The refusal is the only message: none of the window's boxes come before it.
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
}

// The first two cases are too short: 2000 bytes are 1000 frames of 2 bytes. The others hold 8192
// bytes, enough for a frame, so that only the header can be at fault. With no_rate the byte rate
// is 0 as well, and the expected text shows that the sample rate is judged first.
INSTANTIATE_TEST_SUITE_P(
    Formats, UnanalysableSound,
    ::testing::Values(
        RefusalCase{"short", FmtFields{}, 2000,
                    "the sound holds 1000 sample frames, fewer than one analysis frame of 2048"},
        RefusalCase{"under_the_smallest_frame", FmtFields{}, 200,
                    "the sound holds 100 sample frames, fewer than one analysis frame of 2048"},
        RefusalCase{"no_channels", FmtFields{.channels = 0}, 8192,
                    "cannot analyse a sound with 0 channels: only mono and stereo sounds are "
                    "analysed"},
        RefusalCase{"twelve_bits", FmtFields{.bits = 12}, 8192, "cannot analyse 12-bit samples"},
        RefusalCase{"no_rate", FmtFields{.rate = 0, .byteRate = 0}, 8192,
                    "cannot analyse a sound with a sample rate of 0 Hz"},
        RefusalCase{"no_byte_rate", FmtFields{.byteRate = 0}, 8192,
                    "cannot analyse a sound with a byte rate of 0"},
        RefusalCase{"no_block_align", FmtFields{.blockAlign = 0}, 8192,
                    "cannot analyse a sound whose sample frames have a size of 0 bytes"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnalyzeEndToEnd, ASoundShorterThanTheWindowsFrameIsReadWithASmallerOne) {
    const std::string file = folder.File("short.wav");
    WriteWave(file, FmtFields{}, Tone16(1000, {{1000, 8000}}));
    const CliRun run = RunCli({"analyze", "--frame", "256", "--hop", "256", file});
    EXPECT_EQ(run.status, 0);
    // The window's notice of the frame it fell back to means nothing here.
    EXPECT_THAT(run.err, IsEmpty());
    const auto rows = DataRows(run.out);
    // 1000 samples hold frames at 0, 256 and 512; one at 768 would need 1024.
    ASSERT_EQ(rows.size(), 3u);
    // 256-point bins are 86 Hz wide.
    EXPECT_NEAR(std::stoi(rows[0][2]), 1000, 43);
}

TEST_F(AnalyzeEndToEnd, JsonHoldsTheSameReadingsAsOneDocumentPerFile) {
    const std::string tone = folder.File("tone.wav");
    const std::string silence = folder.File("silence.wav");
    ASSERT_EQ(RunCli({"synth", "--freq", "440", tone}).status, 0);
    // 4096 bytes are 2048 samples, exactly one frame.
    WriteWave(silence, FmtFields{}, std::vector<std::uint8_t>(4096, 0));

    const CliRun run = RunCli({"analyze", "--json", tone, silence});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // An opening line, one line for each frame and a closing line: 11 for the tone, 3 for the
    // silence.
    ASSERT_EQ(lines.size(), (1 + 9 + 1) + (1 + 1 + 1));
    EXPECT_EQ(lines[0], "{\"file\":\"" + tone + "\",\"frames\":[");
    EXPECT_EQ(lines[1],
              "{\"offset\":0,\"time_s\":0.000000,\"pitch_hz\":440,\"harmonics\":"
              "[100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},");
    EXPECT_EQ(lines[10], "]}");
    EXPECT_EQ(lines[11], "{\"file\":\"" + silence + "\",\"frames\":[");
    // Silence is null here where the CSV has empty fields. The line has no comma at its end,
    // unlike the tone's first frame, because no other frame follows it.
    EXPECT_EQ(lines[12], "{\"offset\":0,\"time_s\":0.000000,\"pitch_hz\":null,\"harmonics\":null}");
    EXPECT_EQ(lines[13], "]}");
}

}  // namespace
