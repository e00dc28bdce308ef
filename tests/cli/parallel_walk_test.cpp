// The walk over the frames with the analysis spread over threads must leave
// exactly the readings of the window's own refresh run frame after frame,
// including everything that carries over from one frame to the next.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/analyze_command.h"
#include "cli_runner.h"
#include "frames/parallel_readings.h"
#include "wave_fixture.h"

namespace {

using testsupport::ScratchFolder;

struct Analysis {
    int status;
    std::string out;
    std::string err;
};

Analysis Analyse(const std::vector<std::string>& optionArguments, int threads) {
    std::vector<std::string> arguments = optionArguments;
    arguments.push_back("--threads");
    arguments.push_back(std::to_string(threads));
    const cli::AnalyzeOptions options = cli::ParseAnalyzeOptions(arguments);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunAnalyze(options, out, err);
    return {status, out.str(), err.str()};
}

// One piece of a test sound, made by sox from nothing.
struct SoxPart {
    std::vector<std::string> format;  // rate, bits and channels
    std::vector<std::string> effects;
};

struct SoundCase {
    std::string name;
    std::vector<SoxPart> parts;  // joined in this order
};

void PrintTo(const SoundCase& sound, std::ostream* os) {
    *os << sound.name;
}

class ParallelWalk : public ::testing::TestWithParam<SoundCase> {
  protected:
    std::string MakeSound() {
        std::vector<std::string> join;
        for (std::size_t i = 0; i < GetParam().parts.size(); ++i) {
            const SoxPart& part = GetParam().parts[i];
            const std::string file = folder.File("part" + std::to_string(i) + ".wav");
            // The rate goes in front of the empty input, so that lengths count at it.
            std::vector<std::string> arguments{part.format[0], part.format[1], "-n"};
            arguments.insert(arguments.end(), part.format.begin() + 2, part.format.end());
            arguments.push_back(file);
            arguments.insert(arguments.end(), part.effects.begin(), part.effects.end());
            Sox(arguments);
            join.push_back(file);
        }
        const std::string sound = folder.File(GetParam().name + ".wav");
        join.push_back(sound);
        Sox(join);
        return sound;
    }

    ScratchFolder folder;
};

TEST_P(ParallelWalk, GivesTheReadingsOfTheRefreshRunFrameAfterFrame) {
    const std::string sound = MakeSound();
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::vector<std::string>> settings{
        {},
        {"--frame", "256", "--hop", "11"},  // several chunks of frames, the last one short
        {"--frame", "1024", "--hop", "100", "--max-freq", "500"},
        {"--frame", "512", "--hop", "128", "--max-freq", "8000"},
    };
    for (std::vector<std::string> arguments : settings) {
        arguments.push_back(sound);
        const Analysis reference = Analyse(arguments, 1);
        ASSERT_EQ(reference.status, 0) << reference.err;
        // A walk that found nothing would compare nothing.
        ASSERT_THAT(reference.out, ::testing::ContainsRegex("\n[0-9]+,[0-9.]+,[0-9]+,"));
        for (const int threads : {2, 3, 16}) {
            SCOPED_TRACE(::testing::PrintToString(arguments) + " on " + std::to_string(threads) +
                         " threads");
            const Analysis parallel = Analyse(arguments, threads);
            EXPECT_EQ(parallel.status, 0);
            EXPECT_EQ(parallel.err, reference.err);
            EXPECT_TRUE(parallel.out == reference.out) << "the readings differ";
        }
    }
}

const std::vector<std::string> kMono16{"-r", "22050", "-b", "16", "-c", "1"};
const std::vector<std::string> kStereo16{"-r", "22050", "-b", "16", "-c", "2"};
const std::vector<std::string> kMono8{"-r", "22050", "-b", "8", "-c", "1"};
const std::vector<std::string> kStereo44k{"-r", "44100", "-b", "16", "-c", "2"};

SoxPart Part(const std::vector<std::string>& format, const std::vector<std::string>& effects) {
    return {format, effects};
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, ParallelWalk,
    ::testing::Values(
        // A high tone, then a sung-like glide with many harmonics, with silent
        // gaps: pitches that come and go, limits that cut levels and lift again.
        SoundCase{"glide_with_gaps_mono16",
                  {Part(kMono16, {"synth", "0.6", "sine", "1500", "vol", "0.5"}),
                   Part(kMono16, {"trim", "0", "0.25"}),
                   Part(kMono16, {"synth", "1.2", "sawtooth", "150-900", "vol", "0.4"}),
                   Part(kMono16, {"trim", "0", "0.3"}),
                   Part(kMono16, {"synth", "0.5", "square", "1900-120", "vol", "0.3"})}},
        SoundCase{"two_voices_stereo16",
                  {Part(kStereo16, {"synth", "1", "sine", "300-800", "sawtooth", "200"}),
                   Part(kStereo16, {"trim", "0", "0.2"}),
                   Part(kStereo16, {"synth", "1", "sawtooth", "1200", "sine", "100-1000"})}},
        SoundCase{"square_mono8",
                  {Part(kMono8, {"synth", "1", "square", "250", "vol", "0.3"}),
                   Part(kMono8, {"trim", "0", "0.3"}),
                   Part(kMono8, {"synth", "0.8", "triangle", "600-150", "vol", "0.5"})}},
        SoundCase{"chord_stereo44k",
                  {Part(kStereo44k, {"synth", "1.5", "sine", "440", "sawtooth", "330-660"})}}),
    [](const auto& info) { return info.param.name; });

// What carries over from frame to frame is real: the sliders take each new
// set of levels under the harmonic limit of the base frequency the frame before
// left, so a level above that limit springs back to 0 for one frame.
class CarryOver : public ::testing::TestWithParam<int> {};

TEST_P(CarryOver, LevelsAboveThePreviousFramesLimitSpringBackForOneFrame) {
    ScratchFolder folder;
    const std::string sound = folder.File("high_then_harmonics.wav");
    // A fundamental on bin 20 exactly, so that every harmonic falls on a bin.
    const double fundamental = 22050.0 * 20 / 2048;
    std::vector<Partial> harmonics;
    for (int h = 1; h <= 10; ++h) {
        harmonics.push_back({h * fundamental, 2500});
    }
    const auto rich = Tone16(2048, harmonics);
    WriteWave(sound, FmtFields{}, Joined({Tone16(2048, {{1500, 10000}}), rich, rich}));

    const Analysis analysis = Analyse({"--hop", "2048", sound}, GetParam());
    ASSERT_EQ(analysis.status, 0) << analysis.err;
    const std::vector<std::string> lines = Lines(analysis.out);
    ASSERT_EQ(lines.size(), 4u);
    const auto high = Fields(lines[1]);
    const auto first = Fields(lines[2]);
    const auto second = Fields(lines[3]);
    EXPECT_EQ(high[2], "1500");  // the limit at 1500 Hz is harmonic 7
    EXPECT_EQ(first[2], "215");
    for (int h = 1; h <= 10; ++h) {
        const std::size_t column = 2 + h;
        SCOPED_TRACE("harmonic " + std::to_string(h));
        EXPECT_GT(std::stoi(second[column]), 90);
        if (h <= 7) {
            EXPECT_EQ(first[column], second[column]);
        } else {
            EXPECT_EQ(first[column], "0");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, CarryOver, ::testing::Values(1, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

// Each thread needs an analyser with spectrum buffers of its own, so a walk
// makes no more of them than it has runs of frames to share out.
TEST(ThreadsFor, AtLeastOneAndNoMoreThanTheRunsOfFrames) {
    struct Case {
        std::int64_t frames;
        std::int64_t requested;
        std::int64_t threads;
    };
    for (const Case c : {Case{1, 1024, 1}, Case{0, 4, 1}, Case{100, 0, 1}, Case{100, 4, 4},
                         Case{33, 8, 3}, Case{32, 8, 2}}) {
        EXPECT_EQ(frames::ThreadsFor(c.frames, c.requested), c.threads)
            << c.frames << " frames, " << c.requested << " requested";
    }
}

}  // namespace
