#pragma once

#include <array>
#include <string>
#include <string_view>

namespace wavfile {

// The name extensions of the sound files the program opens (by the RIFF walk
// or the decoder), lower case: what the open dialog offers and a drop takes.
constexpr std::array<std::string_view, 12> kSoundFileExtensions = {
    "wav", "w64", "rf64", "aif", "aiff", "aifc", "caf", "flac", "ogg", "oga", "opus", "mp3"};

// Whether the name ends in one of those extensions, in any case.
bool HasSoundFileExtension(std::string_view name);

}  // namespace wavfile
