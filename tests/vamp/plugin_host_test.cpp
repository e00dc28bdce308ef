// quenmora:pitch loaded by the Vamp host SDK as a host loads it, with its
// parameters set, against the command's analysis of the same samples.

#include <gtest/gtest.h>
#include <vamp-hostsdk/PluginLoader.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "cli/sample_analysis.h"

namespace {

using Vamp::Plugin;
using Vamp::HostExt::PluginLoader;

constexpr float kRate = 22050.0F;

// The step serves as both step and block size in RunInHost, so blocks never overlap.
struct HostCase {
    float frameIndex;  // the frame-size parameter: 0 ... 3 for 256 ... 2048
    float maxFreq;
    std::size_t step;
    int channels;
};

// A glide from 150 to 900 Hz with a silent gap, `frames` sample frames long.
std::vector<std::int16_t> Glide(std::size_t frames, int channels) {
    std::vector<std::int16_t> samples;
    double phase = 0.0;
    for (std::size_t n = 0; n < frames; ++n) {
        const double progress = static_cast<double>(n) / static_cast<double>(frames);
        // The phase is summed from the frequency of the moment, so the tone stays continuous while
        // it glides; it runs on through the gap.
        phase += 2.0 * std::numbers::pi * (150.0 + 750.0 * progress) / kRate;
        const bool gap = progress > 0.45 && progress < 0.55;
        const double value = gap ? 0.0 : 9000.0 * std::sin(phase) + 3000.0 * std::sin(2.0 * phase);
        for (int c = 0; c < channels; ++c) {
            // The peak is at most 9000 + 3000 = 12000, well inside 16 bits. The second channel is
            // quieter, so that the channels differ.
            samples.push_back(static_cast<std::int16_t>(std::lround(value * (c == 0 ? 1.0 : 0.6))));
        }
    }
    return samples;
}

// Feeds interleaved samples to the plugin block by block and returns what it gives at the end.
// Parameters must be set before the call, since this is where initialise runs. Frames that do not
// fill a last step are dropped.
Plugin::FeatureSet RunInHost(Plugin& plugin, const std::vector<std::int16_t>& samples,
                             const HostCase& c) {
    const auto channels = static_cast<std::size_t>(c.channels);
    EXPECT_TRUE(plugin.initialise(channels, c.step, c.step));
    std::vector<std::vector<float>> blocks(channels, std::vector<float>(c.step));
    std::vector<const float*> pointers;
    // process takes one pointer per channel. The blocks are overwritten in place and never
    // resized, so the pointers hold for the whole run.
    for (const auto& block : blocks) {
        pointers.push_back(block.data());
    }
    const std::size_t frames = samples.size() / channels;
    for (std::size_t start = 0; start + c.step <= frames; start += c.step) {
        for (std::size_t i = 0; i < c.step; ++i) {
            for (std::size_t ch = 0; ch < channels; ++ch) {
                // Turns interleaved order into one row per channel. Dividing by 32768, a power of
                // two, is exact in float, so the conversion loses nothing and results can be
                // compared for equality.
                blocks[ch][i] = static_cast<float>(samples[(start + i) * channels + ch]) / 32768.0F;
            }
        }
        // What process returns is dropped, so the tests see only features handed over by
        // getRemainingFeatures.
        static_cast<void>(plugin.process(
            pointers.data(), Vamp::RealTime::frame2RealTime(static_cast<long>(start),
                                                            static_cast<unsigned>(kRate))));
    }
    return plugin.getRemainingFeatures();
}

TEST(PitchPluginInTheHostLibrary, ReadingsFollowTheParametersAsTheCommandsDo) {
    // Steps 1024 and 128 are half their frame sizes, 2048 and 256; 200 and 333 are not half of 512
    // and 1024, so there the step passed to initialise must count, not the preferred one.
    const HostCase cases[] = {
        {3.0F, 2000.0F, 1024, 1},
        {0.0F, 2000.0F, 128, 1},
        {1.0F, 900.0F, 200, 2},
        {2.0F, 5000.0F, 333, 2},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame index " << c.frameIndex << ", up to " << c.maxFreq
                                        << " Hz, step " << c.step);
        // 60 whole steps, so RunInHost leaves no frames over that the command would still see.
        const std::vector<std::int16_t> samples = Glide(c.step * 60, c.channels);

        const std::unique_ptr<Plugin> plugin(
            PluginLoader::getInstance()->loadPlugin("quenmora:pitch", kRate));
        ASSERT_NE(plugin, nullptr);
        plugin->setParameter("framesize", c.frameIndex);
        plugin->setParameter("maxfreq", c.maxFreq);
        // Index 3 gives 256 << 3 = 2048, whose preferred step is 1024.
        const int frameSize = 256 << static_cast<int>(c.frameIndex);
        EXPECT_EQ(plugin->getPreferredStepSize(), static_cast<std::size_t>(frameSize / 2));
        const Plugin::FeatureSet features = RunInHost(*plugin, samples, c);

        cli::AnalyzeOptions options;
        options.frameSize = frameSize;
        options.hopFrames = static_cast<std::int32_t>(c.step);
        options.maxFreq = c.maxFreq;
        cli::RowList expected;
        std::ostringstream messages;
        ASSERT_EQ(cli::AnalyseSamples({samples, c.channels, static_cast<std::uint32_t>(kRate)},
                                      "glide", options, expected, messages),
                  cli::AnalysisOpening::Opened);

        // The start frame, then the pitch followed by the harmonic levels in one list, so that one
        // comparison covers both outputs.
        std::vector<std::pair<long, std::vector<float>>> wanted;
        for (const cli::FrameRow& row : expected.rows) {
            if (row.HasPitch()) {
                std::vector<float> levels(row.levels.begin(), row.levels.end());
                // The offset is in bytes: 2 a sample times the channels, so 800 in stereo is frame
                // 200.
                wanted.emplace_back(row.offset / (2 * c.channels), levels);
                // The row holds its pitch as text, so the plugin has to agree with the number as
                // the command writes it.
                wanted.back().second.insert(wanted.back().second.begin(), std::stof(row.pitch));
            }
        }
        ASSERT_FALSE(wanted.empty());
        const auto pitch = features.find(0);
        const auto harmonics = features.find(1);
        ASSERT_NE(pitch, features.end());
        ASSERT_NE(harmonics, features.end());
        ASSERT_EQ(pitch->second.size(), wanted.size());
        ASSERT_EQ(harmonics->second.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            std::vector<float> got = harmonics->second[i].values;
            got.insert(got.begin(), pitch->second[i].values.begin(), pitch->second[i].values.end());
            EXPECT_EQ(Vamp::RealTime::realTime2Frame(pitch->second[i].timestamp,
                                                     static_cast<unsigned>(kRate)),
                      wanted[i].first);
            EXPECT_EQ(got, wanted[i].second) << "frame " << i;
        }
    }
}

TEST(PrecisePluginInTheHostLibrary, NotesAreNamedAgainstTheA4OfItsParameter) {
    std::vector<std::int16_t> samples(1024 * 40);
    for (std::size_t n = 0; n < samples.size(); ++n) {
        samples[n] = static_cast<std::int16_t>(std::lround(
            8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(n) / kRate)));
    }
    // At 430 the tone is 39.8 cents sharp, still within 50 of A4, so the name holds for all three
    // values.
    for (const float a4 : {440.0F, 442.0F, 430.0F}) {
        SCOPED_TRACE(testing::Message() << "A4 " << a4);
        const std::unique_ptr<Plugin> plugin(
            PluginLoader::getInstance()->loadPlugin("quenmora:precise", kRate));
        ASSERT_NE(plugin, nullptr);
        plugin->setParameter("a4", a4);
        EXPECT_EQ(plugin->getParameter("a4"), a4);
        // RunInHost reads only the step and the channels, so the first two values have no effect.
        const Plugin::FeatureSet features = RunInHost(*plugin, samples, {3.0F, 0.0F, 1024, 1});
        const auto cents = features.find(2);
        ASSERT_NE(cents, features.end());
        ASSERT_FALSE(cents->second.empty());
        const double expected = 1200.0 * std::log2(440.0 / a4);
        for (const Plugin::Feature& feature : cents->second) {
            EXPECT_EQ(feature.label, "A4");
            EXPECT_NEAR(feature.values.at(0), expected, 1.0);
        }
    }
}

TEST(PitchPluginInTheHostLibrary, ParametersAreKeptInTheirRanges) {
    const std::unique_ptr<Plugin> plugin(
        PluginLoader::getInstance()->loadPlugin("quenmora:pitch", kRate));
    ASSERT_NE(plugin, nullptr);
    // Values outside the range go to its nearest end. framesize also settles on a whole index, 1.4
    // to 1, while maxfreq keeps its fraction.
    const struct {
        const char* identifier;
        float set;
        float kept;
    } cases[] = {
        {"framesize", 7.0F, 3.0F},  {"framesize", 1.4F, 1.0F},     {"framesize", -2.0F, 0.0F},
        {"maxfreq", 50.0F, 100.0F}, {"maxfreq", 1234.5F, 1234.5F}, {"maxfreq", 1e9F, 22050.0F},
    };
    for (const auto& c : cases) {
        plugin->setParameter(c.identifier, c.set);
        EXPECT_EQ(plugin->getParameter(c.identifier), c.kept) << c.identifier << " " << c.set;
    }
    // The first call is refused for its three channels, the second for its step of 0.
    EXPECT_FALSE(plugin->initialise(3, 1024, 1024));
    EXPECT_FALSE(plugin->initialise(1, 0, 1024));
}

}  // namespace
