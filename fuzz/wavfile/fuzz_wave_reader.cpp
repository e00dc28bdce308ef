// Feeds arbitrary bytes to the WAV reader and appender as a file, then checks
// that whatever was read survives a write and a second read unchanged.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace {

using fuzz::Require;
using fuzz::WriteInput;

const fuzz::ScratchFolder& Folder() {
    static const fuzz::ScratchFolder folder("fuzz-wave-reader");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input = Folder().file("input.wav");
    WriteInput(input, bytes, size);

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
