#include "wavfile/wave_walk.h"

#include <algorithm>

namespace wavfile {
namespace {

// Only the fields up to wBitsPerSample come from a file; cbSize and any
// extension behind it are never read.
constexpr std::uint32_t kFmtBytesRead = 16;

}  // namespace

ReadError WalkToData(RiffReader& reader, WaveFormat& format, RiffChunk& data) {
    if (!reader.IsOpen()) {
        return ReadError::NoFile;
    }
    const auto form = reader.FindForm(kWaveType);
    if (!form) {
        return ReadError::NotWave;
    }
    const auto fmt = reader.FindChunk(kFmtId, RiffReader::ContentsStart(*form), *form);
    if (!fmt) {
        return ReadError::NoFmt;
    }
    const std::uint32_t fmtBytes = std::min(kFmtBytesRead, fmt->size);
    WaveFormatBytes record = EncodeWaveFormat(format);
    const bool complete = reader.Read(fmt->dataOffset, record.data(), fmtBytes) == fmtBytes;
    // Whatever part of the chunk did arrive lands in the record, as a direct
    // read into it would leave it.
    format = DecodeWaveFormat(record);
    if (!complete) {
        return ReadError::ShortFmt;
    }
    if (format.wFormatTag != kPcmFormatTag) {
        return ReadError::NotPcm;
    }
    const auto found = reader.FindChunk(kDataId, RiffReader::End(*fmt), *form);
    if (!found) {
        return ReadError::NoData;
    }
    data = *found;
    return ReadError::None;
}

}  // namespace wavfile
