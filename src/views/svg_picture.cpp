/*
 * Builds the SVG text from panes that callers have drawn on. AddPane hands out a canvas, and
 * Document later wraps the elements of each canvas in a nested svg element at the pane's place.
 * The panes are written in the order they were added, so a later one lies on top where two
 * overlap.
 */
#include "views/svg_picture.h"

namespace views {

namespace {

std::string Size(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\"";
}

}  // namespace

// Each canvas is held by pointer, so the returned reference stays valid when panes_ grows and
// moves its entries.
Canvas& SvgPicture::AddPane(int x, int y, int width, int height) {
    panes_.push_back({x, y, std::make_unique<SvgCanvas>(width, height)});
    return *panes_.back().canvas;
}

std::string SvgPicture::Document() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" " +
        Size(width_, height_) + " shape-rendering=\"crispEdges\">\n";
    for (Pane& pane : panes_) {
        text += "<svg x=\"" + std::to_string(pane.x) + "\" y=\"" + std::to_string(pane.y) + "\" " +
                Size(pane.canvas->Width(), pane.canvas->Height()) + " overflow=\"hidden\">\n";
        text += pane.canvas->Elements();
        text += "</svg>\n";
    }
    return text + "</svg>\n";
}

bool SvgPicture::Encode(std::string& bytes, std::string&) {
    bytes = Document();
    return true;
}

}  // namespace views
