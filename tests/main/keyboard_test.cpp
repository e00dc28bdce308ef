/*
 * Checks how a note chosen on the on-screen keys or the PC keyboard reaches the form: the
 * frequency, the first harmonic's level, the captions, the key colours and the sound sent out.
 * Both ways in set the note even while something plays, but a tone is made only when the form is
 * idle. Tests of the note alone therefore start playback first, so that no new tone replaces what
 * they look at.
 */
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

// Panels are numbered from 1 in semitones, so A5 is twelve further on, at 46.
constexpr int kA4 = 34;

class KeyboardTest : public WorkspaceTest {
  protected:
    Panel& Key(int i) { return *form.keyPanels[i]; }

    // The slider runs upside down: level 100 stands at position 0, and position 70 gives level 30.
    void ExpectHarmonicOneRaised() {
        EXPECT_EQ(form.harmAmp[1], 100);
        EXPECT_EQ(form.harmSliders[1]->Position(), 0);
        EXPECT_EQ(form.harmSliders[1]->SelStart(), 0);
    }

    // Caption k shows k times the base, so for 880 the second one reads 1760.
    void ExpectCaptionsFor(std::int32_t baseFrequency) {
        for (int k = 1; k <= common::kHarmonicCount; ++k) {
            EXPECT_EQ(form.harmLabels[k]->Caption(), std::to_string(k * baseFrequency));
        }
    }

    // The keys in lit are skipped, not checked; the caller tests their colours itself.
    void ExpectKeysAtRestExcept(const std::vector<int>& lit) {
        for (int i = 1; i <= synth::kKeyCount; ++i) {
            if (std::find(lit.begin(), lit.end(), i) == lit.end()) {
                EXPECT_EQ(Key(i).Colour(), synth::RestingKeyColour(i)) << "key " << i;
            }
        }
    }
};

TEST_F(KeyboardTest, AClickWithAllLevelsZeroPlaysAPureSineAtTheKeysNote) {
    form.Panel1Click(Key(kA4));

    ExpectHarmonicOneRaised();
    EXPECT_EQ(form.freq.Position(), 440);
    EXPECT_FALSE(form.realSound);
    EXPECT_TRUE(form.mixActive);
    EXPECT_TRUE(form.playing);

    // The same tone is built here from a recipe with only the first harmonic set, and it must
    // match the block sent out byte for byte.
    synth::ToneRecipe pureSine{440.0, 20, {}, {}, 1102};
    pureSine.harmAmp[1] = 100;
    TFormMain::SampleBlock expected(22050);
    synth::SynthesizeTone(expected, 22050, 22050, pureSine, 10);
    ASSERT_FALSE(workspace.output.WrittenBlocks().empty());
    EXPECT_EQ(workspace.output.WrittenBlocks().back(), expected);

    // The refresh of the tone's first frame shows its pitch on A4 alone.
    EXPECT_EQ(form.LbfftValue.Caption(), "440");
    EXPECT_EQ(Key(kA4).Colour(), common::colours::kRed);
    ExpectKeysAtRestExcept({kA4});
}

TEST_F(KeyboardTest, AClickWhilePlayingSetsTheNoteButPlaysNothing) {
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    // Held to show later that the click left the playing block in place.
    const TFormMain::BlockRef sound = form.pwavedata;
    const std::size_t blocksBefore = workspace.output.WrittenBlocks().size();

    form.Panel1Click(Key(46));  // A5

    EXPECT_EQ(form.freq.Position(), 880);
    EXPECT_EQ(form.LbfftValue.Caption(), "880");
    ExpectCaptionsFor(880);
    EXPECT_FALSE(form.realSound);
    ExpectHarmonicOneRaised();
    EXPECT_EQ(form.pwavedata, sound);
    EXPECT_FALSE(form.mixActive);
    EXPECT_EQ(workspace.output.WrittenBlocks().size(), blocksBefore);
}

TEST_F(KeyboardTest, OnlyASilentFundamentalIsRaised) {
    // The third harmonic alone is set, so the levels are not all zero, yet the fundamental is
    // still silent and must be raised.
    form.harmAmp[3] = 40;
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    form.Panel1Click(Key(kA4));
    ExpectHarmonicOneRaised();
    EXPECT_EQ(form.harmAmp[3], 40);

    form.harmSliders[1]->SetPosition(70);
    form.Panel1Click(Key(kA4));
    // The fundamental is no longer silent at 100 - 70 = 30, so the click leaves it there.
    EXPECT_EQ(form.harmAmp[1], 30);
}

TEST_F(KeyboardTest, APanelOffTheKeyboardRaisesTheFundamentalButPlaysNothing) {
    Panel stranger;
    form.Panel1Click(stranger);
    ExpectHarmonicOneRaised();
    // No key matches the panel, so the frequency keeps its starting value. The level was raised
    // all the same, which means that step does not depend on finding the key.
    EXPECT_EQ(form.freq.Position(), 100);
    EXPECT_FALSE(form.mixActive);
    EXPECT_TRUE(workspace.output.WrittenBlocks().empty());
}

TEST_F(KeyboardTest, LightingPaintsThePanelsOfTheKeysNearestThePitch) {
    // Between G#4 and A4, just past their midpoint: shades 11 and 117.
    form.pitch = 427;
    form.LightNearestKey();
    // The factor 65792 is 0x10100, which puts the shade into green and blue while red stays at
    // 255. Shade 11 gives 0x0B0BFF, close to pure red, and 117 gives the paler 0x7575FF.
    EXPECT_EQ(Key(33).Colour(), 11u * 65792 + 255);
    EXPECT_EQ(Key(34).Colour(), 117u * 65792 + 255);
    ExpectKeysAtRestExcept({33, 34});

    form.ResetKeyColours();
    ExpectKeysAtRestExcept({});
    EXPECT_EQ(Key(1).Colour(), common::colours::kWhite);
    EXPECT_EQ(Key(2).Colour(), common::colours::kBlack);
}

TEST_F(KeyboardTest, APitchOffTheKeyboardLightsNothing) {
    // One pitch lies below the lowest key and one above the highest.
    for (const std::int32_t pitch : {63, 1321}) {
        form.pitch = pitch;
        form.LightNearestKey();
        ExpectKeysAtRestExcept({});
    }
}

// An empty note marks a character that must be ignored.
struct PcKeyCase {
    char32_t character;
    std::optional<std::int32_t> note;
};

class PcKeyboardTest : public KeyboardTest, public ::testing::WithParamInterface<PcKeyCase> {};

TEST_P(PcKeyboardTest, LetterRowPlaysItsNoteAndEverythingElseIsIgnored) {
    // While playing the note stays on show, since no tone replaces it.
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    form.FormKeyPress(GetParam().character);
    if (GetParam().note) {
        EXPECT_EQ(form.freq.Position(), *GetParam().note);
        EXPECT_EQ(form.LbfftValue.Caption(), std::to_string(*GetParam().note));
        ExpectHarmonicOneRaised();
    } else {
        // An ignored character leaves the starting values: frequency 100, no caption and a silent
        // fundamental.
        EXPECT_EQ(form.freq.Position(), 100);
        EXPECT_EQ(form.LbfftValue.Caption(), "");
        EXPECT_EQ(form.harmAmp[1], 0);
    }
}

// Where two characters share a key, as ; and + do on a Japanese keyboard, both give the same note,
// so Shift makes no difference. The notes rise in semitones, from 220 at a through 440 at k to 659
// at the closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Characters, PcKeyboardTest,
    ::testing::Values(PcKeyCase{U'a', 220}, PcKeyCase{U'A', 220}, PcKeyCase{U'w', 233},
                      PcKeyCase{U'k', 440}, PcKeyCase{U'K', 440}, PcKeyCase{U';', 523},
                      PcKeyCase{U'+', 523}, PcKeyCase{U'@', 554}, PcKeyCase{U'`', 554},
                      PcKeyCase{U':', 587}, PcKeyCase{U'*', 587}, PcKeyCase{U'[', 622},
                      PcKeyCase{U'{', 622}, PcKeyCase{U']', 659}, PcKeyCase{U'}', 659},
                      PcKeyCase{U'z', std::nullopt}, PcKeyCase{U'1', std::nullopt},
                      PcKeyCase{U' ', std::nullopt}, PcKeyCase{U'あ', std::nullopt}));

// The counterpart to the cases above: with nothing playing, the key also starts the tone.
TEST_F(KeyboardTest, APcKeyPlaysWhenIdle) {
    form.FormKeyPress(U'k');
    EXPECT_EQ(form.freq.Position(), 440);
    EXPECT_TRUE(form.playing);
    EXPECT_FALSE(workspace.output.WrittenBlocks().empty());
}

}  // namespace
