// The tuner window: opened by its shortcut and its command, remembered open
// or closed, and its settings kept from one run to the next.

#include "ui/tuner_window.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "support/scratch_folder.h"
#include "ui/command_menu.h"
#include "ui/tuner_settings_bar.h"
#include "ui/tuner_settings_store.h"
#include "window_fixture.h"

namespace {

// Each test starts from the same stored state, a tuner remembered as closed and default settings,
// whatever an earlier test left behind.
class TunerWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        // Test mode redirects Qt's standard writable locations, so it is switched on before the
        // first store call below.
        QStandardPaths::setTestModeEnabled(true);
        ui::RememberTunerOpen(false);
        ui::StoreTunerSettings({});
        WindowTest::SetUp();
        window.activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so no key is sent to a window
        // that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Shortcuts are matched against the active window, so the widget is activated and waited for
    // before the key goes out. The test sends it to the main window to open the tuner and to the
    // tuner itself to close it.
    void PressCtrlT(QWidget& widget) {
        widget.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
        QTest::keyClick(&widget, Qt::Key_T, Qt::ControlModifier);
    }
};

TEST_F(TunerWindowTest, CtrlTOpensAndClosesItAndTheProgramRemembers) {
    PressCtrlT(window);
    ui::TunerWindow* tuner = window.Tuner();
    ASSERT_NE(tuner, nullptr);
    EXPECT_TRUE(tuner->isVisible());
    EXPECT_TRUE(tuner->isWindow());
    EXPECT_EQ(tuner->windowTitle(), QStringLiteral("チューナー — Quenmora"));
    EXPECT_TRUE(ui::TunerWasOpen());
    // T alone plays D♯4; with Ctrl it plays nothing.
    EXPECT_FALSE(form.playing);

    // Closing only hides the tuner: the same pointer is used below, and the command shows that
    // same window again.
    PressCtrlT(*tuner);
    EXPECT_FALSE(tuner->isVisible());
    EXPECT_FALSE(ui::TunerWasOpen());
    EXPECT_FALSE(tuner->Listening()) << "a closed tuner reads nothing";

    QAction* entry = nullptr;
    for (QAction* action : window.Commands().actions()) {
        if (action->text() == QStringLiteral("チューナー(&T)")) {
            entry = action;
        }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    entry->trigger();
    EXPECT_TRUE(tuner->isVisible());
    // Closing the window directly must update the memory just as the shortcut does.
    tuner->close();
    EXPECT_FALSE(ui::TunerWasOpen());

    // Open when the window closes: open at the next start.
    entry->trigger();
    // Here the main window closes while the tuner is open, and the memory must stay true, unlike
    // after the tuner's own close above.
    window.close();
    EXPECT_TRUE(ui::TunerWasOpen());
}

TEST_F(TunerWindowTest, SettingsAreKeptForTheNextRun) {
    window.ToggleTuner();
    ui::TunerWindow& tuner = *window.Tuner();
    auto& a4 = *tuner.findChild<QDoubleSpinBox*>("TunerA4");
    a4.setValue(442.0);
    // Three steps of 0.1 take 442.0 to 442.3, so stepping must be stored as well as a value set
    // outright.
    a4.stepBy(3);
    tuner.findChild<QComboBox*>("TunerTransposition")->setCurrentIndex(1);
    tuner.findChild<QSpinBox*>("TunerInTune")->setValue(10);

    const tuner::TunerSettings stored = ui::StoredTunerSettings();
    EXPECT_DOUBLE_EQ(stored.a4Hz, 442.3);
    EXPECT_EQ(stored.transposition, tuning::Transposition::bFlat);
    EXPECT_DOUBLE_EQ(stored.inTuneCents, 10.0);
    EXPECT_DOUBLE_EQ(tuner.Model().Tuning().a4Hz, 442.3);

    // The first tuner is still open, so the second one finds these values only if each change was
    // stored when it was made.
    const ui::TunerWindow again(nullptr);
    EXPECT_DOUBLE_EQ(again.findChild<QDoubleSpinBox*>("TunerA4")->value(), 442.3);
    EXPECT_EQ(again.findChild<QComboBox*>("TunerTransposition")->currentText(),
              QStringLiteral("B♭ 管"));
    EXPECT_DOUBLE_EQ(again.Model().Tuning().a4Hz, 442.3);
    // Out of range in the store, in range when read.
    tuner::TunerSettings tooHigh;
    tooHigh.a4Hz = 900.0;
    ui::StoreTunerSettings(tooHigh);
    // The store accepts 900 and the read brings it down to 480, the top of the range.
    EXPECT_DOUBLE_EQ(ui::StoredTunerSettings().a4Hz, 480.0);
}

TEST_F(TunerWindowTest, AScalaFileSetsTheTemperamentAndABadOneSaysWhy) {
    window.ToggleTuner();
    ui::TunerWindow& tuner = *window.Tuner();
    const testsupport::ScratchFolder folder;
    // A Scala file gives a description, the number of notes, then one pitch a line with the
    // starting 1/1 left out. So 81/64, the fourth ratio, lands at index 4: 1200 * log2(81/64) =
    // 407.82 cents, 7.82 above the equal 400.
    const std::string fifths =
        "pythagorean\n12\n256/243\n9/8\n32/27\n81/64\n4/3\n729/512\n3/2\n128/81\n27/16\n16/9\n"
        "243/128\n2/1\n";
    tuner.SettingsBar().ChooseScaleFile(
        QString::fromStdString(folder.Write("pythagorean.scl", {fifths.begin(), fifths.end()})));
    const auto& status = *tuner.findChild<QLabel*>("TunerStatus");
    EXPECT_FALSE(status.text().contains(QStringLiteral("pythagorean.scl")));
    // E against C: a Pythagorean third, 8 cents wide of equal temperament.
    EXPECT_NEAR(tuner.Model().Tuning().temperament.centsFromEqual[4], 7.82, 0.01);
    EXPECT_EQ(tuner.findChild<QComboBox*>("TunerTemperament")->currentText(),
              QStringLiteral("pythagorean.scl"));

    // The word "five" is no pitch and stands on the fourth line, which is the line the message
    // must name.
    const std::string broken = "broken\n12\n100.0\nfive\n";
    const QString bad =
        QString::fromStdString(folder.Write("broken.scl", {broken.begin(), broken.end()}));
    tuner.SettingsBar().ChooseScaleFile(bad);
    EXPECT_TRUE(status.text().contains(bad + QStringLiteral(": 4 行目")))
        << status.text().toStdString();
    EXPECT_TRUE(status.text().contains(QStringLiteral("平均律で測ります")));
    // The bad file does not leave the earlier scale in force: index 4 goes from 7.82 back to 0.
    EXPECT_DOUBLE_EQ(tuner.Model().Tuning().temperament.centsFromEqual[4], 0.0);
}

}  // namespace
