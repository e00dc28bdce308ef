/*
 * Exercises the canvas by drawing small figures and reading the resulting image back pixel by
 * pixel. Nearly every test follows the same path: set a pen, brush or text colour, draw, then
 * compare the pixels of that exact colour with a worked-out list or count. The tests pin down
 * half-open geometry, where the end point of a line and the right and bottom edges of a box stay
 * undrawn, as well as clipping at the image border. The last test separates logical coordinates,
 * used for drawing, from image pixels, used for reading back.
 */
#include "ui/qt_canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFontMetrics>
#include <set>
#include <vector>

#include "ui/qt_colour.h"
#include "ui/ui_fonts.h"

namespace {

using Pixel = std::pair<int, int>;

// The pixels of `colour` on the canvas, in row-major order.
std::vector<Pixel> PixelsOf(const ui::QtCanvas& canvas, common::Colour colour) {
    std::vector<Pixel> found;
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only an exact match counts, so blended edge pixels are left out. The coordinates are
            // those of the image, which differ from drawing coordinates once the device pixel
            // ratio is not 1.
            if (image.pixel(x, y) == ui::ToQRgb(colour)) {
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

class QtCanvasTest : public ::testing::Test {
  protected:
    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    std::vector<Pixel> PixelsOf(common::Colour colour) const { return ::PixelsOf(canvas, colour); }

    // Declared before the canvas, so the counter is already initialised whenever the callback
    // runs.
    int repaints = 0;
    ui::QtCanvas canvas{20, 12, ui::UiFont(), [this] { ++repaints; }};
};

TEST(QtColourTest, TurnsBgrIntoRgb) {
    EXPECT_EQ(ui::ToQColor(common::colours::kRed), QColor(255, 0, 0));
    EXPECT_EQ(ui::ToQColor(common::colours::kGreen), QColor(0, 128, 0));
    EXPECT_EQ(ui::ToQColor(common::colours::kBlue), QColor(0, 0, 255));
    // The low byte is red: 0x8080FF gives red 0xFF, green 0x80 and blue 0x80. Read as RGB it would
    // come out as (128, 128, 255).
    EXPECT_EQ(ui::ToQColor(0x8080FF), QColor(255, 128, 128));
}

TEST_F(QtCanvasTest, StartsBlack) {
    EXPECT_EQ(PixelsOf(common::colours::kBlack).size(), 20u * 12u);
}

TEST(QtCanvasLineTest, LeavesOutItsEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<Pixel> pixels;
    };
    // Direction matters: 2 to 6 lights columns 2 to 5, while 6 to 2 lights 6 down to 3. A line
    // that ends where it starts lights nothing.
    const std::vector<Case> cases{
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 2, 3, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {5, 5, 5, 5, {}},
        // Far outside on both ends: only the part on the image is drawn.
        {-100000, 2, 100000, 2, {}},
    };
    for (const Case& c : cases) {
        // A new surface for each case keeps the pixels of earlier lines out of the result.
        ui::QtCanvas surface(20, 12, ui::UiFont(), [] {});
        surface.SetPenColour(common::colours::kWhite);
        surface.MoveTo(c.x0, c.y0);
        surface.LineTo(c.x1, c.y1);
        const std::vector<Pixel> white = PixelsOf(surface, common::colours::kWhite);
        // The clipped line has no pixel list of its own; its check is the count, one pixel in each
        // of the 20 columns.
        if (c.x0 == -100000) {
            EXPECT_EQ(white.size(), 20u);
        } else {
            // Compared as sets, since the scan returns row-major order whatever the direction of
            // the line.
            EXPECT_EQ(std::set<Pixel>(white.begin(), white.end()),
                      std::set<Pixel>(c.pixels.begin(), c.pixels.end()))
                << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        }
    }
}

TEST_F(QtCanvasTest, LineEndBecomesTheCurrentPoint) {
    canvas.SetPenColour(common::colours::kWhite);
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 2);
    // The first line stops short of (3, 0); the second starts there, which closes the corner, and
    // stops short of (3, 2).
    const std::vector<Pixel> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}};
    EXPECT_EQ(PixelsOf(common::colours::kWhite), expected);
    // A lower bound: two lines must ask for at least two repaints, and more are allowed.
    EXPECT_GE(repaints, 2);
}

TEST_F(QtCanvasTest, DottedPenDrawsRunsOfThree) {
    canvas.SetPenColour(common::colours::kGreen);
    canvas.SetPenStyle(views::PenStyle::Dotted);
    canvas.MoveTo(0, 5);
    canvas.LineTo(12, 5);
    // Three pixels on, three off: columns 0 to 2 and 6 to 8 are lit, while 3 to 5 and 9 to 11 stay
    // free of the pen colour.
    const std::vector<Pixel> expected{{0, 5}, {1, 5}, {2, 5}, {6, 5}, {7, 5}, {8, 5}};
    EXPECT_EQ(PixelsOf(common::colours::kGreen), expected);
}

TEST_F(QtCanvasTest, RectangleLeavesOutRightAndBottomEdges) {
    canvas.SetPenColour(common::colours::kWhite);
    canvas.SetBrushColour(common::colours::kRed);
    // Given bottom-up, as the spectrum bars are: the corners are sorted first.
    canvas.Rectangle(2, 8, 6, 3);
    // Sorted, the corners are (2, 3) and (6, 8), so the box covers columns 2 to 5 and rows 3 to 7.
    // Its one-pixel border leaves columns 3 to 4 and rows 4 to 6 for the brush, and 20 - 6 = 14
    // pixels for the pen.
    EXPECT_EQ(PixelsOf(common::colours::kRed),
              (std::vector<Pixel>{{3, 4}, {4, 4}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}));
    EXPECT_EQ(PixelsOf(common::colours::kWhite).size(), 4u * 5u - 6u);
    EXPECT_EQ(canvas.Image().pixel(6, 3), ui::ToQRgb(common::colours::kBlack));
    EXPECT_EQ(canvas.Image().pixel(2, 8), ui::ToQRgb(common::colours::kBlack));
}

TEST_F(QtCanvasTest, FillRectIsClippedToTheImage) {
    canvas.SetBrushColour(common::colours::kBlue);
    // The last two arguments are the right and bottom edges, not a size: columns -5 to 2 and rows
    // 10 to 49, of which 0 to 2 and 10 to 11 lie on the image.
    canvas.FillRect(-5, 10, 3, 50);
    EXPECT_EQ(PixelsOf(common::colours::kBlue),
              (std::vector<Pixel>{{0, 10}, {1, 10}, {2, 10}, {0, 11}, {1, 11}, {2, 11}}));
}

TEST(QtCanvasTextTest, TextStandsOnAnOpaqueCellOfTheBrushColour) {
    ui::QtCanvas canvas(80, 20, ui::UiFont(), [] {});
    canvas.SetBrushColour(common::colours::kBlue);
    canvas.SetTextColour(common::colours::kRed);
    canvas.TextOut(2, 1, "10");
    const QFontMetrics metrics(ui::UiFont());
    const QRect cell(2, 1, metrics.horizontalAdvance("10"), metrics.height());
    int red = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QColor colour = canvas.Image().pixelColor(x, y);
            if (!cell.contains(x, y)) {
                EXPECT_EQ(colour, QColor(Qt::black)) << x << "," << y;
            } else if (colour.red() > 200 && colour.blue() < 100) {
                // The thresholds accept nearly pure red, because smoothed glyph edges may mix the
                // text colour with the blue behind it.
                ++red;
            }
        }
    }
    EXPECT_EQ(canvas.Image().pixelColor(cell.topLeft()), QColor(0, 0, 255));
    EXPECT_GT(red, 5);
}

// Moved to a screen of twice the pixels, the picture keeps its look until the
// views draw again, and what they draw next is drawn at the new ratio.
TEST(QtCanvasRatioTest, MovingToAnotherRatioKeepsThePictureAndDrawsAtTheNewOne) {
    ui::QtCanvas canvas{20, 12, ui::UiFont(), [] {}};
    canvas.SetBrushColour(common::colours::kBlue);
    canvas.FillRect(2, 2, 10, 8);

    canvas.SetDevicePixelRatio(2.0);
    EXPECT_EQ(canvas.Image().size(), QSize(40, 24));
    EXPECT_DOUBLE_EQ(canvas.Image().devicePixelRatio(), 2.0);
    EXPECT_EQ(canvas.Width(), 20);
    // At ratio 2 image pixel (12, 10) is logical (6, 5), inside the filled box, and (30, 20) is
    // logical (15, 10), outside it.
    EXPECT_EQ(canvas.Image().pixelColor(12, 10), ui::ToQColor(common::colours::kBlue));
    EXPECT_EQ(canvas.Image().pixelColor(30, 20), QColor(Qt::black));

    canvas.SetPenColour(common::colours::kRed);
    canvas.MoveTo(0, 10);
    canvas.LineTo(20, 10);
    // One logical row is now two image rows of 40 pixels each.
    EXPECT_EQ(PixelsOf(canvas, common::colours::kRed).size(), 40u * 2u);
}

}  // namespace
