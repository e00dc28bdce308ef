#pragma once

#include "wavfile/riff_reader.h"
#include "wavfile/wave_errors.h"
#include "wavfile/wave_format.h"

namespace wavfile {

// Walks an opened WAV file up to its data chunk: the WAVE form, the fmt chunk
// (whose first min(16, size) bytes are written over `format`, so a short chunk
// keeps the fields it does not reach), the PCM tag and the first data chunk
// after fmt. Returns what failed, or None with `data` set.
//
// `format` is changed from the fmt step on even when a later step fails: the
// caller sees the fields of the file it rejected.
ReadError WalkToData(RiffReader& reader, WaveFormat& format, RiffChunk& data);

}  // namespace wavfile
