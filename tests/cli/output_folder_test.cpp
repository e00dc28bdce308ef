// analyze --output-dir and --jsonl as a corpus run meets them: one output per
// input, an index of what became of each, and a second run that takes up
// where the first stopped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "wave_fixture.h"

namespace {

using testsupport::ScratchFolder;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Names come back in whatever order the system lists them, so callers compare without regard to
// order. Names with a leading dot are listed too, which is how a leftover partial file would show
// up.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Two inputs that can be analysed and one that cannot. The assertions in SetUp keep a test body
// from running when synth fails, so a missing sound is not mistaken for a fault of analyze.
class OutputFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        tone = folder.File("tone.wav");
        chord = folder.File("chord.wav");
        ASSERT_EQ(RunCli({"synth", "--freq", "440", tone}).status, 0);
        ASSERT_EQ(RunCli({"synth", "--freq", "220", "--levels", "100,60,30", chord}).status, 0);
        notASound = folder.Write("notes.txt", {'h', 'e', 'l', 'l', 'o'});
    }

    // Reads below "out" in the scratch folder, so a test that uses it must give that same folder
    // to --output-dir.
    std::string Output(const std::string& name) const {
        return ReadText((folder.Path() / "out" / name).string());
    }

    ScratchFolder folder;
    std::string tone;
    std::string chord;
    std::string notASound;
};

TEST_F(OutputFolder, EachInputGetsTheReadingsTheCommandPrintsAndTheIndexTellsItsFate) {
    const std::string out = folder.File("out");
    // The bad input stands between the two good ones: the chord's readings and its row in the
    // index show that the run goes on after a failure, while status 1 still tells of it.
    const CliRun run = RunCli({"analyze", "--output-dir", out, tone, notASound, chord});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("notes.txt"));
    EXPECT_EQ(Output("tone.wav.csv"), RunCli({"analyze", tone}).out);
    EXPECT_EQ(Output("chord.wav.csv"), RunCli({"analyze", chord}).out);
    EXPECT_THAT(NamesIn(out),
                UnorderedElementsAre("tone.wav.csv", "chord.wav.csv", "index.csv", "settings.txt"));
    // A header and one row per input in the order of the command line. The 9 frames follow from
    // the tone's 11025 samples: with a frame of 2048 and a hop of 1024, (11025 - 2048) / 1024
    // gives 8 whole hops after the first frame.
    const std::vector<std::string> index = Lines(Output("index.csv"));
    ASSERT_EQ(index.size(), 4u);
    EXPECT_EQ(index[0], "file,output,status,frames,message");
    EXPECT_EQ(index[1], tone + ",tone.wav.csv,analysed,9,");
    // The row names the output the file would have had, although the folder listing above shows
    // that none was left.
    EXPECT_THAT(index[2], testing::StartsWith(notASound + ",notes.txt.csv,failed,0,"));
    EXPECT_THAT(index[2], HasSubstr("No Wave"));
    EXPECT_EQ(index[3], chord + ",chord.wav.csv,analysed,9,");
}

TEST_F(OutputFolder, ASecondRunReadsOnlyWhatIsNotDone) {
    const std::string out = folder.File("out");
    ASSERT_EQ(RunCli({"analyze", "--output-dir", out, "--json", tone}).status, 0);
    // What a run stopped half-way through a file leaves behind.
    std::filesystem::create_directories(out);
    // The second run must not take this fragment for finished readings: chord has to be analysed
    // afresh, and the listing at the end must no longer hold the dotted name.
    folder.Write("out/.partial-chord.wav.json", {'{', '"', 'f'});

    const CliRun run = RunCli({"analyze", "--output-dir", out, "--json", tone, chord});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> index = Lines(Output("index.csv"));
    // A file taken over from the first run has its frame count left empty, where a newly analysed
    // one shows 9. The index is written anew, so tone has one row, not one per run.
    EXPECT_THAT(index, ElementsAre("file,output,status,frames,message",
                                   tone + ",tone.wav.json,done before,,",
                                   chord + ",chord.wav.json,analysed,9,"));
    EXPECT_EQ(Output("chord.wav.json"), RunCli({"analyze", "--json", chord}).out);
    EXPECT_THAT(NamesIn(out), UnorderedElementsAre("tone.wav.json", "chord.wav.json", "index.csv",
                                                   "settings.txt"));
}

TEST_F(OutputFolder, ReadingsOfOtherSettingsAreNeverMixedIntoAFolder) {
    const std::string out = folder.File("out");
    ASSERT_EQ(RunCli({"analyze", "--output-dir", out, tone}).status, 0);
    EXPECT_EQ(Output("settings.txt"), "frame=2048 hop=1024 max-freq=2000 detector=window\n");
    const CliRun other = RunCli({"analyze", "--output-dir", out, "--frame", "1024", tone, chord});
    EXPECT_EQ(other.status, 1);
    EXPECT_THAT(other.err, HasSubstr("holds readings made with other settings"));
    // The chord had no readings in the folder yet, but the refusal covers the whole run, not just
    // the files already there.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out" / "chord.wav.csv"));
    // Going back to the first settings works, so the refused run did not replace the recorded
    // ones.
    EXPECT_EQ(RunCli({"analyze", "--output-dir", out, tone, chord}).status, 0);
}

TEST_F(OutputFolder, TwoInputsOfOneNameAreRefusedBeforeAnythingIsWritten) {
    std::filesystem::create_directories(folder.Path() / "other");
    // Outputs are named after the file alone, without its folder, so both paths lead to
    // tone.wav.csv. Status 2 marks this as a wrong command line, unlike the 1 of a failed input.
    const std::string twin = folder.File("other/tone.wav");
    std::filesystem::copy_file(tone, twin);
    const std::string out = folder.File("out");
    const CliRun run = RunCli({"analyze", "--output-dir", out, tone, twin});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("would both be written to tone.wav.csv"));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(OutputFolder, AFolderThatCannotBeMadeEndsTheRun) {
    // The path leads through a regular file, so the folder cannot be created whatever rights the
    // test runs with.
    const CliRun run = RunCli({"analyze", "--output-dir", notASound + "/out", tone});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot make the output folder"));
}

TEST(JsonLines, OneObjectPerFrameNamingItsFile) {
    ScratchFolder folder;
    const std::string tone = folder.File("tone.wav");
    const std::string silence = folder.File("silence.wav");
    ASSERT_EQ(RunCli({"synth", "--freq", "440", tone}).status, 0);
    // 4096 zero bytes are 2048 samples of 16 bits, exactly one frame, which gives the single line
    // expected for this file.
    WriteWave(silence, FmtFields{}, std::vector<std::uint8_t>(4096, 0));

    const CliRun run = RunCli({"analyze", "--jsonl", tone, silence});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u + 1u);
    EXPECT_EQ(lines[0], "{\"file\":\"" + tone +
                            "\",\"offset\":0,\"time_s\":0.000000,\"pitch_hz\":440,\"harmonics\":"
                            "[100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}");
    // The tenth line is the second file's first: its offset starts again at 0, and only the file
    // field tells the two sounds apart.
    EXPECT_EQ(lines[9], "{\"file\":\"" + silence +
                            "\",\"offset\":0,\"time_s\":0.000000,\"pitch_hz\":null,"
                            "\"harmonics\":null}");
}

}  // namespace
