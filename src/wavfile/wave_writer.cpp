#include "wavfile/wave_writer.h"

#include <cstdint>

#include "wavfile/replacing_file.h"
#include "wavfile/riff_writer.h"

namespace wavfile {
namespace {

// "RIFF" and its size, "WAVE", the fmt chunk and the data chunk's header.
constexpr std::uint64_t kHeaderBytes = 12 + 8 + kWaveFormatSize + 8;

}  // namespace

WriteError WriteWaveFile(const std::string& path, const WaveFormat& format,
                         const std::uint8_t* data, std::uint32_t length) {
    ReplacingFile file;
    if (!file.open(path)) {
        return WriteError::NotOpened;
    }
    if (!file.reserve(kHeaderBytes + std::uint64_t{length} + length % 2)) {
        return WriteError::NotWritten;
    }
    RiffWriter writer(file.fd());
    const auto form = writer.createForm(kWaveType);
    if (!form) {
        return WriteError::FormNotStarted;
    }
    const auto fmt = writer.createChunk(kFmtId, kWaveFormatSize);
    if (!fmt) {
        return WriteError::FmtNotStarted;
    }
    const WaveFormatBytes record = EncodeWaveFormat(format);
    if (!writer.write(record.data(), record.size())) {
        return WriteError::FmtNotWritten;
    }
    if (!writer.ascend(*fmt)) {
        return WriteError::FmtNotEnded;
    }
    const auto samples = writer.createChunk(kDataId, length);
    if (!samples) {
        return WriteError::DataNotStarted;
    }
    if (!writer.write(data, length)) {
        return WriteError::NotWritten;
    }
    if (!writer.ascend(*samples)) {
        return WriteError::DataNotEnded;
    }
    if (!writer.ascend(*form)) {
        return WriteError::FormNotEnded;
    }
    // The data has been written but is not yet safely in place; a failure here
    // is still a failure to write it.
    if (!file.commit()) {
        return WriteError::NotWritten;
    }
    return WriteError::None;
}

}  // namespace wavfile
