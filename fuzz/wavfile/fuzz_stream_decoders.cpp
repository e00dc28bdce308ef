// Feeds arbitrary bytes, as a file, straight to each of the decoders that read
// a compressed stream to its end (MP3, Ogg Vorbis, Opus), past the check of
// libsndfile that otherwise picks them, and checks what each hands out.
#include <cstdint>
#include <string>

#include "fuzz_harness.h"
#include "support/scratch_folder.h"
#include "wavfile/mpeg_source.h"
#include "wavfile/opus_source.h"
#include "wavfile/regular_file.h"
#include "wavfile/vorbis_source.h"

namespace {

using fuzz::Require;

// Enough for any seed whole; a longer stream only repeats the same work.
constexpr std::size_t kMostSamples = 1 << 22;

const testsupport::ScratchFolder& Folder() {
    static const testsupport::ScratchFolder folder("fuzz-stream-decoders");
    return folder;
}

void Drain(wavfile::FrameSource* source) {
    if (source == nullptr) {
        return;
    }
    Require(source->Channels() >= 1 && source->Rate() >= 1);
    std::size_t samples = 0;
    for (auto chunk = source->Next(); !chunk.empty() && samples < kMostSamples;
         chunk = source->Next()) {
        Require(chunk.size() % source->Channels() == 0);
        samples += chunk.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input = Folder().File("input");
    fuzz::WriteInput(input, bytes, size);
    const wavfile::RegularFile file(input);
    Drain(wavfile::OpenMpegSource(file).get());
    Drain(wavfile::OpenVorbisSource(file).get());
    Drain(wavfile::OpenOpusSource(file).get());
    return 0;
}
