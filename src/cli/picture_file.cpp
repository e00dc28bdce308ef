#include "cli/picture_file.h"

#include <algorithm>
#include <cctype>

#include "cli/program_name.h"
#include "views/svg_picture.h"

namespace cli {

bool HasExtension(std::string_view output, std::string_view extension) {
    return output.size() >= extension.size() &&
           std::equal(
               extension.begin(), extension.end(), output.end() - extension.size(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

std::unique_ptr<views::Picture> MakePictureFor(const std::string& output, int width, int height,
                                               const RasterPictureMaker& raster,
                                               std::ostream& err) {
    if (HasExtension(output, ".svg")) {
        return std::make_unique<views::SvgPicture>(width, height);
    }
    if (!raster) {
        err << kProgramName << ": " << output
            << ": this build writes no PNG pictures; write an .svg instead" << std::endl;
        return nullptr;
    }
    return raster(width, height);
}

bool SavePicture(views::Picture& picture, const std::string& output, std::ostream& err) {
    std::string error;
    if (!picture.Save(output, error)) {
        err << kProgramName << ": " << output << ": cannot write the picture: " << error
            << std::endl;
        return false;
    }
    return true;
}

}  // namespace cli
