/*
 * Gives the first reason a sound cannot be analysed, or nothing when every check passes. The
 * format is checked before the length, because counting sample frames divides by their size, which
 * must not be 0.
 */
#include "main/analysis_refusal.h"

namespace workspace {

std::optional<std::string> AnalysisRefusal(const SoundSnapshot& sound, std::int32_t frameSize) {
    const wavfile::WaveFormat& format = sound.format;
    if (format.nSamplesPerSec == 0) {
        return "cannot analyse a sound with a sample rate of 0 Hz";
    }
    if (format.nBlockAlign == 0) {
        return "cannot analyse a sound whose sample frames have a size of 0 bytes";
    }
    if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) {
        return "cannot analyse " + std::to_string(format.wBitsPerSample) +
               "-bit samples: only 8-bit and 16-bit sounds are analysed";
    }
    if (format.nChannels != 1 && format.nChannels != 2) {
        return "cannot analyse a sound with " + std::to_string(format.nChannels) +
               " channels: only mono and stereo sounds are analysed";
    }
    if (format.nAvgBytesPerSec == 0) {
        return "cannot analyse a sound with a byte rate of 0: the pitch detection is off for it";
    }
    // The division drops an incomplete sample frame at the end: 1002 bytes in frames of 4 count as
    // 250. A sound of exactly one analysis frame is accepted.
    const std::int64_t sampleFrames = sound.dataLen / format.nBlockAlign;
    if (sampleFrames < frameSize) {
        return "the sound holds " + std::to_string(sampleFrames) +
               " sample frames, fewer than one analysis frame of " + std::to_string(frameSize);
    }
    return std::nullopt;
}

}  // namespace workspace
