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
    // The picture as the bytes of its file; false, with the reason in
    // `error`, when it cannot be encoded.
    [[nodiscard]] virtual bool Encode(std::string& bytes, std::string& error) = 0;
};

}  // namespace views
