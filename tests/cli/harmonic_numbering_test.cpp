// Harmonic levels of sounds at 44.1 and 48 kHz, whose fundamentals rarely sit on
// a bin: the harmonics are counted from the fundamental's refined position, so
// none of them is lost or numbered one too high however far up it lies.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

// The 2048-point search at these rates ends about 3980 Hz up; harmonics well
// below that must be found, those above cannot be.
constexpr double kSurelySearched = 3900.0;
constexpr double kNeverSearched = 4050.0;

struct Reading {
    int pitch = 0;
    std::vector<int> levels;  // harmonics 1 ... 20
};

// The reading of the frame at 16384 bytes, well inside the sound.
Reading ReadingOf(const std::string& file) {
    const CliRun run = RunCli({"analyze", "--hop", "8192", file});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    Reading reading;
    if (lines.size() < 3) {
        ADD_FAILURE() << run.out;
        return reading;
    }
    const std::vector<std::string> fields = Fields(lines[2]);
    EXPECT_EQ(fields.size(), 23u);
    reading.pitch = std::stoi(fields.at(2));
    for (std::size_t h = 3; h < fields.size(); ++h) {
        reading.levels.push_back(std::stoi(fields[h]));
    }
    return reading;
}

struct SawtoothCase {
    int rate;
    int frequency;
};

void PrintTo(const SawtoothCase& saw, std::ostream* os) {
    *os << saw.frequency << " Hz at " << saw.rate << " Hz";
}

class Sawtooth : public ::testing::TestWithParam<SawtoothCase> {
  protected:
    ScratchFolder folder;
};

// sox draws its sawtooth without band limit, so its partials above half the rate
// fold back below it, and at 880 Hz one of them is tall enough to be taken as a
// leading fundamental. Drawn at four times the rate and resampled, the folded
// partials are filtered away and the sawtooth's own harmonics are left, each
// 1/h of the fundamental.
TEST_P(Sawtooth, HasEveryHarmonicInRangeAtAboutItsLevel) {
    const auto [rate, frequency] = GetParam();
    const std::string file = folder.File("saw.wav");
    Sox({"-r", std::to_string(4 * rate), "-n", "-b", "16", "-c", "1", file, "synth", "0.5",
         "sawtooth", std::to_string(frequency), "vol", "0.5", "rate", std::to_string(rate)});
    const Reading reading = ReadingOf(file);
    ASSERT_EQ(reading.levels.size(), 20u);
    EXPECT_NEAR(reading.pitch, frequency, 2);
    for (int h = 1; h <= 20; ++h) {
        SCOPED_TRACE("harmonic " + std::to_string(h));
        const int level = reading.levels[static_cast<std::size_t>(h - 1)];
        const double above = h * frequency;
        if (above < kSurelySearched) {
            // A harmonic between two bins loses up to a fifth of its height.
            const double expected = 100.0 / h;
            EXPECT_NEAR(level, expected, std::max(2.0, 0.25 * expected));
        } else if (above > kNeverSearched) {
            EXPECT_EQ(level, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, Sawtooth,
    ::testing::Values(SawtoothCase{44100, 82}, SawtoothCase{44100, 110}, SawtoothCase{44100, 147},
                      SawtoothCase{44100, 196}, SawtoothCase{44100, 247}, SawtoothCase{44100, 330},
                      SawtoothCase{44100, 440}, SawtoothCase{44100, 587}, SawtoothCase{44100, 880},
                      SawtoothCase{48000, 82}, SawtoothCase{48000, 110}, SawtoothCase{48000, 147},
                      SawtoothCase{48000, 196}, SawtoothCase{48000, 247}, SawtoothCase{48000, 330},
                      SawtoothCase{48000, 440}, SawtoothCase{48000, 587}, SawtoothCase{48000, 880}),
    [](const auto& info) {
        return std::to_string(info.param.frequency) + "HzAt" + std::to_string(info.param.rate);
    });

class HarmonicNumbering : public ::testing::Test {
  protected:
    ScratchFolder folder;
};

// 196 Hz lies at bin 8.36 of 2048 points at 48 kHz: counted in whole steps of
// bin 8, harmonics 10 to 13 were lost and 14 to 20 read one number too high.
TEST_F(HarmonicNumbering, A196HertzSawtoothAt48KilohertzHasAllTwentyLevelsFalling) {
    const std::string file = folder.File("saw.wav");
    Sox({"-r", "48000", "-n", "-b", "16", "-c", "1", file, "synth", "0.5", "sawtooth", "196", "vol",
         "0.5"});
    const Reading reading = ReadingOf(file);
    ASSERT_EQ(reading.levels.size(), 20u);
    EXPECT_EQ(reading.pitch, 196);
    EXPECT_EQ(reading.levels[0], 100);
    for (std::size_t h = 1; h < reading.levels.size(); ++h) {
        SCOPED_TRACE("harmonic " + std::to_string(h + 1));
        EXPECT_GT(reading.levels[h], 0);
        // Falling as 1/h, up to the step a harmonic between bins can gain.
        EXPECT_LE(reading.levels[h], reading.levels[h - 1] + 1);
        EXPECT_LT(reading.levels[h], reading.levels[h / 2]);
    }
}

TEST_F(HarmonicNumbering, AFourteenthHarmonicIsNumberedFourteen) {
    const std::string file = folder.File("pair.wav");
    Sox({"-r", "48000", "-n", "-b", "16", "-c", "1", file, "synth", "0.5", "sine", "196", "sine",
         "2744"});
    const Reading reading = ReadingOf(file);
    ASSERT_EQ(reading.levels.size(), 20u);
    EXPECT_EQ(reading.pitch, 196);
    for (std::size_t h = 1; h < 20; ++h) {
        EXPECT_EQ(reading.levels[h], h == 13 ? 100 : 0) << "harmonic " << h + 1;
    }
}

}  // namespace
