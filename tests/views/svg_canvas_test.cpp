/*
 * Draws on SVG canvases and compares the markup they produce. SvgCanvas turns drawing calls into
 * elements that Elements returns as text, even between calls, and SvgPicture places such canvases
 * as panes inside one document. Coordinates are in pixels, with the right and bottom edges of a
 * fill exclusive.
 */
#include "views/svg_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "views/svg_picture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(SvgCanvasTest, LinesInOnePenMakeOnePathThroughPixelCentres) {
    views::SvgCanvas canvas(10, 10);
    canvas.SetPenColour(common::colours::kRed);
    // Half a pixel is added to line coordinates, so (1, 1) becomes 1.5 1.5. A later MoveTo
    // continues the same path with a new M.
    canvas.MoveTo(1, 1);
    canvas.LineTo(5, 1);
    canvas.LineTo(5, 4);
    canvas.MoveTo(7, 0);
    canvas.LineTo(7, 9);
    // A change of pen ends the path, because one SVG path has a single stroke and dash pattern.
    canvas.SetPenStyle(views::PenStyle::Dotted);
    canvas.MoveTo(0, 8);
    canvas.LineTo(9, 8);
    EXPECT_EQ(canvas.Elements(),
              "<path d=\"M1.5 1.5 L5.5 1.5 L5.5 4.5 M7.5 0.5 L7.5 9.5\" fill=\"none\" "
              "stroke=\"#ff0000\"/>\n"
              "<path d=\"M0.5 8.5 L9.5 8.5\" fill=\"none\" stroke=\"#ff0000\" "
              "stroke-dasharray=\"3 3\"/>\n");
}

TEST(SvgCanvasTest, FillsAreClippedAndAFullFillHidesWhatCameBefore) {
    views::SvgCanvas canvas(10, 10);
    // Colours keep red in the low byte, so 0x332211 is written as #112233.
    canvas.SetBrushColour(0x332211);
    // Columns −5 to 4 are cut to 0 to 4 and rows 2 to 20 to 2 to 10, which leaves 4 by 8.
    canvas.FillRect(-5, 2, 4, 20);
    EXPECT_EQ(canvas.Elements(),
              "<rect x=\"0\" y=\"2\" width=\"4\" height=\"8\" fill=\"#112233\"/>\n");
    canvas.FillRect(3, 3, 3, 9);
    canvas.SetBrushColour(common::colours::kBlack);
    // This fill covers the whole canvas, so the earlier rectangle disappears from the output
    // instead of lying underneath.
    canvas.FillRect(0, 0, 10, 10);
    EXPECT_EQ(canvas.Elements(),
              "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#000000\"/>\n");
}

TEST(SvgCanvasTest, TextIsEscapedOnACellOfTheBrush) {
    views::SvgCanvas canvas(100, 20);
    canvas.SetBrushColour(common::colours::kBlack);
    canvas.SetTextColour(common::colours::kRed);
    canvas.TextOut(4, 5, "<a & \"b\">");
    const std::string text = canvas.Elements();
    // TextOut takes the top of the text, while SVG places its baseline, here 11 pixels lower at
    // 16. The background cell comes first, or it would cover the text.
    EXPECT_THAT(text, HasSubstr("fill=\"#000000\"/>\n<text x=\"4\" y=\"16\""));
    EXPECT_THAT(text, HasSubstr("fill=\"#ff0000\">&lt;a &amp; &quot;b&quot;&gt;</text>"));
    EXPECT_THAT(text, Not(HasSubstr("<a")));
}

TEST(SvgPictureTest, PanesAreClippingViewportsAtTheirPlaces) {
    views::SvgPicture picture(40, 30);
    views::Canvas& pane = picture.AddPane(5, 10, 20, 15);
    pane.SetBrushColour(common::colours::kWhite);
    // Drawing uses the pane's own origin and is cut to its 20 by 15. Document picks it up although
    // it happens after AddPane returned.
    pane.FillRect(0, 0, 30, 30);
    const std::string document = picture.Document();
    EXPECT_THAT(document, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                                    "height=\"30\" viewBox=\"0 0 40 30\""));
    EXPECT_THAT(document,
                HasSubstr("<svg x=\"5\" y=\"10\" width=\"20\" height=\"15\" viewBox=\"0 0 "
                          "20 15\" overflow=\"hidden\">\n<rect x=\"0\" y=\"0\" "
                          "width=\"20\" height=\"15\" fill=\"#ffffff\"/>\n</svg>\n"));

    std::string bytes;
    std::string error;
    EXPECT_TRUE(picture.Encode(bytes, error));
    EXPECT_EQ(bytes, document);
}

}  // namespace
