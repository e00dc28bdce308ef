#pragma once

namespace wavfile {

// What stopped a sound file from being read, one value per step of the read.
enum class ReadError {
    None,
    NoFile,     // missing, no regular file, or not readable
    NotWave,    // no RIFF WAVE form, and no sound the decoder knows
    NoFmt,      // no fmt chunk inside the form
    ShortFmt,   // the fmt chunk ends before its fields do
    NotPcm,     // a format tag other than PCM, and no sound the decoder knows
    NoData,     // no data chunk after the fmt chunk
    NoSamples,  // a data chunk, or a decoded sound, without a whole sample frame
    NoRoom,     // larger than the room given, or more than memory holds
};

// What stopped a WAV file from being written, one value per step of the write.
enum class WriteError {
    None,
    NotOpened,       // the target cannot be written
    NotWritten,      // no room for the file, the samples or putting it in place
    FormNotStarted,  // the RIFF header
    FmtNotStarted,   // the fmt chunk's header
    FmtNotWritten,   // the format record
    FmtNotEnded,     // the fmt chunk's size
    DataNotStarted,  // the data chunk's header
    DataNotEnded,    // the data chunk's size and pad byte
    FormNotEnded,    // the RIFF form's size
};

}  // namespace wavfile
