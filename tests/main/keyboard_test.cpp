#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "common/harmonic_count.h"
#include "support/workspace_test.h"
#include "synth/note_keyboard.h"
#include "synth/tone_synthesis.h"

using workspace::Panel;
using workspace::TFormMain;

namespace {

using testsupport::WorkspaceTest;

constexpr int kA4 = 34;

class KeyboardTest : public WorkspaceTest {
  protected:
    Panel& key(int i) { return *form.keyPanels[i]; }

    void expectHarmonicOneRaised() {
        EXPECT_EQ(form.harmAmp[1], 100);
        EXPECT_EQ(form.harmSliders[1]->position(), 0);
        EXPECT_EQ(form.harmSliders[1]->selStart(), 0);
    }

    void expectCaptionsFor(std::int32_t baseFrequency) {
        for (int k = 1; k <= common::kHarmonicCount; ++k) {
            EXPECT_EQ(form.harmLabels[k]->caption(), std::to_string(k * baseFrequency));
        }
    }

    void expectKeysAtRestExcept(const std::vector<int>& lit) {
        for (int i = 1; i <= synth::kKeyCount; ++i) {
            if (std::find(lit.begin(), lit.end(), i) == lit.end()) {
                EXPECT_EQ(key(i).colour(), synth::RestingKeyColour(i)) << "key " << i;
            }
        }
    }
};

TEST_F(KeyboardTest, AClickWithAllLevelsZeroPlaysAPureSineAtTheKeysNote) {
    form.Panel1Click(key(kA4));

    expectHarmonicOneRaised();
    EXPECT_EQ(form.freq.position(), 440);
    EXPECT_FALSE(form.realSound);
    EXPECT_TRUE(form.mixActive);
    EXPECT_TRUE(form.playing);

    synth::ToneRecipe pureSine{440.0, 20, {}, {}, 1102};
    pureSine.harmAmp[1] = 100;
    TFormMain::SampleBlock expected(22050);
    synth::SynthesizeTone(expected, 22050, 22050, pureSine, 10);
    ASSERT_FALSE(workspace.output.writtenBlocks().empty());
    EXPECT_EQ(workspace.output.writtenBlocks().back(), expected);

    // The refresh of the tone's first frame shows its pitch on A4 alone.
    EXPECT_EQ(form.LbfftValue.caption(), "440");
    EXPECT_EQ(key(kA4).colour(), common::colours::kRed);
    expectKeysAtRestExcept({kA4});
}

TEST_F(KeyboardTest, AClickWhilePlayingSetsTheNoteButPlaysNothing) {
    form.playing = true;
    const TFormMain::BlockRef sound = form.pwavedata;

    form.Panel1Click(key(46));  // A5

    EXPECT_EQ(form.freq.position(), 880);
    EXPECT_EQ(form.LbfftValue.caption(), "880");
    expectCaptionsFor(880);
    EXPECT_FALSE(form.realSound);
    expectHarmonicOneRaised();
    EXPECT_EQ(form.pwavedata, sound);
    EXPECT_FALSE(form.mixActive);
    EXPECT_TRUE(workspace.output.writtenBlocks().empty());
    form.playing = false;
}

TEST_F(KeyboardTest, OnlyASilentFundamentalIsRaised) {
    form.harmAmp[3] = 40;
    form.playing = true;
    form.Panel1Click(key(kA4));
    expectHarmonicOneRaised();
    EXPECT_EQ(form.harmAmp[3], 40);

    form.harmSliders[1]->setPosition(70);
    form.Panel1Click(key(kA4));
    EXPECT_EQ(form.harmAmp[1], 30);
    form.playing = false;
}

TEST_F(KeyboardTest, APanelOffTheKeyboardRaisesTheFundamentalButPlaysNothing) {
    Panel stranger;
    form.Panel1Click(stranger);
    expectHarmonicOneRaised();
    EXPECT_EQ(form.freq.position(), 100);
    EXPECT_FALSE(form.mixActive);
    EXPECT_TRUE(workspace.output.writtenBlocks().empty());
}

TEST_F(KeyboardTest, LightingPaintsThePanelsOfTheKeysNearestThePitch) {
    // Between G#4 and A4, just past their midpoint: shades 11 and 117.
    form.pitch = 427;
    form.LightNearestKey();
    EXPECT_EQ(key(33).colour(), 11u * 65792 + 255);
    EXPECT_EQ(key(34).colour(), 117u * 65792 + 255);
    expectKeysAtRestExcept({33, 34});

    form.ResetKeyColours();
    expectKeysAtRestExcept({});
    EXPECT_EQ(key(1).colour(), common::colours::kWhite);
    EXPECT_EQ(key(2).colour(), common::colours::kBlack);
}

TEST_F(KeyboardTest, APitchOffTheKeyboardLightsNothing) {
    for (const std::int32_t pitch : {63, 1321}) {
        form.pitch = pitch;
        form.LightNearestKey();
        expectKeysAtRestExcept({});
    }
}

struct PcKeyCase {
    char32_t character;
    std::optional<std::int32_t> note;
};

class PcKeyboardTest : public KeyboardTest, public ::testing::WithParamInterface<PcKeyCase> {};

TEST_P(PcKeyboardTest, LetterRowPlaysItsNoteAndEverythingElseIsIgnored) {
    // While playing the note stays on show, since no tone replaces it.
    form.playing = true;
    form.FormKeyPress(GetParam().character);
    if (GetParam().note) {
        EXPECT_EQ(form.freq.position(), *GetParam().note);
        EXPECT_EQ(form.LbfftValue.caption(), std::to_string(*GetParam().note));
        expectHarmonicOneRaised();
    } else {
        EXPECT_EQ(form.freq.position(), 100);
        EXPECT_EQ(form.LbfftValue.caption(), "");
        EXPECT_EQ(form.harmAmp[1], 0);
    }
    form.playing = false;
}

INSTANTIATE_TEST_SUITE_P(
    Characters, PcKeyboardTest,
    ::testing::Values(PcKeyCase{U'a', 220}, PcKeyCase{U'A', 220}, PcKeyCase{U'w', 233},
                      PcKeyCase{U'k', 440}, PcKeyCase{U'K', 440}, PcKeyCase{U';', 523},
                      PcKeyCase{U'+', 523}, PcKeyCase{U'@', 554}, PcKeyCase{U'`', 554},
                      PcKeyCase{U':', 587}, PcKeyCase{U'*', 587}, PcKeyCase{U'[', 622},
                      PcKeyCase{U'{', 622}, PcKeyCase{U']', 659}, PcKeyCase{U'}', 659},
                      PcKeyCase{U'z', std::nullopt}, PcKeyCase{U'1', std::nullopt},
                      PcKeyCase{U' ', std::nullopt}, PcKeyCase{U'あ', std::nullopt}));

TEST_F(KeyboardTest, APcKeyPlaysWhenIdle) {
    form.FormKeyPress(U'k');
    EXPECT_EQ(form.freq.position(), 440);
    EXPECT_TRUE(form.playing);
    EXPECT_FALSE(workspace.output.writtenBlocks().empty());
}

}  // namespace
