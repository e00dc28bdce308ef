// quenmora-cli frame draws what the window's own views show for that frame.

#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "cli_runner.h"
#include "ui/paint_box_view.h"
#include "window_fixture.h"

using workspace::UpDownButton;

namespace {

// One frame to draw. The frequency must be a whole number, because it is handed to the command
// line as an int while the window is compared with the double.
struct FrameCase {
    std::int32_t offset;
    std::int32_t frameSize;
    double maxFreq;
};

class FramePictureTest : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FramePictureTest, HasThePixelsOfTheWindowsViews) {
    const FrameCase c = GetParam();
    QTemporaryDir folder;
    const std::string sound = folder.filePath("a440.wav").toStdString();
    const std::string picture = folder.filePath("frame.png").toStdString();
    // Three seconds at 22050 Hz are 66150 samples, so the largest offset, 44100, still has a whole
    // frame of sound after it.
    ASSERT_NO_FATAL_FAILURE(Sox({"-V1", "-r", "22050", "-b", "16", "-c", "1", "-n", sound, "synth",
                                 "3", "sine", "440", "vol", "0.5"}));
    const CliRun run = RunCli({"frame", "--offset", std::to_string(c.offset), "--frame",
                               std::to_string(c.frameSize), "--max-freq",
                               std::to_string(static_cast<int>(c.maxFreq)), sound, "-o", picture});
    ASSERT_EQ(run.status, 0) << run.err;

    // The user's way there: open, play and stop (the sound is then real),
    // choose the frame and the range, scroll.
    ASSERT_TRUE(form.OpenDroppedFile(sound));
    form.PlayButtonClick();
    form.PlayButtonClick();
    ASSERT_FALSE(form.playing);
    // Steps only downwards, so a case may not ask for a frame larger than the one the window
    // starts with.
    while (form.frameSize > c.frameSize) {
        form.UpDownChoicedataClick(UpDownButton::btNext);
    }
    // The starting range may lie on either side of the wanted one, so one loop goes down and the
    // other up. The wanted value must be one of the steps, or the second loop ends above it.
    while (form.fftMaxFreq > c.maxFreq) {
        form.UpDownfftscaleClick(UpDownButton::btNext);
    }
    while (form.fftMaxFreq < c.maxFreq) {
        form.UpDownfftscaleClick(UpDownButton::btPrev);
    }
    form.PlayScrollBar.UserScroll(c.offset);

    // Images are equal only if their formats agree, and a PNG may load in another one.
    const QImage drawn =
        QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
    const QImage& wave = Control<ui::PaintBoxView>("PaintBoxGra").Image();
    const QImage& spectrum = Control<ui::PaintBoxView>("PaintBoxFft").Image();
    EXPECT_EQ(drawn.copy(0, 0, wave.width(), wave.height()), wave);
    // The picture has the wave on top and the spectrum below it after a gap of 4 pixels: under a
    // wave 100 high, the spectrum starts at row 104.
    EXPECT_EQ(drawn.copy(0, wave.height() + 4, spectrum.width(), spectrum.height()), spectrum);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePictureTest,
                         ::testing::Values(FrameCase{44100, 2048, 2000.0},
                                           FrameCase{10001, 1024, 1000.0},
                                           FrameCase{0, 256, 4000.0}));

}  // namespace
