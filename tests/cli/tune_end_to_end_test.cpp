// The tuner from the command line, on files made by sox: what it reads on
// steady tones, on a low string a few cents sharp, on a change of note and on
// a vibrato, with the player's tuning, and what it says of bad input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using ::testing::HasSubstr;
using testsupport::ScratchFolder;

struct Line {
    double timeS = 0.0;
    std::optional<double> hz;
    std::string note;
    double cents = 0.0;
    double confidence = 0.0;
    double levelDb = 0.0;
};

// The number after "NAME": in a line of the tuner; nothing for null.
std::optional<double> Field(const std::string& line, const std::string& name) {
    // The opening quote in the search keeps a key from matching the tail of a longer one. The 3
    // added below skips both quotes and the colon, so for "hz":440.0 the value starts 5 characters
    // after the match.
    const std::size_t at = line.find("\"" + name + "\":");
    EXPECT_NE(at, std::string::npos) << line;
    const std::string value = line.substr(at + name.size() + 3);
    if (value.rfind("null", 0) == 0) {
        return std::nullopt;
    }
    // strtod stops at the first character that is no part of a number, so the comma or brace after
    // the value needs no cutting.
    return std::strtod(value.c_str(), nullptr);
}

// Reads one line of output into a Line. When hz is null, note and cents keep their defaults, an
// empty string and 0.0, so a caller has to look at hz before it trusts them.
Line Parse(const std::string& text) {
    Line line;
    // A null where a number is due becomes NaN, which fails EXPECT_NEAR instead of passing as a
    // zero.
    line.timeS = Field(text, "time_s").value_or(NAN);
    line.hz = Field(text, "hz");
    if (line.hz) {
        // 8 is the length of "note":" with its three quotes and colon, so start is the first
        // letter of the name and the next quote ends it. A null note has no quotes, hence the
        // check of hz first.
        const std::size_t start = text.find("\"note\":\"") + 8;
        line.note = text.substr(start, text.find('"', start) - start);
        line.cents = Field(text, "cents").value_or(NAN);
    }
    line.confidence = Field(text, "confidence").value_or(NAN);
    line.levelDb = Field(text, "level_db").value_or(NAN);
    return line;
}

class TuneEndToEnd : public ::testing::Test {
  protected:
    // Skipping here keeps the test body from running at all. The shell gives a nonzero status when
    // it finds no sox.
    void SetUp() override {
        if (std::system("sox --version >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "sox is not installed";
        }
    }

    // `sox -n -r RATE -b 16 FILE synth ...`
    std::string Tone(const std::string& name, int rate, const std::vector<std::string>& synth) {
        // The rate is part of the file name, so one tone made at 44100 and at 48000 gives two
        // files.
        const std::string path = folder.File(name + "-" + std::to_string(rate) + ".wav");
        std::vector<std::string> arguments{"-n", "-r",   std::to_string(rate), "-b", "16",
                                           path, "synth"};
        // sox takes what follows the output file as effects, so the synth arguments have to come
        // after the path.
        arguments.insert(arguments.end(), synth.begin(), synth.end());
        Sox(arguments);
        return path;
    }

    // Runs the tuner and parses every line it prints. The checks are EXPECT because the ASSERT
    // macros return without a value and so only work in void functions.
    std::vector<Line> Tune(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "tune");
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::vector<Line> lines;
        for (const std::string& text : Lines(run.out)) {
            lines.push_back(Parse(text));
        }
        return lines;
    }

    ScratchFolder folder;
};

// cents is the expected distance from note, and tolerance how far a reading may lie from it on
// either side.
struct SteadyCase {
    const char* what;
    std::vector<std::string> synth;
    const char* note;
    double cents;
    double tolerance;
};

TEST_F(TuneEndToEnd, SteadyTonesReadTheirNoteAndCentsOnEveryReadingAfter50Ms) {
    // The cents follow from 1200 * log2(f / note): 441 against 440 gives 3.9. E2 is 82.40689 Hz,
    // and 2^(5/1200) times that is 82.64524, 2^(10/1200) times it 82.88428.
    const SteadyCase cases[] = {
        {"a440", {"2", "sine", "440", "vol", "0.5"}, "A4", 0.0, 0.5},
        {"a441", {"2", "sine", "441", "vol", "0.5"}, "A4", 3.9, 0.5},
        {"e2-5-cents-sharp", {"2", "sawtooth", "82.64524", "vol", "0.5"}, "E2", 5.0, 1.0},
        {"e2-10-cents-sharp", {"2", "sawtooth", "82.88428", "vol", "0.5"}, "E2", 10.0, 1.0},
    };
    for (const int rate : {44100, 48000}) {
        for (const SteadyCase& c : cases) {
            const std::vector<Line> lines = Tune({"--file", Tone(c.what, rate, c.synth)});
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(rate));
            EXPECT_GE(lines.size(), 2 * 30U) << "at least 30 readings a second";
            int voiced = 0;
            for (const Line& line : lines) {
                // Readings up to 50 ms may say anything, null included. From then on a single null
                // ends the test.
                if (line.timeS <= 0.05) {
                    continue;
                }
                ASSERT_TRUE(line.hz) << line.timeS;
                ++voiced;
                EXPECT_EQ(line.note, c.note) << line.timeS;
                EXPECT_NEAR(line.cents, c.cents, c.tolerance) << line.timeS;
            }
            // Two seconds with a reading every 10 ms make about 200 lines, and five of them fall
            // in the skipped 50 ms. The count also catches a run in which the loop checked hardly
            // anything.
            EXPECT_GT(voiced, 190);
        }
    }
}

TEST_F(TuneEndToEnd, ANewNoteReadsWithin50MsOfStreamTime) {
    for (const int rate : {44100, 48000}) {
        const std::string a4 = Tone("a4", rate, {"1", "sine", "440", "vol", "0.5"});
        const std::string c5 = Tone("c5", rate, {"1", "sine", "523.2511", "vol", "0.5"});
        const std::string change = folder.File("a4-c5-" + std::to_string(rate) + ".wav");
        // Given several inputs, sox joins them end to end, so the note changes at exactly 1.0 s of
        // the result.
        Sox({a4, c5, change});
        std::optional<double> firstC5;
        for (const Line& line : Tune({"--file", change})) {
            // Only the first C5 after the join is kept; later ones would hide how soon the change
            // was seen.
            if (line.timeS > 1.0 && line.note == "C5" && !firstC5) {
                firstC5 = line.timeS;
            }
        }
        ASSERT_TRUE(firstC5) << rate;
        // The 1e-9 takes up binary rounding: 1.05 - 1.0 comes out slightly above 0.05 in doubles.
        EXPECT_LE(*firstC5 - 1.0, 0.050 + 1e-9) << rate;
    }
}

TEST_F(TuneEndToEnd, AVibratoSawtoothNeverReadsAnOctaveOrAFifthOff) {
    // 290 Hz, 40 cents either way 5.5 times a second.
    const std::string path = folder.File("vibrato.wav");
    // The script adds up the phase sample by sample from the momentary frequency, so the pitch
    // swings without jumps in the wave. The file name reaches it as a line on standard input,
    // which spares quoting it inside the script.
    const CliRun made = RunPython(R"(
import math, struct, sys, wave
rate = 44100
phase = 0.0
frames = bytearray()
for i in range(4 * rate):
    hz = 290 * 2 ** (40 * math.sin(2 * math.pi * 5.5 * i / rate) / 1200)
    phase = (phase + hz / rate) % 1.0
    frames += struct.pack('<h', int((2 * phase - 1) * 0.5 * 32767))
out = wave.open(sys.stdin.readline().strip(), 'wb')
out.setnchannels(1); out.setsampwidth(2); out.setframerate(rate); out.writeframes(bytes(frames))
)",
                                  path + "\n");
    ASSERT_EQ(made.status, 0) << made.err;
    int voiced = 0;
    for (const Line& line : Tune({"--file", path})) {
        if (line.hz) {
            ++voiced;
            // 50 cents leaves 10 beyond the swing of 40. A fifth off would be about 702 cents and
            // an octave 1200, so either fails clearly.
            EXPECT_NEAR(1200 * std::log2(*line.hz / 290.0), 0.0, 50.0) << line.timeS;
        }
    }
    // Null readings are passed over above, so this bounds them: four seconds give about 400 lines,
    // of which more than 390 must have a pitch.
    EXPECT_GT(voiced, 390);
}

TEST_F(TuneEndToEnd, SilenceIsNullAndTheLineIsExactlyAsDocumented) {
    const std::string silence = folder.File("silence.wav");
    // -D turns off dither, whose noise would keep the samples from being exact zeros and change
    // the level printed.
    Sox({"-D", "-n", "-r", "22050", "-b", "16", silence, "trim", "0", "0.02"});
    const CliRun run = RunCli({"tune", "--file", silence});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so the order of the keys and the number of decimals are fixed
    // here too.
    EXPECT_EQ(Lines(run.out).at(0),
              R"({"time_s":0.010,"hz":null,"note":null,"cents":null,"confidence":0.00,)"
              R"("level_db":-120.0})");
}

struct TuningCase {
    const char* what;
    std::vector<std::string> options;
    const char* hz;
    const char* note;
    double cents;
};

TEST_F(TuneEndToEnd, A4TranspositionAndTemperamentChangeNoteAndCents) {
    // A Scala file: a description, the number of notes, then one note a line, in cents when it has
    // a point and as a ratio otherwise. The starting note is not listed, and the last entry is the
    // octave.
    const std::string text =
        "! meantone.scl\n1/4-comma meantone\n 12\n 76.04900\n 193.15686\n 310.26471\n 5/4\n"
        " 503.42157\n 579.47057\n 696.57843\n 25/16\n 889.73529\n 1006.84314\n 1082.89214\n"
        " 2/1\n";
    const std::string meantone = folder.Write("meantone.scl", {text.begin(), text.end()});
    // A4 stays at 440 Hz under the meantone scale. There E lies 503.4 cents below A instead of
    // 500, so an equal E4 reads 3.4 sharp. From D, the fifth up to A is 696.6 cents, so an equal
    // D4 reads 3.4 flat. 426.29 Hz is 54.8 cents under A4, nearer to G♯ in equal temperament; in
    // meantone that step is 117.1 cents wide, its middle lies 58.6 below A, and the note is still
    // A4.
    const TuningCase cases[] = {
        {"equal", {}, "440", "A4", 0.0},
        {"A4 = 442", {"--a4", "442"}, "440", "A4", -7.9},
        {"A4 = 442, C5", {"--a4", "442"}, "525.6", "C5", -0.1},
        {"B♭ instrument", {"--transpose", "Bb"}, "440", "B4", 0.0},
        {"E♭ instrument", {"--transpose", "Eb"}, "440", "F♯5", 0.0},
        {"F instrument", {"--transpose", "F"}, "440", "E5", 0.0},
        {"meantone: equal E4 is sharp", {"--scale", meantone}, "329.628", "E4", 3.4},
        {"meantone: the note changes", {"--scale", meantone}, "426.29", "A4", -54.8},
        {"meantone from D", {"--scale", meantone, "--scale-root", "D"}, "293.665", "D4", -3.4},
    };
    for (const TuningCase& c : cases) {
        const std::string tone =
            Tone(std::string("tone-") + c.hz, 44100, {"0.3", "sine", c.hz, "vol", "0.5"});
        std::vector<std::string> arguments{"--file", tone};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const std::vector<Line> lines = Tune(arguments);
        ASSERT_FALSE(lines.empty()) << c.what;
        // Only the last reading counts, so whatever the tuner says at the start of the tone has no
        // part in this.
        EXPECT_EQ(lines.back().note, c.note) << c.what;
        // The expected cents are rounded to a tenth; 0.11 allows a difference of one tenth plus
        // binary rounding.
        EXPECT_NEAR(lines.back().cents, c.cents, 0.11) << c.what;
    }
}

TEST_F(TuneEndToEnd, BadInputIsToldAndLosesNothing) {
    const std::string tone = Tone("short", 22050, {"0.1", "sine", "440"});
    // The second line promises 12 notes and the third is a valid one, so the fourth, neither cents
    // nor a ratio, is the first thing wrong. The message has to name that line and not the missing
    // notes.
    const std::string broken = "broken\n12\n100.0\nfive\n";
    const std::string bad = folder.Write("bad.scl", {broken.begin(), broken.end()});
    struct Case {
        std::vector<std::string> arguments;
        // 1 when a named file cannot be used, 2 when the command line itself is wrong.
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"tune", "--file", folder.File("missing.wav")}, 1, "No File"},
        {{"tune", "--file", tone, "--scale", folder.File("missing.scl")},
         1,
         "cannot read the Scala file"},
        {{"tune", "--file", tone, "--scale", bad}, 1, "line 4: a note must be cents"},
        {{"tune", "--a4", "399.9"}, 2, "invalid value '399.9' for --a4"},
        {{"tune", "--transpose", "A"}, 2, "invalid value 'A' for --transpose"},
        {{"tune", "--seconds", "0"}, 2, "invalid value '0' for --seconds"},
        {{"tune", "--scale-root", "H"}, 2, "invalid value 'H' for --scale-root"},
        {{"tune", "extra"}, 2, "extra operand 'extra'"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.says;
        EXPECT_THAT(run.err, HasSubstr(c.says));
        // Nothing may reach standard output, so a program reading the tuner's lines never gets
        // part of a result before the error.
        EXPECT_EQ(run.out, "") << c.says;
    }
}

TEST_F(TuneEndToEnd, WithoutASoundServerTheLiveInputSaysWhy) {
    // PULSE_SERVER names a socket that does not exist, so the test also holds on a machine where a
    // sound server is running. Without --file the tuner listens to the live input.
    const CliRun run = RunCliWithOutput({"tune", "--seconds", "1"}, ">/dev/null",
                                        "export PULSE_SERVER=unix:/nonexistent/quenmora-no-server");
    EXPECT_EQ(run.status, 1);
#ifdef QUENMORA_PNG
    EXPECT_EQ(run.err,
              "quenmora-cli: No sound server is running, so there is no audio input "
              "device to record from.\n");
#else
    EXPECT_THAT(run.err, HasSubstr("this build has no sound input"));
#endif
}

TEST_F(TuneEndToEnd, SecondsEndTheFileEarly) {
    const std::string tone = Tone("long", 22050, {"1", "sine", "440"});
    const std::vector<Line> lines = Tune({"--file", tone, "--seconds", "0.5"});
    // Half a second at a reading every 10 ms is 50 lines; the whole one-second file would give
    // about twice as many.
    ASSERT_EQ(lines.size(), 50U);
    EXPECT_NEAR(lines.back().timeS, 0.5, 0.01);
}

}  // namespace
