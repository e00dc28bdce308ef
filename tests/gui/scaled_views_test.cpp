// The views on a display scaled to 200 %: drawn at twice the pixels, with the
// same logical coordinates, and text sharper than the 100 % picture enlarged.

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/simulated_sound_system.h"
#include "ui/paint_box_view.h"
#include "ui/qt_canvas.h"
#include "ui/ui_fonts.h"
#include "window_fixture.h"

using workspace::Environment;
using workspace::TFormMain;

namespace {

using testsupport::ScriptedDialogs;

// A headless workspace whose two views draw on Qt canvases of one pixel ratio.
struct DrawnWorkspace : audio::SimulatedSoundSystem {
    explicit DrawnWorkspace(qreal ratio)
        : wave(
              561, 174, ui::UiFont(), [] {}, ratio),
          spectrum(
              561, 127, ui::UiFont(), [] {}, ratio),
          form(Environment{dialogs, output, input, [](int) {}}) {
        form.PaintBoxGra.SetCanvas(&wave);
        form.PaintBoxFft.SetCanvas(&spectrum);
        form.FormCreate();
    }
    ScriptedDialogs dialogs;
    ui::QtCanvas wave;
    ui::QtCanvas spectrum;
    TFormMain form;
};

bool UniformBlock(const QImage& image, int x, int y) {
    const QRgb corner = image.pixel(2 * x, 2 * y);
    return image.pixel(2 * x + 1, 2 * y) == corner && image.pixel(2 * x, 2 * y + 1) == corner &&
           image.pixel(2 * x + 1, 2 * y + 1) == corner;
}

struct Comparison {
    // Logical pixels whose 2 x 2 block is one colour, that of the 1x pixel.
    int same = 0;
    // Logical pixels whose block is one colour but another one.
    int moved = 0;
    // Logical pixels whose block holds detail that no enlargement has.
    int finer = 0;
};

Comparison Compare(const QImage& single, const QImage& twice, int fromRow, int toRow) {
    Comparison result;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < single.width(); ++x) {
            if (!UniformBlock(twice, x, y)) {
                ++result.finer;
            } else if (twice.pixel(2 * x, 2 * y) == single.pixel(x, y)) {
                ++result.same;
            } else {
                ++result.moved;
            }
        }
    }
    return result;
}

TEST_F(WindowTest, ViewsDrawAtTheScreensPixelRatio) {
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), 2.0);
    for (const char* name : {"PaintBoxGra", "PaintBoxFft"}) {
        const auto& view = Control<ui::PaintBoxView>(name);
        EXPECT_DOUBLE_EQ(view.Image().devicePixelRatio(), 2.0) << name;
        EXPECT_EQ(view.Image().size(), 2 * view.size()) << name;
    }
}

// Lines, grids and fills land on the same logical pixels as at 100 %; only the
// text, in the label rows along the top, is finer.
TEST(ScaledViewsTest, LinesKeepTheirLogicalPlacesAndTextIsFiner) {
    const DrawnWorkspace single(1.0);
    const DrawnWorkspace twice(2.0);
    constexpr int kLabelRows = 14;
    for (const auto& [one, two] :
         {std::pair{&single.wave, &twice.wave}, std::pair{&single.spectrum, &twice.spectrum}}) {
        ASSERT_EQ(two->Image().size(), 2 * one->Image().size());
        const Comparison below = Compare(one->Image(), two->Image(), kLabelRows, one->Height());
        EXPECT_EQ(below.finer, 0);
        EXPECT_EQ(below.moved, 0);
        const Comparison labels = Compare(one->Image(), two->Image(), 0, kLabelRows);
        EXPECT_GT(labels.finer, 50);
    }
}

// A move to a screen of another pixel ratio only draws the view anew. Armed
// noise capture waits for the next analysed frame: a recording whose first
// block was drawn, the noise button pressed and the recording stopped before
// the stop's headers come back.
TEST_F(WindowTest, AMoveToAScreenOfAnotherRatioRedrawsWithoutAnalysing) {
    input.SetSource([](std::uint64_t frame, std::uint16_t /*channel*/) {
        return static_cast<std::int16_t>(std::lround(8000 * std::sin(frame * 0.1)));
    });
    form.RecButtonClick();
    Advance(100);
    form.ButfftampfilsetClick();
    form.RecButtonClick();
    ASSERT_TRUE(form.noiseCapture);
    ASSERT_FALSE(form.recording);
    const double threshold = form.threshold;
    const std::vector<double> floor = form.spectrum.fftAmpFil;
    auto& view = Control<ui::PaintBoxView>("PaintBoxFft");

    // As on the screen left behind, then on the 2x screen arrived at.
    dynamic_cast<ui::QtCanvas&>(form.PaintBoxFft.Canvas()).SetDevicePixelRatio(1.0);
    QEvent screenChange(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(&view, &screenChange);

    EXPECT_TRUE(form.noiseCapture);
    EXPECT_EQ(form.threshold, threshold);
    EXPECT_EQ(form.spectrum.fftAmpFil, floor);
    EXPECT_DOUBLE_EQ(view.Image().devicePixelRatio(), 2.0);
    EXPECT_EQ(view.Image().size(), 2 * view.size());
    // The picture is the one every repaint at 2x draws: the frame's marks
    // over the grid, not what is left above a floor just taken.
    const QImage moved = view.Image().copy();
    form.PaintBoxFftPaint();
    EXPECT_EQ(view.Image(), moved);
    completions.DeliverPending();
}

}  // namespace
