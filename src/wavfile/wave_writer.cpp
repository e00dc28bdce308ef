#include "wavfile/wave_writer.h"

#include "wavfile/replacing_file.h"
#include "wavfile/riff_writer.h"

namespace wavfile {

std::string WriteWaveFile(const std::string& path, const WaveFormat& format,
                          const std::uint8_t* data, std::uint32_t length) {
    ReplacingFile file;
    if (!file.open(path)) {
        return "No File";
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
