// Feeds arbitrary bytes to the WAV reader as a file, then checks
// that whatever was read survives a write and a second read unchanged.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "support/scratch_folder.h"
#include "wavfile/wave_format.h"
#include "wavfile/wave_reader.h"
#include "wavfile/wave_writer.h"

namespace {

using fuzz::Require;
using fuzz::WriteInput;

// The folder is made on the first call and then shared by later inputs, so each run overwrites the
// files of the one before.
const testsupport::ScratchFolder& Folder() {
    static const testsupport::ScratchFolder folder("fuzz-wave-reader");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input = Folder().File("input.wav");
    WriteInput(input, bytes, size);

    wavfile::WaveFormat format = wavfile::BuildWaveFormat(16, 22050, 1);
    const auto read = wavfile::ReadWaveFile(input, format);
    if (read.error != wavfile::ReadError::None) {
        // A failed read must hand out no samples at all, not the part read before the error.
        // Rejected input is a normal result and ends the run here.
        Require(read.samples.empty());
        return 0;
    }
    // Success promises at least one sample, so a file without any has to come back as an error.
    Require(!read.samples.empty());

    const std::string output = Folder().File("output.wav");
    Require(wavfile::WriteWaveFile(output, format, read.samples.data(),
                                   static_cast<std::uint32_t>(read.samples.size())) ==
            wavfile::WriteError::None);
    // Starts apart from `format`, so equality below has to come from what the second read found in
    // the written file.
    wavfile::WaveFormat again;
    const auto back = wavfile::ReadWaveFile(output, again);
    Require(back.error == wavfile::ReadError::None && back.samples == read.samples &&
            again == format);
    return 0;
}
