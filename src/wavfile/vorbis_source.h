#pragma once

#include <memory>

#include "wavfile/frame_source.h"
#include "wavfile/regular_file.h"

namespace wavfile {

// The frames of an Ogg Vorbis file as libvorbisfile decodes them, page after
// page to the end of the file, whatever the last page's position claims.
// Nothing when the file holds no Vorbis stream. The file must outlive the source.
std::unique_ptr<FrameSource> OpenVorbisSource(const RegularFile& file);

}  // namespace wavfile
