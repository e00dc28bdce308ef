// The contour the overview computes is what quenmora-cli analyze reads at the
// same offsets with the same settings.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/headless_workspace.h"
#include "cli_runner.h"
#include "overview/overview_computation.h"
#include "overview/overview_input.h"

using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::ScratchFolder;

// With one part the sound is that part alone; with several they are joined in order. Each inner
// list holds sox effect arguments, one word per element.
struct ContourCase {
    const char* name;
    // How the file is made: `sox ... FILE` after these arguments, or joined.
    std::vector<std::vector<std::string>> parts;
    std::int32_t frameSize;
};

// GoogleTest prints the parameter of a failing test through this operator; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ContourCase& c) {
    return out << c.name;
}

class ContourMatchesAnalyzeTest : public ::testing::TestWithParam<ContourCase> {};

TEST_P(ContourMatchesAnalyzeTest, FrameForFrame) {
    const ContourCase& c = GetParam();
    const ScratchFolder folder;
    std::vector<std::string> join;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const std::string part = folder.File("part" + std::to_string(i) + ".wav");
        // Every part gets the same rate and a single channel, because sox joins only files that
        // agree in both. The effects are appended after the output name, where sox expects them.
        std::vector<std::string> arguments{"-V1", "-r", "22050", "-b", "16", "-c", "1", "-n", part};
        arguments.insert(arguments.end(), c.parts[i].begin(), c.parts[i].end());
        Sox(arguments);
        join.push_back(part);
    }
    const std::string file = folder.File("sound.wav");
    join.push_back(file);
    if (c.parts.size() == 1) {
        std::filesystem::rename(join.front(), file);
    } else {
        Sox(join);
    }

    // The workspace as the window has it after opening the file and choosing the frame.
    std::ostringstream messages;
    cli::HeadlessWorkspace workspace(messages);
    TFormMain& form = workspace.Form();
    ASSERT_TRUE(form.OpenDroppedFile(file)) << messages.str();
    // Stops at the first size not above the wanted one. The analyze run below is given the case's
    // size outright, so a form left at another size would read different frames.
    while (form.frameSize > c.frameSize) {
        form.UpDownChoicedataClick(UpDownButton::btNext);
    }
    overview::OverviewComputation computation(2, nullptr);
    computation.Start(overview::TakeInput(form.CurrentSound(), form.SettingsInForce()), 100);
    computation.Wait();
    const auto data = computation.Latest();
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->complete);

    // The hop is taken from the finished overview so that both sides read the same grid of
    // offsets, which is why completeness is asserted first.
    const CliRun run = RunCli({"analyze", "--frame", std::to_string(c.frameSize), "--hop",
                               std::to_string(data->hopFrames), file});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The output opens with a heading line, so point i is compared with line i + 1.
    ASSERT_EQ(lines.size(), data->points.size() + 1);
    int voiced = 0;
    for (std::size_t i = 0; i < data->points.size(); ++i) {
        const overview::ContourPoint& point = data->points[i];
        const std::vector<std::string> row = Fields(lines[i + 1]);
        // The offset is field 0, the pitch field 2, and the levels start at field 3, so 23 fields
        // leave room for 20 levels. An unvoiced point has an empty pitch field and its levels are
        // not compared.
        ASSERT_EQ(row.size(), 23u);
        ASSERT_EQ(row[0], std::to_string(point.offset));
        EXPECT_EQ(row[2], point.Voiced() ? std::to_string(point.pitch) : "") << "at " << row[0];
        if (point.Voiced()) {
            ++voiced;
            for (std::size_t h = 0; h < point.levels.size(); ++h) {
                EXPECT_EQ(row[3 + h], std::to_string(point.levels[h])) << "at " << row[0];
            }
        }
    }
    // Both bounds keep the comparison from passing on one kind of point alone. In two_notes 3 of 4
    // seconds sound, in the glissandos 4 of 4.3; the padded silence supplies the unvoiced points.
    EXPECT_GT(voiced, static_cast<int>(data->points.size()) / 2);
    EXPECT_LT(voiced, static_cast<int>(data->points.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, ContourMatchesAnalyzeTest,
    ::testing::Values(
        ContourCase{"glissando",
                    {{"synth", "4", "sine", "220-440", "vol", "0.5", "pad", "0", "0.3"}},
                    2048},
        ContourCase{"glissando_1024",
                    {{"synth", "4", "sine", "220-440", "vol", "0.5", "pad", "0", "0.3"}},
                    1024},
        ContourCase{
            "two_notes",
            {{"synth", "1.5", "sawtooth", "330", "lowpass", "3000", "vol", "0.4", "pad", "0", "1"},
             {"synth", "1.5", "sine", "494", "vol", "0.5"}},
            2048}),
    [](const ::testing::TestParamInfo<ContourCase>& info) { return std::string(info.param.name); });

}  // namespace
