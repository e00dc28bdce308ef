// The views on a display scaled to 200 %: drawn at twice the pixels, with the
// same logical coordinates, and text sharper than the 100 % picture enlarged.

#include <QImage>
#include <QTest>
#include <memory>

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

}  // namespace
