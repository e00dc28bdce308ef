/*
 * Compares the lower-cased text after a name's last dot with the list of sound file extensions.
 */
#include "wavfile/sound_file_types.h"

#include <algorithm>
#include <cctype>

namespace wavfile {

bool HasSoundFileExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    // "take.1.WAV" gives "wav" in the end; a name ending in a dot gives an empty extension, which
    // matches none.
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kSoundFileExtensions.begin(), kSoundFileExtensions.end(), extension) !=
           kSoundFileExtensions.end();
}

}  // namespace wavfile
