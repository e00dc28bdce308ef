/*
 * Chooses the kind of picture from the output's name and later stores it. MakePictureFor is meant
 * to be called before the work and SavePicture after the drawing; both tell failures on `err`, the
 * first by returning null and the second by returning false.
 */
#include "cli/picture_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

#include "cli/program_name.h"
#include "views/svg_picture.h"
#include "wavfile/save_path.h"
#include "wavfile/whole_file_writer.h"

namespace cli {

// Only the output's letters are lowered, so `extension` has to be given in lower case: ".svg"
// matches "A.SVG". The size test comes first because the iterator arithmetic would otherwise start
// before the text.
bool HasExtension(std::string_view output, std::string_view extension) {
    return output.size() >= extension.size() &&
           std::equal(
               extension.begin(), extension.end(), output.end() - extension.size(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

std::unique_ptr<views::Picture> MakePictureFor(const std::string& output, int width, int height,
                                               const RasterPictureMaker& raster,
                                               std::ostream& err) {
    // Refused before any work: a FIFO without a reader would hold the
    // program for ever, and a device is no place for a picture.
    if (wavfile::IsSpecialFile(output)) {
        err << kProgramName << ": " << output
            << ": is a FIFO, a device or a socket; a picture is written to a file only"
            << std::endl;
        return nullptr;
    }
    if (HasExtension(output, ".svg")) {
        return std::make_unique<views::SvgPicture>(width, height);
    }
    // Any name that does not end in .svg goes to the raster maker, whatever its extension.
    if (!raster) {
        err << kProgramName << ": " << output
            << ": this build writes no PNG pictures; write an .svg instead" << std::endl;
        return nullptr;
    }
    return raster(width, height);
}

bool SavePicture(views::Picture& picture, const std::string& output, std::ostream& err) {
    std::string bytes;
    std::string error;
    // The picture is encoded in memory first, so a failed encoding leaves the output untouched and
    // its own message in `error`.
    if (picture.Encode(bytes, error)) {
        const wavfile::WholeFileWrite written = wavfile::WriteWholeFile(
            output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (written.error == wavfile::WriteError::None) {
            return true;
        }
        error = written.cause != 0 ? std::strerror(written.cause) : "the file cannot be written";
    }
    err << kProgramName << ": " << output << ": cannot write the picture: " << error << std::endl;
    return false;
}

}  // namespace cli
