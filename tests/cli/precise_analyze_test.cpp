// The precise detector as a user meets it: quenmora-cli analyze --detector
// precise on files made by sox.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::HasSubstr;
using ::testing::SizeIs;

// Six fixed columns and twenty harmonic levels, which makes the 26 fields that Rows asks of every
// line.
const char* const kPreciseHeader =
    "offset,time_s,pitch_hz,confidence,note,cents,h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14,"
    "h15,h16,h17,h18,h19,h20";

// Indices into a split row, in the order of the header above, so both must change together.
// Harmonic k stands at kFirstLevel + k - 1: the third is field 8.
enum Column { kOffset, kTime, kPitch, kConfidence, kNote, kCents, kFirstLevel };

class PreciseAnalyze : public ::testing::Test {
  protected:
    // The data rows of a single-file CSV run.
    std::vector<std::vector<std::string>> Rows(const std::vector<std::string>& arguments) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        std::vector<std::vector<std::string>> rows;
        // Taking the first line of an empty list would be undefined, so a run without output is
        // recorded as a failure and leaves early.
        if (lines.empty()) {
            ADD_FAILURE() << "no output";
            return rows;
        }
        EXPECT_EQ(lines.front(), kPreciseHeader);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            rows.push_back(Fields(lines[i]));
            // Holds for silent frames as well: their missing values are empty fields, not left
            // out, so the columns do not shift.
            EXPECT_THAT(rows.back(), SizeIs(26)) << lines[i];
        }
        return rows;
    }

    // The rows of frames that lie wholly inside the sound.
    std::vector<std::vector<std::string>> InnerRows(const std::vector<std::string>& arguments) {
        std::vector<std::vector<std::string>> rows = Rows(arguments);
        EXPECT_GT(rows.size(), 4U);
        return {rows.begin() + 1, rows.end() - 1};
    }

    ScratchFolder folder;
};

TEST_F(PreciseAnalyze, ReadsAToneToTheHundredthOfAHertz) {
    // E2 ten cents sharp, which the window reads as 82 Hz.
    const std::string file = folder.File("e2.wav");
    Sox({"-n", "-r", "44100", "-b", "16", file, "synth", "1", "sine", "82.8834", "vol", "0.5"});
    for (const auto& row : InnerRows({"analyze", "--detector", "precise", file})) {
        // The printed pitch has two decimals, so 82.8834 becomes 82.88. Against E2 at 82.4069 Hz
        // the tone is 1200 * log2(82.8834 / 82.4069) = 9.98 cents sharp, printed as 10.0.
        EXPECT_EQ(row[kPitch], "82.88");
        EXPECT_EQ(row[kNote], "E2");
        EXPECT_EQ(row[kCents], "10.0");
        EXPECT_EQ(row[kConfidence], "1.00");
        EXPECT_EQ(row[kFirstLevel], "100");
    }
}

TEST_F(PreciseAnalyze, NamesNotesAgainstTheReferenceGiven) {
    const std::string file = folder.File("a.wav");
    Sox({"-n", "-r", "48000", "-b", "16", file, "synth", "1", "sine", "440", "vol", "0.5"});
    struct Case {
        const char* a4;
        const char* note;
        const char* cents;
    };
    // The tone stays at 440 Hz and only the reference moves. Against 442 it is 1200 * log2(440 /
    // 442) = -7.9 cents from A4; 415.3 lies a semitone lower, so the tone becomes A#4. Against 480
    // it is 150.6 cents below A4, just past the middle between G#4 and G4, so it is named G4 and
    // 49.4 cents sharp.
    for (const Case& c : {Case{"440", "A4", "0.0"}, Case{"442", "A4", "-7.9"},
                          Case{"415.3", "A#4", "0.0"}, Case{"480", "G4", "49.4"}}) {
        for (const auto& row :
             InnerRows({"analyze", "--detector", "precise", "--a4", c.a4, file})) {
            EXPECT_EQ(row[kNote], c.note) << c.a4;
            EXPECT_EQ(row[kCents], c.cents) << c.a4;
        }
    }
}

TEST_F(PreciseAnalyze, GivesTheLevelsOfTheHarmonicsAtThePrecisePitch) {
    // A sawtooth's harmonics fall as 1/k; sox makes one without band limit,
    // whose lowest harmonics still follow it closely.
    const std::string file = folder.File("saw.wav");
    Sox({"-n", "-r", "44100", "-b", "16", file, "synth", "1", "sawtooth", "110", "vol", "0.5"});
    for (const auto& row : InnerRows({"analyze", "--detector", "precise", file})) {
        for (int k = 1; k <= 5; ++k) {
            // Levels are relative to the fundamental's 100. For the third harmonic that means
            // 33.3, and anything from 31.3 to 35.3 passes.
            EXPECT_NEAR(std::stod(row[kFirstLevel + k - 1]), 100.0 / k, 2.0) << "harmonic " << k;
        }
    }
}

TEST_F(PreciseAnalyze, LeavesThePitchOfSilenceEmpty) {
    const std::string file = folder.File("silence.wav");
    // Without dither: the file holds nothing but zeros.
    Sox({"-D", "-n", "-r", "16000", "-b", "16", file, "trim", "0", "0.5"});
    // Uses Rows and not InnerRows: there is no tone whose edges could disturb a frame, so the
    // first and last must be empty too. Confidence alone keeps a number, 0.00, where the other
    // readings are blank.
    for (const auto& row : Rows({"analyze", "--detector", "precise", file})) {
        EXPECT_EQ(row[kPitch], "");
        EXPECT_EQ(row[kConfidence], "0.00");
        EXPECT_EQ(row[kNote], "");
        EXPECT_EQ(row[kCents], "");
        EXPECT_EQ(row[kFirstLevel], "");
    }
}

TEST_F(PreciseAnalyze, ReadsAFloatFileAtItsOwnPrecision) {
    // Far below the least step of 16 bits: the 16-bit copy holds only
    // silence. sox computes in 32-bit integers, which leaves the tone some
    // 15 bits.
    const std::string file = folder.File("faint.wav");
    // An amplitude of 0.00001 is about a third of one 16-bit step, which rounds to 0, but about
    // 21000 steps of a 32-bit integer.
    Sox({"-n", "-r", "44100", "-b", "32", "-e", "floating-point", file, "synth", "1", "sine", "300",
         "vol", "0.00001"});
    for (const auto& row : InnerRows({"analyze", "--detector", "precise", file})) {
        // Ends the test before std::stod, which throws on an empty string.
        ASSERT_NE(row[kPitch], "");
        EXPECT_NEAR(std::stod(row[kPitch]), 300.0, 0.05);
    }
}

TEST_F(PreciseAnalyze, FramesAreThoseOfTheWindowsAnalysis) {
    const std::string file = folder.File("tone.wav");
    Sox({"-n", "-r", "22050", "-b", "16", "-c", "2", file, "synth", "0.5", "sine", "250"});
    // The hop of 300 does not divide the frame of 1024, and the sound has two channels, so a
    // detector that counted offsets or times in its own way would drift from the window's.
    const CliRun window = RunCli({"analyze", "--frame", "1024", "--hop", "300", file});
    const std::vector<std::vector<std::string>> precise =
        Rows({"analyze", "--frame", "1024", "--hop", "300", "--detector", "precise", file});
    const std::vector<std::string> lines = Lines(window.out);
    // The extra line is the header, as Rows has already taken off its own. Stopping here on a
    // mismatch keeps lines[i + 1] within range.
    ASSERT_EQ(lines.size(), precise.size() + 1);
    for (std::size_t i = 0; i < precise.size(); ++i) {
        const std::vector<std::string> fields = Fields(lines[i + 1]);
        // Offset and time are the first two columns in both layouts, so one set of indices serves
        // for both; the columns after them differ.
        EXPECT_EQ(precise[i][kOffset], fields[kOffset]);
        EXPECT_EQ(precise[i][kTime], fields[kTime]);
    }
}

TEST_F(PreciseAnalyze, JsonHoldsTheSameFields) {
    const std::string tone = folder.File("tone.wav");
    const std::string silence = folder.File("silence.wav");
    Sox({"-n", "-r", "44100", "-b", "16", tone, "synth", "0.2", "sine", "440", "vol", "0.5"});
    // 0.05 seconds are 2205 samples, enough for one frame of 2048 but not for a second one a hop
    // of 1024 later.
    Sox({"-D", "-n", "-r", "44100", "-b", "16", silence, "trim", "0", "0.05"});
    const CliRun run = RunCli({"analyze", "--detector", "precise", "--json", tone, silence});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 5U);
    // This is the tone's second frame: 1024 samples on, which is byte 2048 and 1024 / 44100 =
    // 0.023220 seconds. The comma at its end is there because more frames follow.
    EXPECT_EQ(lines[2],
              "{\"offset\":2048,\"time_s\":0.023220,\"pitch_hz\":440.00,\"confidence\":1.00,"
              "\"note\":\"A4\",\"cents\":0.0,\"harmonics\":"
              "[100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},");
    // The last line but one holds the only frame of the silence. Values that CSV leaves empty are
    // null here, while confidence stays 0.00.
    EXPECT_EQ(lines[lines.size() - 2],
              "{\"offset\":0,\"time_s\":0.000000,\"pitch_hz\":null,\"confidence\":0.00,"
              "\"note\":null,\"cents\":null,\"harmonics\":null}");
}

TEST_F(PreciseAnalyze, RefusesWhatItCannotTake) {
    const std::string file = folder.File("tone.wav");
    // The file itself is valid, so a refusal can only come from the options.
    Sox({"-n", "-r", "8000", "-b", "16", file, "synth", "0.5", "sine", "440"});
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The last case gives --a4 without the precise detector: an option that would have no effect
    // is an error and is not passed over.
    for (const Case& c :
         {Case{{"--detector", "best"},
               "invalid value 'best' for --detector: expected window or precise"},
          Case{{"--detector", "precise", "--a4", "399"}, "invalid value '399' for --a4"},
          Case{{"--detector", "precise", "--a4", "A"}, "--a4"},
          Case{{"--a4", "442"}, "--a4 names notes, which only --detector precise gives"}}) {
        std::vector<std::string> arguments{"analyze"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(file);
        const CliRun run = RunCli(arguments);
        // Status 2 with nothing on standard output: the options are refused before a header or
        // reading is printed.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
