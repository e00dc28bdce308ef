// The user's input reaching the workspace, and its answers reaching the widgets.

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMoveEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "sine_file.h"
#include "ui/paint_box_view.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_writer.h"
#include "window_fixture.h"

namespace {

using testsupport::ScriptedDialogs;

// Drives the main window through real Qt mouse, key, scroll, drag and window events and checks
// both ends of each path: the workspace state in `form`, and what the widgets then show. The tests
// share the fixture's window, its simulated sound output and its scripted dialogs, which record
// messages and hand out prepared answers. Where a dialog will open, its answer has to be queued
// before the click that opens it. The small helpers read colours and slider geometry back from
// widgets, so that expectations rest on what is displayed and not on the workspace's own values
// alone.
const QColor kLitKey(255, 0, 0);
const QColor kGreen(0, 128, 0);

// Reads the palette and not painted pixels, so it sees a lit key only as long as lighting is done
// by changing the Window role.
QColor KeyColour(const QWidget& key) {
    return key.palette().color(QPalette::Window);
}

// Pixels of `colour` on one row of an image.
int CountOnRow(const QImage& image, int row, const QColor& colour) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        count += image.pixelColor(x, row) == colour ? 1 : 0;
    }
    return count;
}

// Asks the style where the handle is drawn, which depends on the style and on the current
// position. A drag has to start on the handle, since a press on the groove is handled differently.
QPoint HandleCentre(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    // A vertical QSlider has its minimum at the bottom unless its appearance is inverted, hence
    // the negation for that orientation. A wrong value here would mirror the handle's position
    // along the groove.
    option.upsideDown = slider.orientation() == Qt::Vertical ? !slider.invertedAppearance()
                                                             : slider.invertedAppearance();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

TEST_F(WindowTest, KeyClickPlaysItsNoteAndLightsItsKey) {
    QWidget& a4 = Control("Panel34");
    QTest::mouseClick(&a4, Qt::LeftButton);

    ASSERT_EQ(output.WrittenBlocks().size(), 1u);
    EXPECT_EQ(output.WrittenBlocks().front().size(), 22050u);
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "440");
    EXPECT_EQ(KeyColour(a4), kLitKey);
    EXPECT_EQ(KeyColour(Control("Panel33")), QColor(Qt::black));
    EXPECT_EQ(Control<QPushButton>("PlayButton").text(), "停止");
    EXPECT_TRUE(window.findChild<QTimer*>("Timer1")->isActive());

    // The fundamental was raised for the note: its slider stands at the top,
    // the selection band down to the bottom painted, unlike a silent slider's.
    auto highlighted = [](QWidget& slider) {
        // grab() renders the widget afresh, so the count covers what the style paints for the
        // slider's present state. Only exact matches of the highlight colour count; blended edge
        // pixels do not.
        const QImage image = slider.grab().toImage();
        const QColor band = slider.palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == band ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(Control<QSlider>("TrackBar1").value(), 0);
    EXPECT_GT(highlighted(Control("TrackBar1")), 100);
    EXPECT_EQ(highlighted(Control("TrackBar2")), 0);

    // The same button stops what the key started: its caption turns back and the position timer
    // ends with the sound.
    QTest::mouseClick(&Control("PlayButton"), Qt::LeftButton);
    EXPECT_EQ(Control<QPushButton>("PlayButton").text(), "再生");
    EXPECT_FALSE(window.findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(WindowTest, TypedLetterPlaysItsNote) {
    // There may be no focus widget when the window is not active; the key then goes to the window
    // itself, which has to handle it just as well.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, 'a');
    EXPECT_EQ(output.WrittenBlocks().size(), 1u);
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "220");
}

TEST_F(WindowTest, DraggingFreqMovesTheCaptions) {
    auto& freq = Control<QSlider>("freq");
    // Taken before the press, because the handle's centre moves with the slider's position.
    const QPoint from = HandleCentre(freq);
    QTest::mousePress(&freq, Qt::LeftButton, {}, from);
    QTest::mouseMove(&freq, from + QPoint(150, 0));
    QTest::mouseRelease(&freq, Qt::LeftButton, {}, from + QPoint(150, 0));

    const int base = form.freq.Position();
    // The exact value after a drag of 150 pixels depends on the style's groove and handle sizes,
    // so only a lower bound is fixed. The captions are then checked against the value reached: a
    // base of 500 would need "500" in Label1 and "10000" in Label20.
    EXPECT_GT(base, 400);
    EXPECT_EQ(freq.value(), base);
    EXPECT_EQ(Control<QLabel>("Label1").text(), QString::number(base));
    EXPECT_EQ(Control<QLabel>("Label20").text(), QString::number(20 * base));
}

TEST_F(WindowTest, ShiftClickInTheSpectrumDrawsTheThresholdLine) {
    auto& spectrum = Control<ui::PaintBoxView>("PaintBoxFft");
    const int row = 26;
    // Takes the fullest of three rows, so a line drawn one pixel off still counts: green counts of
    // 3, 560 and 0 give 560. The image is read anew at each call, which lets the same lambda serve
    // before and after the click.
    auto lineRows = [&] {
        int green = 0;
        for (int y = row - 1; y <= row + 1; ++y) {
            green = std::max(green, CountOnRow(spectrum.Image(), y, kGreen));
        }
        return green;
    };
    // The same click without Shift comes first, to show that the modifier is what sets the
    // threshold.
    QTest::mouseClick(&spectrum, Qt::LeftButton, {}, QPoint(300, row));
    EXPECT_LT(lineRows(), 100);
    EXPECT_DOUBLE_EQ(form.threshold, 10.0);

    QTest::mouseClick(&spectrum, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, row));
    // About 386.36 for row 26. The tolerance only allows for rounding when the same quotient is
    // worked out in another order.
    EXPECT_NEAR(form.threshold, 100.0 * 255.0 / 66.0, 1e-9);
    EXPECT_GT(lineRows(), 550);
}

TEST_F(WindowTest, UserScrollMovesTheFrameAndTheBar) {
    auto& play = Control<QScrollBar>("PlayScrollBar");
    // triggerAction takes the path of a user's scroll and emits actionTriggered, which a plain
    // setValue would not do.
    play.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form.PlayScrollBar.Position(), 1024);
    EXPECT_EQ(play.value(), form.PlayScrollBar.Position());
    EXPECT_EQ(form.position, 1024);

    // Past the end the bar stops at the last frame, as its model does.
    play.setSliderPosition(play.maximum());
    play.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // 17954 is 22050 - 4096, the same form of limit, sound length less 4096 bytes, that the
    // one-hertz test checks through Max().
    EXPECT_EQ(form.PlayScrollBar.Position(), 17954);
    EXPECT_EQ(play.value(), 17954);
}

// Drags the file over the window and, when the window takes it, drops it
// there; returns whether the window took it.
bool DragAndDrop(QWidget& window, const QString& path) {
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    // sendEvent delivers at once, so the window's answer can be read from the event on return.
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
    // True tells only that the drag was accepted. Whether the file was really loaded has to be
    // checked on the form and on the dialogs' messages.
    return true;
}

TEST_F(WindowTest, DroppedWaveFileIsShownAndItsPitchLit) {
    QTemporaryDir folder;
    const QString path = folder.filePath("a440.wav");
    WriteSine(path, 440.0);

    EXPECT_TRUE(DragAndDrop(window, path));
    EXPECT_EQ(dialogs.messages, std::vector<ScriptedDialogs::Message>{});
    EXPECT_EQ(form.dataLen, 44100);
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "440");
    EXPECT_EQ(KeyColour(Control("Panel34")), kLitKey);

    // Any type the program opens is taken, in any case of its extension.
    const QString flac = folder.filePath("A330.FLAC");
    // Without the file the checks below would say nothing about dropping, so a failing sox ends
    // the test. One second at 22050 Hz in two-byte samples gives the 44100 bytes expected below.
    ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 '" + flac.toStdString() +
                           "' synth 1 sine 330 vol 0.5 2>/dev/null")
                              .c_str()),
              0);
    EXPECT_TRUE(DragAndDrop(window, flac));
    EXPECT_EQ(dialogs.messages, std::vector<ScriptedDialogs::Message>{});
    EXPECT_EQ(form.dataLen, 44100);
    EXPECT_EQ(Control<QLabel>("LbfftValue").text(), "330");

    // No such file is ever written: the refusal comes at drag enter, from the name alone.
    EXPECT_FALSE(DragAndDrop(window, folder.filePath("notes.txt")));
}

// 2500 sample frames at 1 Hz: one frame spans 2048 seconds of 5 ms grid steps,
// drawn as one line to a column.
TEST_F(WindowTest, ASoundOfOneHertzOpensAndScrolls) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("one-hertz.wav").toStdString();
    std::vector<std::uint8_t> bytes(5000);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Fills the high byte of each little-endian 16-bit sample with a sawtooth. At i = 2
        // bytes[3] becomes 2, a sample of 512; the peak is 62 * 256 = 15872, and the shape repeats
        // every 32 samples.
        bytes[i + 1] = static_cast<std::uint8_t>(i % 64);
    }
    ASSERT_EQ(wavfile::WriteWaveFile(path, wavfile::BuildWaveFormat(16, 1, 1), bytes.data(),
                                     static_cast<std::uint32_t>(bytes.size())),
              wavfile::WriteError::None);
    dialogs.openAnswers.push_back(path);
    QTest::mouseClick(&Control<QPushButton>("Butopen"), Qt::LeftButton);
    ASSERT_EQ(form.rate, 1);
    ASSERT_EQ(form.PlayScrollBar.Max(), 5000 - 4096);

    auto& wave = Control<ui::PaintBoxView>("PaintBoxGra");
    // A copy that keeps its pixels when the view is painted again, so the later comparison is with
    // the picture before scrolling.
    const QImage first = wave.Image();
    auto& play = Control<QScrollBar>("PlayScrollBar");
    for (int step = 0; step < 4; ++step) {
        play.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    // Four steps of 204 bytes make 816, still short of the maximum of 904, so no step was cut off
    // at the end.
    EXPECT_EQ(form.position, 4 * 204);
    EXPECT_NE(wave.Image(), first);
    play.setSliderPosition(play.maximum());
    play.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form.position, 5000 - 4096);
    // Either of the two middle rows may hold the trace, so it is enough that one of them has a
    // green pixel.
    EXPECT_GT(CountOnRow(wave.Image(), 100, kGreen) + CountOnRow(wave.Image(), 101, kGreen), 0);
    EXPECT_EQ(dialogs.messages, std::vector<ScriptedDialogs::Message>{});
}

TEST_F(WindowTest, LeftClickInTheWaveViewWritesTheTime) {
    auto& wave = Control<ui::PaintBoxView>("PaintBoxGra");
    const QImage before = wave.Image();
    QTest::mouseClick(&wave, Qt::RightButton, {}, QPoint(280, 50));
    EXPECT_EQ(wave.Image(), before);
    QTest::mouseClick(&wave, Qt::LeftButton, {}, QPoint(280, 50));
    EXPECT_NE(wave.Image(), before);
    // Rows 20 to 173 are compared, down to the bottom of the 174-pixel view, so the time may
    // change the top 20 rows only.
    EXPECT_EQ(wave.Image().copy(0, 20, 561, 154), before.copy(0, 20, 561, 154));
}

TEST_F(WindowTest, ActivationChangesAndMovesEndARecording) {
    QMoveEvent move(QPoint(40, 30), QPoint(20, 10));
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    // Each event gets a recording of its own, so one that fails to end it cannot hide behind
    // another.
    for (QEvent* event : std::initializer_list<QEvent*>{&move, &deactivate, &activate}) {
        QTest::mouseClick(&Control("RecButton"), Qt::LeftButton);
        ASSERT_TRUE(form.recording);
        QCoreApplication::sendEvent(&window, event);
        EXPECT_FALSE(form.recording) << event->type();
        // Lets simulated time pass before the next round presses the record button again.
        Advance(500);
    }
}

// A dialog of the window's own (the question whether to save a recording)
// gives the focus back only after its answer was acted on: the recording that
// answer started goes on, and the user's next switch ends it.
TEST_F(WindowTest, TheFocusComingBackFromItsOwnDialogEndsNoRecording) {
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QDialog question(&window);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    // The order matters: the deactivation arrives while the dialog is visible, the recording
    // starts after it is hidden, and the activation comes last. That late activation has to be
    // matched with the dialog and not taken for a switch by the user.
    QCoreApplication::sendEvent(&window, &deactivate);
    question.hide();
    QTest::mouseClick(&Control("RecButton"), Qt::LeftButton);
    ASSERT_TRUE(form.recording);

    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_TRUE(form.recording);

    // No dialog is open this time, so the deactivation counts as the user's own and ends the
    // recording.
    QCoreApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(form.recording);
}

TEST_F(WindowTest, ClosingTheWindowShutsTheWorkspaceDown) {
    // A sound has to be playing, or the check that closing stops it would prove nothing.
    QTest::mouseClick(&Control("Panel34"), Qt::LeftButton);
    ASSERT_TRUE(form.playing);
    window.close();
    EXPECT_TRUE(form.closing);
    EXPECT_FALSE(form.playing);
    EXPECT_FALSE(form.pwavedata);
}

}  // namespace
