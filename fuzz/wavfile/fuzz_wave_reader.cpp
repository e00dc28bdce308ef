// Feeds arbitrary bytes to the WAV reader and appender as a file, then checks
// that whatever was read survives a write and a second read unchanged.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wavfile/wave_format.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace {

// One scratch folder per fuzzing process, removed when the process exits.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-wave-reader-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input = Folder().file("input.wav");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));

    // A short fmt chunk keeps earlier fields, so both walks start alike.
    const wavfile::WaveFormat previous = wavfile::BuildWaveFormat(16, 22050, 1);
    wavfile::WaveFormat format = previous;
    const auto read = wavfile::ReadWaveFile(input, format);

    const std::vector<std::uint8_t> first = {1, 2, 3, 4};
    std::vector<std::uint8_t> sound = first;
    wavfile::WaveFormat appendedFormat = previous;
    const auto appended = wavfile::AppendWaveFile(input, appendedFormat, sound, 4);

    Require(read.error == appended.error);
    Require(format == appendedFormat);
    if (!read.error.empty()) {
        Require(read.samples.empty() && appended.appended == 0 && sound == first);
        return 0;
    }
    Require(!read.samples.empty() && appended.appended == read.samples.size());
    Require(std::equal(first.begin(), first.end(), sound.begin()) &&
            std::equal(read.samples.begin(), read.samples.end(), sound.begin() + 4));

    const std::string output = Folder().file("output.wav");
    Require(wavfile::WriteWaveFile(output, format, read.samples.data(),
                                   static_cast<std::uint32_t>(read.samples.size())) == "");
    wavfile::WaveFormat again;
    const auto back = wavfile::ReadWaveFile(output, again);
    Require(back.error.empty() && back.samples == read.samples && again == format);
    return 0;
}
