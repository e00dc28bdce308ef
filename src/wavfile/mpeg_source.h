#pragma once

#include <memory>

#include "wavfile/frame_source.h"
#include "wavfile/regular_file.h"

namespace wavfile {

// The frames of an MPEG audio file (MP3, MP2) as libmpg123 decodes them, to
// the last frame in the file: a stream without a length header, or several
// streams joined end to end, are read whole. Nothing when libmpg123 finds no
// MPEG audio in the file. The file must outlive the source.
std::unique_ptr<FrameSource> OpenMpegSource(const RegularFile& file);

}  // namespace wavfile
