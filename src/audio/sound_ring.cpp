/*
 * Keeps the waiting bytes as a start index and a length over a fixed vector, so both writing and
 * reading may wrap past its end. Every operation after construction holds the mutex for its whole
 * length.
 */
#include "audio/sound_ring.h"

#include <algorithm>

namespace audio {

SoundRing::SoundRing(std::size_t capacity) : bytes_(capacity) {}

std::size_t SoundRing::Write(std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    const std::size_t count = std::min(bytes.size(), bytes_.size() - size_);
    for (std::size_t done = 0; done < count;) {
        // With capacity 8, start_ 6 and size_ 1, writing 3 bytes puts one at index 7 and, on the
        // second pass, two at index 0. A capacity of 0 makes count 0, so this modulo is not
        // reached.
        const std::size_t at = (start_ + size_) % bytes_.size();
        const std::size_t piece = std::min(count - done, bytes_.size() - at);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), piece,
                    bytes_.begin() + static_cast<std::ptrdiff_t>(at));
        done += piece;
        size_ += piece;
    }
    return bytes.size() - count;
}

std::size_t SoundRing::Read(std::span<std::uint8_t> out) {
    const std::lock_guard lock(mutex_);
    const std::size_t count = std::min(out.size(), size_);
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min(count - done, bytes_.size() - start_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start_), piece,
                    out.begin() + static_cast<std::ptrdiff_t>(done));
        done += piece;
        start_ = (start_ + piece) % bytes_.size();
        size_ -= piece;
    }
    return count;
}

std::size_t SoundRing::Size() const {
    const std::lock_guard lock(mutex_);
    return size_;
}

void SoundRing::Clear() {
    const std::lock_guard lock(mutex_);
    start_ = 0;
    size_ = 0;
}

}  // namespace audio
