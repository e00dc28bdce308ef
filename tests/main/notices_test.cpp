// What the workspace tells its observers for each kind of change, so that a
// reader of the current sound (the overview) needs no look of its own.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/workspace_test.h"

using workspace::MouseButton;
using workspace::Notice;
using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::WorkspaceTest;

using ::testing::Contains;
using ::testing::Not;

// Collects every notice the form announces from the end of set-up onwards, in order of arrival.
// Tests clear the list after their preparations, so that what they find was caused by the step
// under test.
class NoticesTest : public WorkspaceTest {
  protected:
    void SetUp() override {
        subscription_ =
            form.Notices().Subscribe([this](Notice notice) { heard.push_back(notice); });
    }
    void TearDown() override {
        // Unsubscribed before the base class tears down, so that nothing announced during that
        // work is written into this fixture.
        form.Notices().Unsubscribe(subscription_);
        WorkspaceTest::TearDown();
    }

    testsupport::Bytes Sine() const {
        // 22050 samples at 22050 Hz make one second of sound, long enough for the largest frame of
        // 2048.
        return testsupport::PcmWave(testsupport::Format(1, 22050, 16), 22050, 440, 0.3);
    }

    std::vector<Notice> heard;

  private:
    workspace::NoticeList::Subscription subscription_ = 0;
};

TEST_F(NoticesTest, OpeningAFileTellsOfANewSoundAndNewSettings) {
    OpenWave(Sine());
    // Contains leaves the order and the number of notices open; only that each kind arrives is
    // promised.
    EXPECT_THAT(heard, Contains(Notice::SoundChanged));
    EXPECT_THAT(heard, Contains(Notice::SettingsChanged));
    EXPECT_THAT(heard, Contains(Notice::FrameShown));
}

// The readers of the block stop before its bytes change, and hear of the
// longer sound afterwards.
TEST_F(NoticesTest, AnAppendTellsOfTheWriteBeforeItAndOfTheSoundAfter) {
    OpenWave(Sine());
    const std::string second = folder.Write("second.wav", Sine());
    // Opening the first file announced a new sound too; left in the list, that notice would be
    // found ahead of the write and turn the order round.
    heard.clear();
    ASSERT_TRUE(form.AppendWaveFile(second));
    // Each search finds the first notice of its kind, so comparing the two places compares when
    // they were first told.
    const auto write = std::ranges::find(heard, Notice::SoundAboutToBeWritten);
    const auto changed = std::ranges::find(heard, Notice::SoundChanged);
    // Both must be found before they are compared, since a missing notice gives the end of the
    // list, and a missing change would then pass as later than the write.
    ASSERT_NE(write, heard.end());
    ASSERT_NE(changed, heard.end());
    EXPECT_LT(write, changed);
}

TEST_F(NoticesTest, ATonePlayedIntoTheToneBufferTellsOfTheWriteAndTheSound) {
    // Nothing is cleared before this, because the subscription starts with an empty list and no
    // sound was opened.
    form.TransmitClick();
    ASSERT_TRUE(form.mixActive);
    EXPECT_THAT(heard, Contains(Notice::SoundAboutToBeWritten));
    EXPECT_THAT(heard, Contains(Notice::SoundChanged));
}

TEST_F(NoticesTest, ClearingAndRecordingTellOfANewSound) {
    form.NewClick();
    EXPECT_THAT(heard, Contains(Notice::SoundChanged));
    // Without this the notice from clearing the workspace would satisfy the check on recording.
    heard.clear();
    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    EXPECT_THAT(heard, Contains(Notice::SoundChanged));
    EXPECT_THAT(heard, Contains(Notice::SettingsChanged));
}

// The change is a function taking the form, because the cases are built before any fixture, and so
// any form, exists.
struct SettingCase {
    const char* name;
    std::function<void(TFormMain&)> change;
};

class SettingNoticeTest : public NoticesTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingNoticeTest, EachAnalysisSettingTellsOfNewSettingsAndNoNewSound) {
    OpenWave(Sine());
    heard.clear();
    GetParam().change(form);
    EXPECT_THAT(heard, Contains(Notice::SettingsChanged));
    // The negative half matters as much: a setting changes how the sound is analysed and not its
    // bytes, so readers must not be told of a new sound.
    EXPECT_THAT(heard, Not(Contains(Notice::SoundChanged)));
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingNoticeTest,
    ::testing::Values(
        SettingCase{"FrameSize",
                    [](TFormMain& form) { form.UpDownChoicedataClick(UpDownButton::btNext); }},
        SettingCase{"Range",
                    [](TFormMain& form) { form.UpDownfftscaleClick(UpDownButton::btNext); }},
        SettingCase{
            "Threshold",
            [](TFormMain& form) { form.PaintBoxFftMouseDown(MouseButton::Left, true, 9, 40); }},
        SettingCase{
            "LowCut",
            [](TFormMain& form) { form.PaintBoxFftMouseDown(MouseButton::Right, true, 90, 40); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A scroll only moves the frame on show, and the gain is the view's alone.
TEST_F(NoticesTest, AScrollTellsOfTheFrameShownAndAGainOfNothing) {
    OpenWave(Sine());
    heard.clear();
    form.PlayScrollBar.UserScroll(4000);
    EXPECT_THAT(heard, Contains(Notice::FrameShown));
    EXPECT_THAT(heard, Not(Contains(Notice::SoundChanged)));
    EXPECT_THAT(heard, Not(Contains(Notice::SettingsChanged)));
    heard.clear();
    form.ScrollBarFftTimes.UserScroll(40);
    // Stricter than the checks on the scroll: the gain may announce no notice of any kind.
    EXPECT_TRUE(heard.empty());
}

TEST(NoticeListTest, TellsEveryObserverInTheirOrderUntilItUnsubscribes) {
    workspace::NoticeList notices;
    std::vector<std::string> told;
    // Only the first subscription is kept, as it is the one to be ended. The second observer must
    // go on hearing after its neighbour is gone, which gives first, second, second.
    const auto first = notices.Subscribe([&](Notice /*notice*/) { told.emplace_back("first"); });
    notices.Subscribe([&](Notice /*notice*/) { told.emplace_back("second"); });
    notices.Announce(Notice::SoundChanged);
    notices.Unsubscribe(first);
    notices.Announce(Notice::SoundChanged);
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second", "second"}));
}

}  // namespace
