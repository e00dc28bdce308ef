// How many frames of each sound file the analyser reads on the certified path
// and how many it reads exactly, with the settings quenmora-cli analyze takes
// for a file just opened (threshold 10 for 16-bit sounds, 0.1 otherwise, a low
// cut of 58 Hz, a range of 2000 Hz):
//   path_counts FRAME HOP FILE.wav...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/spectrum_buffers.h"
#include "common/rounding.h"
#include "frames/frame_analyser.h"
#include "wavfile/wave_reader.h"

namespace {

// Walks each sound in hops of whole sample frames, has one analyser read a frame at every stop,
// and prints the analyser's own tally as one line per file. main checks the frame size and hop
// before any file is opened, then calls PrintCounts once per path. Buffers and analyser are built
// anew in each call, so no count carries over from one file to the next.
bool PrintCounts(const std::string& path, std::int32_t n, std::int32_t hop) {
    wavfile::WaveFormat format;
    const wavfile::WaveRead read = wavfile::ReadWaveFile(path, format);
    // A zero block size would leave the hop at 0 bytes, so the loop below would never advance; a
    // zero rate would divide by zero in cutBin.
    if (read.error != wavfile::ReadError::None || format.nBlockAlign == 0 ||
        format.nSamplesPerSec == 0) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    analysis::SpectrumBuffers buffers;
    // 2048 is the largest frame main lets through, so one allocation serves every accepted size.
    if (!analysis::AllocateSpectrumBuffers(buffers, 2048)) {
        return false;
    }
    const auto rate = static_cast<std::int32_t>(format.nSamplesPerSec);
    // The low cut as a bin number: 2048 points at 22050 Hz give 58 * 2047 / 22050 = 5.38, so bin
    // 5.
    const auto cutBin = static_cast<std::uint32_t>(common::RoundEven32(58.0L * (n - 1) / rate));
    const frames::FrameAnalysisSettings settings{
        {format.wBitsPerSample == 16 ? 10.0 : 0.1, 58, cutBin, 2000.0, n, rate,
         format.nSamplesPerSec, true},
        format.nChannels,
        format.wBitsPerSample};
    frames::FrameAnalyser analyser(buffers);
    const std::size_t frameBytes = static_cast<std::size_t>(n) * format.nBlockAlign;
    const std::size_t hopBytes = static_cast<std::size_t>(hop) * format.nBlockAlign;
    // Only whole frames are read, and a shorter tail is left out. With 16-bit mono, FRAME 2048 and
    // HOP 512, 10000 bytes give offsets 0 to 5120, six frames.
    for (std::size_t offset = 0; offset + frameBytes <= read.samples.size(); offset += hopBytes) {
        static_cast<void>(
            analyser.Analyse(settings, read.samples, static_cast<std::int32_t>(offset)));
    }
    const frames::PathCounts& counts = analyser.Counts();
    // Zero when the sound is shorter than one frame; the share is then printed as 0 and the file
    // still counts as read.
    const std::int64_t all = counts.certified + counts.exact;
    std::printf(
        "%s: %lld frames, %lld certified, %lld exact (%.3f %%)\n", path.c_str(),
        static_cast<long long>(all), static_cast<long long>(counts.certified),
        static_cast<long long>(counts.exact),
        all == 0 ? 0.0 : 100.0 * static_cast<double>(counts.exact) / static_cast<double>(all));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: path_counts FRAME HOP FILE.wav...\n");
        return 2;
    }
    const auto n = static_cast<std::int32_t>(std::atoi(argv[1]));
    const auto hop = static_cast<std::int32_t>(std::atoi(argv[2]));
    // Text that is not a number comes out of atoi as 0 and is turned away here too.
    if ((n != 256 && n != 512 && n != 1024 && n != 2048) || hop < 1) {
        std::fprintf(stderr, "path_counts: FRAME is 256, 512, 1024 or 2048, HOP at least 1\n");
        return 2;
    }
    // One failed file makes the exit status 1, but the files after it are still counted.
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        if (!PrintCounts(argv[i], n, hop)) {
            status = 1;
        }
    }
    return status;
}
