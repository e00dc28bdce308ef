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
    if (!file.Open(path)) {
        return WriteError::NotOpened;
    }
    if (!file.Reserve(kHeaderBytes + std::uint64_t{length} + length % 2)) {
        return WriteError::NotWritten;
    }
    RiffWriter writer(file.Fd());
    const auto form = writer.CreateForm(kWaveType);
    if (!form) {
        return WriteError::FormNotStarted;
    }
    const auto fmt = writer.CreateChunk(kFmtId, kWaveFormatSize);
    if (!fmt) {
        return WriteError::FmtNotStarted;
    }
    const WaveFormatBytes record = EncodeWaveFormat(format);
    if (!writer.Write(record.data(), record.size())) {
        return WriteError::FmtNotWritten;
    }
    if (!writer.Ascend(*fmt)) {
        return WriteError::FmtNotEnded;
    }
    const auto samples = writer.CreateChunk(kDataId, length);
    if (!samples) {
        return WriteError::DataNotStarted;
    }
    if (!writer.Write(data, length)) {
        return WriteError::NotWritten;
    }
    if (!writer.Ascend(*samples)) {
        return WriteError::DataNotEnded;
    }
    if (!writer.Ascend(*form)) {
        return WriteError::FormNotEnded;
    }
    // The data has been written but is not yet safely in place; a failure here
    // is still a failure to write it.
    if (!file.Commit()) {
        return WriteError::NotWritten;
    }
    return WriteError::None;
}

}  // namespace wavfile
