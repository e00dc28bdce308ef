#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace audio {

// Recorded sound on its way from the thread that receives it to the thread
// that hands it out in blocks: one writer and one reader, each at its own
// pace. It holds up to its capacity; what would not fit is refused and
// counted, never written over what is still waiting.
class SoundRing {
  public:
    explicit SoundRing(std::size_t capacity);

    // Appends as much of `bytes` as fits; returns how many did not fit.
    std::size_t Write(std::span<const std::uint8_t> bytes);
    // Moves up to `out.size()` of the oldest bytes into `out`; returns how many.
    std::size_t Read(std::span<std::uint8_t> out);
    std::size_t Size() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

}  // namespace audio
