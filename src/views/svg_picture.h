#pragma once

#include <memory>
#include <string>
#include <vector>

#include "views/picture.h"
#include "views/svg_canvas.h"

namespace views {

// A picture written as one SVG document; each pane is a nested SVG viewport,
// which clips what is drawn in it.
class SvgPicture final : public Picture {
  public:
    SvgPicture(int width, int height) : width_(width), height_(height) {}

    Canvas& AddPane(int x, int y, int width, int height) override;
    bool Encode(std::string& bytes, std::string& error) override;

    std::string Document();

  private:
    struct Pane {
        int x;
        int y;
        std::unique_ptr<SvgCanvas> canvas;
    };

    int width_;
    int height_;
    std::vector<Pane> panes_;
};

}  // namespace views
