#include "audio/qt/block_reader.h"

#include <algorithm>
#include <cstring>

namespace audio {

BlockReader::BlockReader(const std::uint8_t* data, std::uint32_t length, QObject* parent)
    : QIODevice(parent), data_(data), length_(length) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 BlockReader::readData(char* out, qint64 maxLength) {
    // 0 at the end, not -1: the sink takes 0 as "finished" and drains the stream.
    const qint64 count = std::clamp<qint64>(length_ - pos(), 0, maxLength);
    if (count > 0) {
        std::memcpy(out, data_ + pos(), static_cast<std::size_t>(count));
    }
    return count;
}

}  // namespace audio
