/*
 * Builds SVG text from drawing calls. Fills and text go straight into body_, while lines gather in
 * path_ until EndPath writes them out as one element. SVG paints later elements over earlier ones,
 * so the pending path must be ended before anything else is added, or it would end up on top.
 * Changing the pen also ends it, since one path has one stroke.
 */
#include "views/svg_canvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace views {

namespace {

constexpr int kFontPixels = 12;
constexpr int kTextCellHeight = 14;
constexpr int kAscent = 11;
// The width of a Latin character in the proportional window font, roughly;
// wider characters take a full em.
constexpr int kNarrowAdvance = 7;

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Estimates the width of UTF-8 text. ASCII bytes count 7 pixels, the lead byte of a longer
// character 12, and its continuation bytes (10xxxxxx) nothing, so "Aé" is 19 wide.
int TextWidth(const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            width += kNarrowAdvance;
        } else if ((byte & 0xC0) != 0x80) {
            width += kFontPixels;
        }
    }
    return width;
}

std::string Point(int x, int y) {
    // Lines run through the middle of the pixels they light.
    return std::to_string(x) + ".5 " + std::to_string(y) + ".5";
}

std::string RectElement(int x, int y, int width, int height, common::Colour fill) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
           SvgColour(fill) + "\"/>\n";
}

}  // namespace

std::string SvgColour(common::Colour colour) {
    // Room for "#", six digits and the terminating null. Red sits in the low byte, so 0x000000FF
    // gives "#ff0000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu,
                  (colour >> 16) & 0xFFu);
    return text;
}

// Ends the pending path first, so lines drawn last are included; drawing may go on afterwards in a
// new path.
std::string SvgCanvas::Elements() {
    EndPath();
    return body_;
}

void SvgCanvas::SetPenColour(common::Colour colour) {
    // Setting the same colour again keeps the run of lines in one path.
    if (colour != pen_) {
        EndPath();
        pen_ = colour;
    }
}

void SvgCanvas::SetPenStyle(PenStyle style) {
    if (style != penStyle_) {
        EndPath();
        penStyle_ = style;
    }
}

void SvgCanvas::EndPath() {
    if (path_.empty()) {
        return;
    }
    // The pen members must still hold the values the lines were drawn with, which is why the
    // setters call this before they change them.
    body_ += "<path d=\"" + path_ + "\" fill=\"none\" stroke=\"" + SvgColour(pen_) + "\"" +
             (penStyle_ == PenStyle::Dotted ? " stroke-dasharray=\"3 3\"" : "") + "/>\n";
    path_.clear();
}

void SvgCanvas::FillRect(int x1, int y1, int x2, int y2) {
    // Clipping first lets an oversized fill count as a whole-canvas one below. Corners are not
    // swapped: reversed ones draw nothing.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_);
    y2 = std::min(y2, height_);
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    EndPath();
    // A fill of the whole canvas hides everything drawn before it.
    if (x1 == 0 && y1 == 0 && x2 == width_ && y2 == height_) {
        body_.clear();
    }
    body_ += RectElement(x1, y1, x2 - x1, y2 - y1, brush_);
}

void SvgCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!OrderCorners(x1, y1, x2, y2)) {
        return;
    }
    FillRect(x1, y1, x2, y2);
    MoveTo(x1, y1);
    // The right and bottom edges are excluded, so the outline runs on the last pixels inside: for
    // (10, 10) .. (14, 20) that is column 13 and row 19.
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
}

void SvgCanvas::MoveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void SvgCanvas::LineTo(int x, int y) {
    if (x != currentX_ || y != currentY_) {
        // A new "M" is needed only when the line does not start where the path ends; connected
        // lines just add an "L".
        if (path_.empty() || pathX_ != currentX_ || pathY_ != currentY_) {
            path_ += (path_.empty() ? "M" : " M") + Point(currentX_, currentY_);
        }
        path_ += " L" + Point(x, y);
        pathX_ = x;
        pathY_ = y;
    }
    MoveTo(x, y);
}

void SvgCanvas::TextOut(int x, int y, const std::string& text) {
    EndPath();
    // Written directly rather than through FillRect, so the cell is not clipped and never clears
    // the body.
    body_ += RectElement(x, y, TextWidth(text), kTextCellHeight, brush_);
    // SVG places text by its baseline, so the top-left y is moved down by the ascent.
    body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + kAscent) +
             "\" font-family=\"IPAPGothic, 'IPA Pゴシック', sans-serif\" font-size=\"" +
             std::to_string(kFontPixels) + "px\" fill=\"" + SvgColour(text_) + "\">" +
             Escaped(text) + "</text>\n";
}

}  // namespace views
