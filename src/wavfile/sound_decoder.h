#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wavfile/regular_file.h"
#include "wavfile/wave_format.h"

namespace wavfile {

enum class DecodeOutcome {
    Decoded,
    NotASound,  // no format libsndfile knows
    NoSamples,  // a sound that decodes to nothing
    TooLarge,   // more than the room the caller gave
};

struct DecodedSound {
    DecodeOutcome outcome = DecodeOutcome::NotASound;
    WaveFormat format;  // on success: 16-bit PCM of the kept channels
    // On success: the decoder stopped early or skipped something it could
    // not decode, so the sound is only part of what the file holds.
    bool lostPart = false;
};

// Decodes a sound file of any format libsndfile reads (WAV in its other
// encodings, W64, RF64, AIFF, CAF, FLAC, Ogg Vorbis, Opus, MP3, ...) into 16-bit
// PCM at the file's own rate, keeping the first two channels, and appends the
// sample frames to `into`. MP3, Ogg Vorbis and Opus files are decoded by
// their own libraries, to the end of the stream rather than to the length
// the file claims. At most `room` bytes are added; a sound whose length is
// known up front (from libsndfile, or a scan of every frame of an MP3 file)
// and exceeds it is refused before anything is decoded.
//
// Integer-coded samples keep their top 16 bits, as a wide PCM file's do.
// Float-coded ones (float and double, Vorbis, Opus, MP3) become
// x * 32768 rounded half to even, clipped to the 16-bit range; NaN is 0.
//
// Anything but Decoded leaves `into` as it was; std::bad_alloc does as well.
[[nodiscard]] DecodedSound DecodeSound(const RegularFile& file, std::vector<std::uint8_t>& into,
                                       std::size_t room);

}  // namespace wavfile
