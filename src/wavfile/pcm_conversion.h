#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "wavfile/wave_format.h"

namespace wavfile {

// The rest of the program handles 8- and 16-bit sound of one or two channels.
// Integer PCM beyond that is brought into this range when a file is read:
// 24- and 32-bit samples keep their top 16 bits, and only the first two
// channels of a frame are kept (8-bit sound stays 8-bit).
//
// Returns the format the converted samples have, or nothing when the samples
// are to be taken as they are: already 8/16-bit mono or stereo, or a layout that
// cannot be interpreted (bits not 8, 16, 24 or 32, no channels, or a block
// alignment that does not match bits and channels).
std::optional<WaveFormat> PlayableFormat(const WaveFormat& stored);

// How many bytes count bytes of `stored` sample frames take once converted.
std::uint64_t PlayableBytes(const WaveFormat& stored, std::uint64_t count);

// Converts count bytes of `stored` sample frames in place into `playable` ones
// (as given by PlayableFormat) and returns the converted byte count. A partial
// frame at the end is dropped.
std::size_t ConvertToPlayable(const WaveFormat& stored, const WaveFormat& playable,
                              std::uint8_t* bytes, std::size_t count);

}  // namespace wavfile
