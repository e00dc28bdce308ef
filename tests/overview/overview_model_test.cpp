// The overview kept in step with a workspace whose sound changes under a
// running computation.

#include "overview/overview_model.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/headless_workspace.h"
#include "cli_runner.h"

using workspace::TFormMain;

namespace {

using testsupport::ScratchFolder;

class OverviewModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Sox({"-V1", "-r", "22050", "-b", "16", "-c", "1", "-n", longer, "synth", "60", "sine",
             "300", "vol", "0.5"});
        Sox({"-V1", "-r", "22050", "-b", "16", "-c", "1", "-n", shorter, "synth", "1", "sine",
             "500", "vol", "0.5"});
        ASSERT_TRUE(form.OpenDroppedFile(longer)) << messages.str();
    }

    ScratchFolder folder;
    const std::string longer = folder.File("long.wav");
    const std::string shorter = folder.File("short.wav");
    std::ostringstream messages;
    cli::HeadlessWorkspace workspace{messages};
    TFormMain& form = workspace.Form();
};

// An append writes into the block the workers read: they stop before it does.
TEST_F(OverviewModelTest, AnAppendStopsTheWorkersFirstAndStartsAnew) {
    overview::OverviewModel model(form, 2, nullptr);
    ASSERT_TRUE(model.Follow(800, 400));
    ASSERT_TRUE(model.Computing());
    ASSERT_TRUE(form.AppendWaveFile(shorter));
    EXPECT_FALSE(model.Computing());
    form.ResetView();

    EXPECT_TRUE(model.Follow(800, 400));
    EXPECT_EQ(model.Generation(), 2u);
    model.Computation().Wait();
    const auto data = model.Data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->dataLen, 61 * 44100);
    EXPECT_TRUE(data->complete);
    // Nothing changed since: nothing starts.
    EXPECT_FALSE(model.Follow(800, 400));
    // A new height is only drawn anew; a new width is computed anew.
    EXPECT_FALSE(model.Follow(800, 300));
    EXPECT_TRUE(model.Follow(600, 300));
}

TEST_F(OverviewModelTest, StoppingEndsTheComputationAndTheNextLookStartsAgain) {
    overview::OverviewModel model(form, 2, nullptr);
    ASSERT_TRUE(model.Follow(800, 400));
    model.Stop();
    EXPECT_FALSE(model.Computing());
    EXPECT_LE(model.Progress().done, model.Progress().total);
    EXPECT_TRUE(model.Follow(800, 400));
    model.Computation().Wait();
    EXPECT_TRUE(model.Data()->complete);
}

TEST_F(OverviewModelTest, ASoundItCannotShowIsToldAndNothingComputes) {
    overview::OverviewModel model(form, 2, nullptr);
    form.NewClick();
    EXPECT_FALSE(model.Follow(800, 400));
    ASSERT_TRUE(model.Refusal());
    EXPECT_FALSE(model.Computing());
    EXPECT_EQ(model.Describe(400), "");
}

}  // namespace
