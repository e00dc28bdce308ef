#pragma once

#include <memory>

#include "wavfile/frame_source.h"
#include "wavfile/regular_file.h"

namespace wavfile {

// The frames of an Ogg Opus file, decoded by libopus page after page to the
// end of the file, streams chained one after another included. As libsndfile
// does, the decoder runs at the lowest of Opus's rates that holds the rate
// the stream was made from. The last page's position trims only the padding
// of that page: a position that would cut further is taken for a fault of
// the file, and everything is kept. Nothing when the file holds no Opus
// stream. The file must outlive the source.
std::unique_ptr<FrameSource> OpenOpusSource(const RegularFile& file);

}  // namespace wavfile
