#include "cli/picture_file.h"

#include <algorithm>
#include <cctype>

#include "cli/program_name.h"
#include "views/svg_picture.h"

namespace cli {

namespace {

bool IsSvg(const std::string& output) {
    std::string ending = output.substr(output.size() >= 4 ? output.size() - 4 : 0);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".svg";
}

}  // namespace

std::unique_ptr<views::Picture> MakePictureFor(const std::string& output, int width, int height,
                                               const RasterPictureMaker& raster,
                                               std::ostream& err) {
    if (IsSvg(output)) {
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
