// Writes a large 16-bit stereo 44100 Hz WAV file, or reads one the way the
// program opens a file and reports how long the read took and the peak memory.
//   wave_read_probe write FILE BYTES
//   wave_read_probe read FILE
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wavfile/wave_format.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace {

int WriteSound(const std::string& path, std::uint32_t length) {
    std::vector<std::uint8_t> samples(length);
    std::uint32_t noise = 1;
    for (auto& byte : samples) {
        noise = noise * 1664525U + 1013904223U;
        byte = static_cast<std::uint8_t>(noise >> 24);
    }
    const auto error = wavfile::WriteWaveFile(path, wavfile::BuildWaveFormat(16, 44100, 2),
                                              samples.data(), length);
    if (error != wavfile::WriteError::None) {
        std::fprintf(stderr, "cannot write %s: step %d failed\n", path.c_str(),
                     static_cast<int>(error));
        return 1;
    }
    return 0;
}

int ReadSound(const std::string& path) {
    wavfile::WaveFormat format;
    const auto start = std::chrono::steady_clock::now();
    const auto read = wavfile::ReadWaveFile(path, format);
    const auto took = std::chrono::steady_clock::now() - start;
    if (read.error != wavfile::ReadError::None) {
        std::fprintf(stderr, "cannot read %s: step %d failed\n", path.c_str(),
                     static_cast<int>(read.error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Bytes read, nanoseconds the read took, peak resident kilobytes.
    std::printf("%zu %lld %ld\n", read.samples.size(),
                static_cast<long long>(std::chrono::nanoseconds(took).count()), usage.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) {
        return WriteSound(argv[2], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    }
    if (mode == "read" && argc == 3) {
        return ReadSound(argv[2]);
    }
    std::fprintf(stderr, "usage: %s write FILE BYTES | read FILE\n", argv[0]);
    return 2;
}
