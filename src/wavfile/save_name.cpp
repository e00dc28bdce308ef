/*
 * Picks the name a sound is saved under by looking at its ending, and separately asks the file
 * system whether that save could meet an existing file.
 */
#include "wavfile/save_name.h"

#include <filesystem>
#include <system_error>

namespace wavfile {
namespace {

bool FileExists(const std::string& name) {
    std::error_code error;
    // This overload reports trouble through error instead of throwing; a missing name or a folder
    // ends as false.
    const auto status = std::filesystem::status(name, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

std::string WithWavExtension(const std::string& chosen) {
    if (chosen.ends_with(".wav") || chosen.ends_with(".WAV")) {
        return chosen;
    }
    return chosen + ".wav";
}

bool AnySaveTargetExists(const std::string& chosen) {
    return FileExists(chosen) || FileExists(chosen + ".wav") || FileExists(chosen + ".WAV");
}

}  // namespace wavfile
