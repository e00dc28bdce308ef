#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "views/picture.h"

namespace cli {

// Makes an empty raster picture of the given size; the program passes one
// when it is built with the Qt drawing layer.
using RasterPictureMaker = std::function<std::unique_ptr<views::Picture>(int width, int height)>;

// True when the output's name ends with `extension` (given in lower case),
// whatever the case of its letters.
bool HasExtension(std::string_view output, std::string_view extension);

// The picture the output's name asks for: SVG for .svg, the raster picture for
// .png. Nothing, with the reason told on `err`, when PNG cannot be made or
// the output is a FIFO, a device or a socket.
std::unique_ptr<views::Picture> MakePictureFor(const std::string& output, int width, int height,
                                               const RasterPictureMaker& raster, std::ostream& err);

// Saves the picture as a sound is saved: a picture that was there is replaced
// only by a complete new one. False, with the reason told on `err`, when it
// cannot be saved.
bool SavePicture(views::Picture& picture, const std::string& output, std::ostream& err);

}  // namespace cli
