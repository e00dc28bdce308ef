// The overview window: opened by its shortcut, kept in step with the main
// window, and scrolling it as the play scroll bar does.

#include "ui/overview_window.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "overview/overview_picture.h"
#include "ui/command_menu.h"
#include "ui/overview_exports.h"
#include "ui/overview_view.h"
#include "window_fixture.h"

using workspace::MouseButton;
using workspace::TFormMain;
using workspace::UpDownButton;

namespace {

using testsupport::ScriptedDialogs;

// Tests the overview window against a live main window: sounds made by sox are loaded into the
// workspace, the overview computes a pitch contour from them, and the tests read the result from
// its model and from the pixels of its picture. The computation runs beside the event loop, so a
// test has to settle the overview before it relies on a finished contour. Clicks in the picture go
// the other way and scroll the workspace. Marker and contours are recognised by their exact
// colours, given here. Some choices are kept in settings that outlive a window, so tests put them
// into a known state.
const QColor kMarker(255, 255, 0);
const QColor kContour(0, 255, 0);
const QColor kWindowContour(255, 144, 0);

class OverviewWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        // Both calls stand before the base SetUp, so that an overview remembered as open by an
        // earlier test does not carry over. Test mode makes QStandardPaths give test locations
        // instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ui::RememberOverviewOpen(false);
        WindowTest::SetUp();
        // Shortcuts reach the active window only (under a real X server too).
        window.activateWindow();
        // A fatal failure in SetUp keeps the test body from running, as the skip below does.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        if (std::system("sox --version >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "sox is not installed";
        }
    }

    // A sound made by `sox -n FILE ARGUMENTS`, 16-bit mono at 22050 Hz.
    std::string SoxFile(const std::string& name, const std::string& arguments) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        // In sox the effects follow the output file, so the arguments come after the path, while
        // the format options before it describe the output.
        const std::string command =
            "sox -V1 -r 22050 -b 16 -c 1 -n " + path + " " + arguments + " 2>/dev/null";
        // EXPECT and not ASSERT, since a function that returns a value cannot use the fatal form.
        // A failed command shows up again when the caller opens the file.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    // Ctrl+G typed in the window of `widget`, which has the focus then.
    void PressCtrlG(QWidget& widget) {
        // The shortcut acts in the active window, and activation is asynchronous, so the key is
        // typed only after the wait.
        widget.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
        QTest::keyClick(&widget, Qt::Key_G, Qt::ControlModifier);
    }

    // Ctrl+G is a toggle, so this is to be called while the overview is closed. The reference
    // stays usable after the overview is closed again, because closing only hides the window.
    ui::OverviewWindow& OpenOverview() {
        PressCtrlG(window);
        if (window.Overview() == nullptr) {
            ADD_FAILURE() << "Ctrl+G opened no overview";
            // A reference has to be returned and there is none to give, so the exception ends the
            // test in place of a fatal assertion.
            throw std::runtime_error("no overview");
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.Overview()));
        return *window.Overview();
    }

    // Lets the running computation finish and the window draw what it published.
    void Settle(ui::OverviewWindow& overview) {
        // The first call notices the changed sound or setting and starts the computation; Wait
        // blocks until it is done; the second call takes over the result and draws it. Without the
        // first, Wait could return for the old sound; without the last, the picture would still be
        // the old one.
        overview.FollowWorkspace();
        overview.Model().Computation().Wait();
        overview.FollowWorkspace();
    }

    // The status line once the mouse hovers over the middle of the plot, 60 pixels down.
    QString HoverMiddle(ui::OverviewWindow& overview) {
        const overview::PictureLayout layout = overview.Model().Layout();
        auto& picture = *overview.findChild<ui::OverviewView*>("OverviewPicture");
        const QPointF middle(layout.left + layout.PlotWidth() / 2, 60);
        // Sent straight to the view, so the result does not depend on where the real pointer is.
        QMouseEvent hover(QEvent::MouseMove, middle, picture.mapToGlobal(middle), Qt::NoButton,
                          Qt::NoButton, {});
        QCoreApplication::sendEvent(&picture, &hover);
        return overview.findChild<QLabel*>("OverviewStatus")->text();
    }

    // The columns of the picture's marker, read on the middle of the contour band.
    std::vector<int> MarkerColumns(const ui::OverviewWindow& overview) {
        // The layout comes from the fixture's own window while the pixels come from the argument,
        // so the argument has to be that window's overview.
        const overview::PictureLayout& layout = window.Overview()->Model().Layout();
        const int row = (layout.contourTop + layout.contourBottom) / 2;
        std::vector<int> columns;
        for (int x = 0; x < overview.Picture().width(); ++x) {
            if (overview.Picture().pixelColor(x, row) == kMarker) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    // The first and the last column of the marker; -1 without one.
    int MarkerStart(const ui::OverviewWindow& overview) {
        const std::vector<int> columns = MarkerColumns(overview);
        return columns.empty() ? -1 : columns.front();
    }
    int MarkerWidth(const ui::OverviewWindow& overview) {
        const std::vector<int> columns = MarkerColumns(overview);
        // The distance between the outer columns, not their number: columns 100 to 137 give 37,
        // and a marker one pixel wide gives 0. That keeps -1 free for no marker at all.
        return columns.empty() ? -1 : columns.back() - columns.front();
    }

    // The column where the frame at byte `offset` of the current sound starts.
    int ColumnOf(std::int32_t offset) {
        const overview::PictureLayout& layout = window.Overview()->Model().Layout();
        const std::int64_t frames = form.dataLen / form.waveFormat.nBlockAlign;
        // Bytes become whole frames before scaling. In a 4 s sound of 176400 bytes, offset 88200
        // is frame 44100 of 88200, the middle of the plot. The product needs 64 bits: the 2646000
        // frames of a 120 s sound times a width of 1000 already exceed the range of a 32-bit int.
        return layout.left + static_cast<int>(std::int64_t{offset / form.waveFormat.nBlockAlign} *
                                              layout.PlotWidth() / frames);
    }

    // The mean row of the contour's pixels in the columns [x1, x2), or none.
    std::optional<double> ContourRow(const QImage& picture, int x1, int x2) {
        double sum = 0;
        int count = 0;
        for (int x = x1; x < x2; ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                // Only unblended contour pixels count. Rows grow downwards, so a higher pitch
                // gives a smaller mean.
                if (picture.pixelColor(x, y) == kContour) {
                    sum += y;
                    ++count;
                }
            }
        }
        // No pixel means a gap in the contour, which callers test for; it also avoids dividing by
        // zero.
        return count > 0 ? std::optional(sum / count) : std::nullopt;
    }

    // A new folder for each test, removed with its sound files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(OverviewWindowTest, CtrlGOpensAndClosesItAndTheProgramRemembers) {
    ui::OverviewWindow& overview = OpenOverview();
    EXPECT_TRUE(overview.isVisible());
    EXPECT_TRUE(overview.isWindow());
    EXPECT_EQ(overview.windowTitle(), QStringLiteral("全体 — Quenmora"));
    EXPECT_TRUE(ui::OverviewWasOpen());
    // The key played no note.
    EXPECT_FALSE(form.playing);

    PressCtrlG(window);
    // The object is still there after closing, so the same reference can be asked about its
    // visibility throughout the test.
    EXPECT_FALSE(overview.isVisible());
    EXPECT_FALSE(ui::OverviewWasOpen());

    // Its own shortcut closes it too, and its close box.
    PressCtrlG(window);
    ASSERT_TRUE(overview.isVisible());
    PressCtrlG(overview);
    EXPECT_FALSE(overview.isVisible());
    PressCtrlG(window);
    // Closing the overview by itself records it as closed, while closing the main window further
    // down leaves it recorded as open.
    overview.close();
    EXPECT_FALSE(ui::OverviewWasOpen());

    // The command menu's entry does what the shortcut does.
    QAction* entry = nullptr;
    // The entry is looked up by its text; the & marks its mnemonic and is part of the string.
    for (QAction* action : window.Commands().actions()) {
        if (action->text() == QStringLiteral("全体表示(&G)")) {
            entry = action;
        }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    entry->trigger();
    EXPECT_TRUE(overview.isVisible());
    entry->trigger();
    EXPECT_FALSE(overview.isVisible());

    // Open when the window closes: open at the next start.
    PressCtrlG(window);
    window.close();
    EXPECT_TRUE(ui::OverviewWasOpen());
}

// The offscreen screen is 800 x 600, too small to open the overview beside
// the window: the place the user gives it is what shows that it keeps one.
TEST_F(OverviewWindowTest, KeepsThePlaceTheUserGaveItAndItsZoom) {
    ui::OverviewWindow& overview = OpenOverview();
    const QRect moved(50, 60, 500, 300);
    // If the overview opened at this very place by itself, the later checks would pass without
    // anything being remembered.
    ASSERT_NE(overview.geometry(), moved);
    overview.setGeometry(moved);
    overview.close();
    PressCtrlG(window);
    EXPECT_EQ(overview.geometry(), moved);

    // Ctrl+wheel zooms the pitch axis, and the zoom is there at the next opening.
    auto* picture = overview.findChild<QWidget*>(QStringLiteral("OverviewPicture"));
    ASSERT_NE(picture, nullptr);
    const QPoint middle = picture->rect().center();
    // 240 is two notches of an ordinary wheel, which reports 120 for each. The Control modifier is
    // what makes the turn a zoom.
    QWheelEvent turn(middle, picture->mapToGlobal(middle), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &turn);
    const std::optional<overview::PitchRange> zoomed = overview.Model().ShownPitchRange();
    ASSERT_TRUE(zoomed.has_value());
    // Compares spans in octaves, since the logarithm turns the ratio of high to low into a
    // distance. The full range from 55 to 2000 Hz is about 5.18 octaves, and zooming in has to
    // show less.
    EXPECT_LT(std::log2(zoomed->high / zoomed->low), std::log2(2000.0 / 55.0));
    window.close();
    // A second main window stands in for the next program start. It shares only the dialogs and
    // devices with the first, so zoom and place have to come from what was stored.
    ui::FormMain again(dialogs, output, input);
    again.ToggleOverview();
    ASSERT_NE(again.Overview(), nullptr);
    EXPECT_EQ(again.Overview()->Model().ShownPitchRange(), zoomed);
    EXPECT_EQ(again.Overview()->geometry(), moved);
}

TEST_F(OverviewWindowTest, TheMarkerFollowsScrollsFrameSizesAndPlaybackTicks) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("gliss.wav", "synth 4 sine 220-440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    EXPECT_EQ(MarkerStart(overview), ColumnOf(0));

    // 88200 bytes are two of the four seconds, so the marker has to start in the middle of the
    // plot.
    form.PlayScrollBar.UserScroll(88200);
    ASSERT_EQ(form.position, 88200);
    // The window follows the workspace's notice by itself, once the scroll is over.
    QCoreApplication::processEvents();
    EXPECT_EQ(MarkerStart(overview), ColumnOf(88200));
    const int wide = MarkerWidth(overview);

    // A smaller frame makes a narrower mark.
    form.UpDownChoicedataClick(UpDownButton::btNext);
    ASSERT_EQ(form.frameSize, 1024);
    // A new frame size also starts a new computation, so the overview is settled before the marker
    // is measured.
    Settle(overview);
    EXPECT_LT(MarkerWidth(overview), wide);

    // Playing from the start: each tick of the position timer moves the mark.
    form.PlayScrollBar.UserScroll(0);
    form.PlayButtonClick();
    ASSERT_TRUE(form.playing);
    // Simulated time moves the playback on, and the timer's handler is then called by hand, so the
    // test does not wait for real seconds.
    Advance(1000);
    form.Timer1Timer();
    // The position reached depends on the playback and is not fixed here; the marker is compared
    // with whatever the scroll bar then shows.
    const std::int32_t heard = form.PlayScrollBar.Position();
    ASSERT_GT(heard, 0);
    overview.FollowWorkspace();
    EXPECT_EQ(MarkerStart(overview), ColumnOf(heard));
    Advance(1000);
    form.Timer1Timer();
    overview.FollowWorkspace();
    EXPECT_EQ(MarkerStart(overview), ColumnOf(form.PlayScrollBar.Position()));
    // Without this, a marker that stood still along with the scroll bar would pass.
    EXPECT_GT(form.PlayScrollBar.Position(), heard);
}

// No timer looks at the workspace: a change of the sound is told, and one turn
// of the event loop brings the picture in step.
TEST_F(OverviewWindowTest, ASoundChangeRedrawsWithinOneEventLoopTurn) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("gliss.wav", "synth 4 sine 220-440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    // The sound has to be accepted first, or the refusal expected after clearing it would be no
    // change.
    ASSERT_FALSE(overview.Model().Refusal());
    // A deep copy, so that later drawing into the overview's image cannot alter it.
    const QImage shown = overview.Picture().copy();

    form.NewClick();
    // The notice is not acted on inside the call, so the old picture is still there until the
    // event loop turns.
    EXPECT_EQ(overview.Picture(), shown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(overview.Model().Refusal());
    EXPECT_NE(overview.Picture(), shown);
}

TEST_F(OverviewWindowTest, AClickScrollsAsTheScrollBarWouldAndIsRefusedWhileRecording) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("gliss.wav", "synth 4 sine 220-440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    auto& picture = *overview.findChild<ui::OverviewView*>("OverviewPicture");
    const overview::PictureLayout layout = overview.Model().Layout();
    const int x = layout.left + layout.PlotWidth() / 2;

    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(x, layout.contourTop + 10));
    // Halving dataLen turns bytes into frames, as these sounds have two bytes to a frame. The
    // expected offset comes from the function that maps columns to offsets, so the test checks the
    // route from click to workspace and not that formula.
    const std::int32_t wanted =
        overview::OffsetAtColumn(layout, form.dataLen / 2, form.frameSize, 2, x);
    EXPECT_GT(wanted, 0);
    EXPECT_EQ(form.position, wanted);
    EXPECT_EQ(form.PlayScrollBar.Position(), wanted);
    // Workspace, its scroll bar model, the Qt widget and the marker all have to agree, since the
    // click enters through the overview and not through the bar.
    EXPECT_EQ(Control<QScrollBar>("PlayScrollBar").value(), wanted);
    EXPECT_EQ(MarkerStart(overview), ColumnOf(wanted));

    // A drag keeps scrolling.
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(layout.left + 5, 50));
    // A move changes no button, hence NoButton first; the LeftButton after it says which one is
    // held, and that is what makes the move a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(layout.left + 40, 50),
                     picture.mapToGlobal(QPointF(layout.left + 40, 50)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(&picture, &drag);
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(layout.left + 40, 50));
    EXPECT_EQ(form.position, overview::OffsetAtColumn(layout, form.dataLen / 2, form.frameSize, 2,
                                                      layout.left + 40));

    form.RecButtonClick();
    ASSERT_TRUE(form.recording);
    // Read after the recording has started, so that a position changed by the start itself is not
    // blamed on the click.
    const std::int32_t before = form.position;
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(x, 50));
    EXPECT_EQ(form.position, before);
    form.RecButtonClick();
    // Gives the simulated devices time to finish the stopped recording before the fixture goes
    // down.
    Advance(500);
}

TEST_F(OverviewWindowTest, FrameSizeAndLowCutChangesRecomputeTheContour) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("gliss.wav", "synth 4 sine 220-440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    const auto first = overview.Model().Data();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frameSize, 2048);
    // The generation rises by one for each computation started, so the exact counts below also
    // catch a change that starts two.
    const std::uint64_t generation = overview.Model().Generation();

    form.UpDownChoicedataClick(UpDownButton::btNext);
    Settle(overview);
    EXPECT_EQ(overview.Model().Generation(), generation + 1);
    EXPECT_EQ(overview.Model().Data()->frameSize, 1024);

    // A low cut above the whole glissando leaves no fundamental to find.
    const auto voiced = [&] {
        int count = 0;
        for (const auto& point : overview.Model().Data()->points) {
            count += point.Voiced() ? 1 : 0;
        }
        return count;
    };
    // Counted after the change to frames of 1024, so that the later count differs by the low cut
    // alone.
    const int voicedBefore = voiced();
    EXPECT_GT(voicedBefore, 100);
    form.PaintBoxFftMouseDown(MouseButton::Right, true, form.PaintBoxFft.Width() / 3, 10);
    // Makes sure the cut really lies above the glissando's top of 440 Hz.
    ASSERT_GT(form.cutFreq, 600u);
    Settle(overview);
    EXPECT_EQ(overview.Model().Generation(), generation + 2);
    // A few stray points are allowed: 350 voiced points before would permit at most 6 after.
    EXPECT_LT(voiced(), voicedBefore / 50);
}

TEST_F(OverviewWindowTest, OpeningAnotherFileCancelsTheRunningComputation) {
    // Two minutes of sound, so that the computation is still running when the next file is opened.
    const std::string longer = SoxFile("long.wav", "synth 120 sine 300 vol 0.5");
    const std::string shorter = SoxFile("short.wav", "synth 2 sine 500 vol 0.5");
    ASSERT_TRUE(form.OpenDroppedFile(longer));
    ui::OverviewWindow& overview = OpenOverview();
    overview.FollowWorkspace();
    ASSERT_TRUE(overview.Model().Computing());
    EXPECT_TRUE(overview.ProgressBar().isVisible());

    ASSERT_TRUE(form.OpenDroppedFile(shorter));
    overview.FollowWorkspace();
    const overview::Progress started = overview.Model().Progress();
    Settle(overview);
    const auto data = overview.Model().Data();
    ASSERT_TRUE(data);
    // Two seconds at 22050 Hz in two-byte samples make 88200 bytes, so the data belongs to the
    // second file.
    EXPECT_EQ(data->dataLen, 88200);
    EXPECT_TRUE(data->complete);
    // Taken right after the switch, the total may not exceed that of the finished short sound. The
    // larger total of the long one would show that the old computation was still being reported.
    EXPECT_LE(started.total, overview.Model().Progress().total);
    EXPECT_FALSE(overview.ProgressBar().isVisible());
}

struct SoundChange {
    const char* name;
    // Changes the sound of a workspace whose dialogs answer an open with `file`.
    void (*change)(TFormMain& form, ScriptedDialogs& dialogs, audio::SimulatedSoundSystem& sound,
                   const std::string& file);
};

// GoogleTest prints a parameter through this operator, so a failure names the change instead of
// dumping bytes.
std::ostream& operator<<(std::ostream& out, const SoundChange& c) {
    return out << c.name;
}

// Joins the overview fixture with the parameter, so the test body can use the helpers and
// GetParam() together.
class SoundChangeTest : public OverviewWindowTest,
                        public ::testing::WithParamInterface<SoundChange> {};

// Each change of the sound ends the computation running on the old one and
// starts one on the new, which ends up drawn.
TEST_P(SoundChangeTest, StartsANewComputation) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("long.wav", "synth 120 sine 300 vol 0.5")));
    const std::string other = SoxFile("short.wav", "synth 2 sine 500 vol 0.5");
    ui::OverviewWindow& overview = OpenOverview();
    overview.FollowWorkspace();
    ASSERT_TRUE(overview.Model().Computing());
    const std::uint64_t generation = overview.Model().Generation();

    // The fixture itself is the simulated sound system, so *this lets a change advance the
    // simulated time.
    GetParam().change(form, dialogs, *this, other);
    Settle(overview);
    // Clearing leaves no sound to compute. The overview then has to refuse and stop, and the
    // generation is not checked.
    if (!form.pwavedata) {
        EXPECT_TRUE(overview.Model().Refusal());
        EXPECT_FALSE(overview.Model().Computing());
        return;
    }
    // Even a change made in several steps, such as a recording, may start only one new
    // computation.
    EXPECT_EQ(overview.Model().Generation(), generation + 1);
    const auto data = overview.Model().Data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->dataLen, form.dataLen);
    EXPECT_TRUE(data->complete);
}

// Each change becomes a test of its own, and the last lambda puts its name into the test's name,
// so the names have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, SoundChangeTest,
    ::testing::Values(SoundChange{"open",
                                  [](TFormMain& form, ScriptedDialogs& dialogs,
                                     audio::SimulatedSoundSystem&, const std::string& file) {
                                      // Queued before the click, because the dialog asks for its
                                      // answer while OpenClick runs.
                                      dialogs.openAnswers.push_back(file);
                                      form.OpenClick();
                                  }},
                      SoundChange{"append",
                                  [](TFormMain& form, ScriptedDialogs& dialogs,
                                     audio::SimulatedSoundSystem&, const std::string& file) {
                                      dialogs.openAnswers.push_back(file);
                                      form.AddFile1Click();
                                      // 122 seconds of 44100 bytes each, 5380200 in all. A fatal
                                      // assertion here only leaves the lambda; the test body goes
                                      // on.
                                      ASSERT_EQ(form.dataLen, (120 + 2) * 44100);
                                  }},
                      SoundChange{"tone",
                                  [](TFormMain& form, ScriptedDialogs&,
                                     audio::SimulatedSoundSystem&, const std::string&) {
                                      form.TransmitClick();
                                      ASSERT_TRUE(form.mixActive);
                                  }},
                      SoundChange{"recording",
                                  [](TFormMain& form, ScriptedDialogs&,
                                     audio::SimulatedSoundSystem& sound, const std::string&) {
                                      form.RecButtonClick();
                                      // Sound has to arrive between the two presses, or there
                                      // would be nothing recorded; the later 500 lets the stop run
                                      // to its end.
                                      sound.Advance(1000);
                                      form.RecButtonClick();
                                      sound.Advance(500);
                                      ASSERT_FALSE(form.recording);
                                  }},
                      SoundChange{"clear", [](TFormMain& form, ScriptedDialogs&,
                                              audio::SimulatedSoundSystem&,
                                              const std::string&) { form.NewClick(); }}),
    [](const ::testing::TestParamInfo<SoundChange>& info) { return std::string(info.param.name); });

// The contour of a glissando rises; that of two notes has a gap between them.
TEST_F(OverviewWindowTest, ThePictureShowsTheContourRisingAndTheGapBetweenNotes) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("gliss.wav", "synth 4 sine 220-440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    const overview::PictureLayout layout = overview.Model().Layout();
    const int tenth = layout.PlotWidth() / 10;
    std::optional<double> previous;
    // Parts 1 to 8 leave out the first and last tenth, where the contour may be incomplete at the
    // edges of the sound.
    for (int part = 1; part < 9; ++part) {
        const int x = layout.left + part * tenth;
        const std::optional<double> row = ContourRow(overview.Picture(), x, x + tenth);
        ASSERT_TRUE(row) << "part " << part;
        if (previous) {
            // Smaller rows are higher in the picture, so a falling mean is a rising pitch. Each
            // tenth is compared with the one before, which a single jump would not satisfy.
            EXPECT_LT(*row, *previous) << "part " << part;
        }
        previous = row;
    }

    // 1.5 s of 330 Hz, 1 s of silence, 1.5 s of 494 Hz.
    const std::string first = SoxFile("n1.wav", "synth 1.5 sine 330 vol 0.5");
    const std::string second = SoxFile("n2.wav", "synth 1.5 sine 494 vol 0.5");
    const std::string both = folder.filePath("two.wav").toStdString();
    // The first sox pads the first note with a second of silence at its end and passes it on; the
    // second one joins the other note to it.
    ASSERT_EQ(
        std::system(("sox " + first + " -p pad 0 1 | sox - " + second + " -b 16 " + both).c_str()),
        0);
    ASSERT_TRUE(form.OpenDroppedFile(both));
    Settle(overview);
    const QImage& picture = overview.Picture();
    // Turns seconds into columns of the 4 s sound: 2 s is half the plot's width from its left
    // edge.
    const auto at = [&](double from, double to) {
        return ContourRow(picture, layout.left + static_cast<int>(from / 4 * layout.PlotWidth()),
                          layout.left + static_cast<int>(to / 4 * layout.PlotWidth()));
    };
    const auto low = at(0.2, 1.2);
    const auto high = at(2.8, 3.8);
    ASSERT_TRUE(low);
    ASSERT_TRUE(high);
    EXPECT_LT(*high, *low);
    // The silence lasts from 1.5 to 2.5 s. The margin of 0.2 s keeps out analysis frames that
    // still reach into a note; 2048 samples last about 0.09 s.
    EXPECT_FALSE(at(1.7, 2.3));
}

TEST_F(OverviewWindowTest, HoveringTellsTimePitchAndNote) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("a440.wav", "synth 2 sine 440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    const QString status = HoverMiddle(overview);
    // The middle of a 2 s sound is at one second.
    EXPECT_TRUE(status.startsWith("1.0")) << status.toStdString();
    EXPECT_TRUE(status.contains("440 Hz")) << status.toStdString();
    EXPECT_TRUE(status.contains("A4 +0 セント")) << status.toStdString();
}

TEST_F(OverviewWindowTest, HoveringTellsBothDetectorsReadings) {
    // 445 Hz: the window reads 445 Hz in whole hertz, the precise detector 445.00.
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("a445.wav", "synth 2 sine 445 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    const QString status = HoverMiddle(overview);
    // 445 Hz lies 1200 * log2(445 / 440) = 19.56 cents above A4, shown as 19.6 by the precise
    // reading and as 20 by the one in whole hertz.
    EXPECT_TRUE(status.contains("精密 445.00 Hz   A4 +19.6 セント")) << status.toStdString();
    EXPECT_TRUE(status.contains("窓 445 Hz   A4 +20 セント")) << status.toStdString();
}

TEST_F(OverviewWindowTest, TheWindowsReadingIsDrawnBesideThePreciseOneOnceChosen) {
    // 220 and 330 Hz: the window reads 220 Hz, the precise detector the 110 Hz
    // they are harmonics of, so the two contours lie apart.
    ASSERT_TRUE(form.OpenDroppedFile(
        SoxFile("missing.wav", "synth 2 sine 220 synth 2 sine mix 330 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    // Counts over the whole picture and fetches it at each call, so the same lambda sees the
    // redrawn picture after each switch.
    const auto countOf = [&overview](const QColor& colour) {
        int count = 0;
        const QImage& picture = overview.Picture();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    };
    // The precise contour alone at first.
    EXPECT_GT(countOf(kContour), 100);
    EXPECT_EQ(countOf(kWindowContour), 0);

    auto* windowReading = overview.findChild<QAction*>("OverviewWindowReading");
    ASSERT_NE(windowReading, nullptr);
    ASSERT_FALSE(windowReading->isChecked());
    windowReading->trigger();
    // Switching the reading on redraws at once from data already computed, so no settling is
    // needed.
    EXPECT_GT(countOf(kWindowContour), 100);

    // Remembered for the next start.
    EXPECT_TRUE(QSettings("Quenmora", "Quenmora").value("overview/windowReading").toBool());
    // Shows that the choice can be taken back, and leaves the stored setting off for the tests
    // that follow.
    windowReading->trigger();
    EXPECT_FALSE(QSettings("Quenmora", "Quenmora").value("overview/windowReading").toBool());
    EXPECT_EQ(countOf(kWindowContour), 0);
}

}  // namespace

// The export menu writes the overview's notes, its contour and its picture.
TEST_F(OverviewWindowTest, ExportsTheNotesTheContourAndThePicture) {
    // 0.8 s of 330 Hz, 0.4 s of silence, 0.8 s of 494 Hz.
    const std::string first = SoxFile("e4.wav", "synth 0.8 sine 330 vol 0.5");
    const std::string second = SoxFile("b4.wav", "synth 0.8 sine 494 vol 0.5");
    const std::string both = folder.filePath("two.wav").toStdString();
    ASSERT_EQ(std::system(
                  ("sox " + first + " -p pad 0 0.4 | sox - " + second + " -b 16 " + both).c_str()),
              0);
    ASSERT_TRUE(form.OpenDroppedFile(both));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    ASSERT_EQ(overview.ExportActions().size(), 4);
    for (const QAction* item : overview.ExportActions()) {
        EXPECT_TRUE(item->isEnabled());
        // An action has to belong to the window itself for its shortcut to work there without the
        // menu being open.
        EXPECT_TRUE(overview.actions().contains(item));
    }

    // Writes one export and returns the file's bytes. A failed write is reported with its error
    // text, and the test goes on with what could be read.
    const auto write = [&](ui::OverviewExport what, const std::string& name) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        std::string error;
        EXPECT_TRUE(ui::WriteOverviewExport(what, overview.Model(), form.CurrentSound(), 640, 300,
                                            path, error))
            << error;
        std::ifstream file(path, std::ios::binary);
        // Stream buffer iterators skip nothing, so line ends and zero bytes of the binary formats
        // come through unchanged.
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string csv = write(ui::OverviewExport::NotesCsv, "notes.csv");
    std::vector<std::string> names;
    std::istringstream lines(csv);
    std::string line;
    // Takes the header off first, so that the loop counts notes only.
    std::getline(lines, line);
    EXPECT_EQ(line, "onset_s,offset_s,note,name,pitch_hz,cents,velocity");
    while (std::getline(lines, line)) {
        // Keeps each line up to its third comma: "0.00,0.80,64,E4,..." would give "0.00,0.80,64".
        // Only the number of entries is used below.
        names.push_back(line.substr(0, line.find(',', line.find(',', line.find(',') + 1) + 1)));
    }
    ASSERT_EQ(names.size(), 2u) << csv;
    // 330 Hz is closest to E4, MIDI note 64, and 494 Hz to B4, note 71.
    EXPECT_NE(csv.find(",64,E4,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",71,B4,"), std::string::npos) << csv;

    const std::string midi = write(ui::OverviewExport::NotesMidi, "notes.mid");
    // The length is given explicitly because the header contains zero bytes, at which a plain C
    // string would end.
    EXPECT_EQ(midi.substr(0, 14), std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14));
    const std::string contour = write(ui::OverviewExport::ContourCsv, "contour.csv");
    // rfind from position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(contour.rfind("offset,time_s,pitch_hz,h1,", 0), 0u);
    // By the header's order this is a row with a pitch of 330 and an h1 of 100.
    EXPECT_NE(contour.find(",330,100,"), std::string::npos);
    // A PNG file starts with a non-text byte, so the letters are looked for from index 1. The next
    // check uses the same kind of export, where the extension alone selects SVG.
    EXPECT_EQ(write(ui::OverviewExport::Picture, "overview.png").substr(1, 3), "PNG");
    EXPECT_NE(write(ui::OverviewExport::Picture, "overview.svg").find("<svg"), std::string::npos);
}

TEST_F(OverviewWindowTest, AnExportThatCannotBeWrittenSaysWhy) {
    ASSERT_TRUE(form.OpenDroppedFile(SoxFile("a4.wav", "synth 1 sine 440 vol 0.5")));
    ui::OverviewWindow& overview = OpenOverview();
    Settle(overview);
    for (const ui::OverviewExport what :
         {ui::OverviewExport::NotesMidi, ui::OverviewExport::ContourCsv,
          ui::OverviewExport::Picture}) {
        std::string error;
        EXPECT_FALSE(ui::WriteOverviewExport(what, overview.Model(), form.CurrentSound(), 640, 300,
                                             folder.filePath("none/x.png").toStdString(), error));
        // A false return without a text would leave the user with no reason.
        EXPECT_FALSE(error.empty());
    }
}
