#pragma once

#include <string>

#include "views/canvas.h"

namespace views {

// A picture for a file, made of panes. Each pane is a canvas of its own size
// at its place in the picture, and what is drawn on it stays inside it, as a
// paint box of the window keeps its drawing inside its own bounds.
class Picture {
  public:
    virtual ~Picture() = default;

    // The canvas lives as long as the picture.
    virtual Canvas& AddPane(int x, int y, int width, int height) = 0;
    // Writes the picture to `path`; false, with the reason in `error`, when
    // the file cannot be written.
    [[nodiscard]] virtual bool Save(const std::string& path, std::string& error) = 0;
};

}  // namespace views
