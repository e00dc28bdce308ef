#pragma once

#include <cstdint>

// The fixed format of every recording and the room it has: the recording
// buffer holds a fixed number of bytes, so a stereo recording keeps half the
// seconds of a mono one before the oldest sound is overwritten.
namespace workspace {

inline constexpr std::int32_t kRecordBits = 16;
inline constexpr std::int32_t kRecordRate = 22050;
inline constexpr std::int32_t kRecordingBufferBytes = kRecordRate * 180;

constexpr std::int32_t LongestRecordingSeconds(std::int32_t channels) {
    return kRecordingBufferBytes / (kRecordRate * kRecordBits / 8 * channels);
}

}  // namespace workspace
