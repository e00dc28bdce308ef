#include "wavfile/wave_writer.h"

#include <cstdint>

#include "wavfile/replacing_file.h"
#include "wavfile/riff_writer.h"

namespace wavfile {
namespace {

// "RIFF" and its size, "WAVE", the fmt chunk and the data chunk's header.
constexpr std::uint64_t kHeaderBytes = 12 + 8 + kWaveFormatSize + 8;

}  // namespace

std::string WriteWaveFile(const std::string& path, const WaveFormat& format,
                          const std::uint8_t* data, std::uint32_t length) {
    ReplacingFile file;
    if (!file.open(path)) {
        return "No File";
    }
    if (!file.reserve(kHeaderBytes + std::uint64_t{length} + length % 2)) {
        return "No Write";
    }
    RiffWriter writer(file.fd());
    const auto form = writer.createForm(kWaveType);
    if (!form) {
        return "No Wave";
    }
    const auto fmt = writer.createChunk(kFmtId, kWaveFormatSize);
    if (!fmt) {
        return "No fmt";
    }
    const WaveFormatBytes record = EncodeWaveFormat(format);
    if (!writer.write(record.data(), record.size())) {
        return "No fmtSize";
    }
    if (!writer.ascend(*fmt)) {
        return "No asend";
    }
    const auto samples = writer.createChunk(kDataId, length);
    if (!samples) {
        return "No data";
    }
    if (!writer.write(data, length)) {
        return "No Write";
    }
    if (!writer.ascend(*samples)) {
        return "No assend1";
    }
    if (!writer.ascend(*form)) {
        return "No assend2";
    }
    // The data has been written but is not yet safely in place; a failure here
    // is still a failure to write it.
    if (!file.commit()) {
        return "No Write";
    }
    return "";
}

}  // namespace wavfile
