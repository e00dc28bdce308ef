#include "wavfile/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "wavfile/little_endian.h"
#include "wavfile/pcm_conversion.h"

namespace wavfile {
namespace {

constexpr std::uint16_t kKeptChannels = 2;
constexpr std::size_t kBytesPerSample = 2;
// Samples (of all channels) decoded per call: the scratch buffer stays small
// however many channels a file has. A cut FLAC file loses the whole call in
// which its decoder meets the cut, so calls are kept short.
constexpr std::size_t kChunkSamples = 4096;

// libsndfile reads through the already opened file, so that what was checked
// to be a regular file is what gets decoded.
struct VirtualFile {
    const RegularFile& file;
    sf_count_t position = 0;
};

VirtualFile& From(void* user) {
    return *static_cast<VirtualFile*>(user);
}

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(From(user).file.Size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    VirtualFile& virtualFile = From(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = virtualFile.position;
    } else if (whence == SEEK_END) {
        base = Length(user);
    }
    if (offset < -base || (offset > 0 && base > SF_COUNT_MAX - offset)) {
        return -1;
    }
    virtualFile.position = base + offset;
    return virtualFile.position;
}

sf_count_t Read(void* into, sf_count_t count, void* user) {
    VirtualFile& virtualFile = From(user);
    if (count <= 0) {
        return 0;
    }
    const std::size_t got =
        virtualFile.file.Read(static_cast<std::uint64_t>(virtualFile.position),
                              static_cast<std::uint8_t*>(into), static_cast<std::size_t>(count));
    virtualFile.position += static_cast<sf_count_t>(got);
    return static_cast<sf_count_t>(got);
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return From(user).position;
}

struct SoundFileCloser {
    void operator()(SNDFILE* sound) const { sf_close(sound); }
};
using SoundFile = std::unique_ptr<SNDFILE, SoundFileCloser>;

bool IsFloatCoded(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_VORBIS:
        case SF_FORMAT_OPUS:
        case SF_FORMAT_MPEG_LAYER_I:
        case SF_FORMAT_MPEG_LAYER_II:
        case SF_FORMAT_MPEG_LAYER_III:
            return true;
        default:
            return false;
    }
}

// Decodes sample frames as 16-bit values, all channels interleaved.
class FrameSource {
  public:
    FrameSource(SNDFILE* sound, const SF_INFO& info)
        : sound_(sound),
          floatCoded_(IsFloatCoded(info.format)),
          channels_(static_cast<std::size_t>(info.channels)),
          chunkFrames_(std::max<std::size_t>(1, kChunkSamples / channels_)),
          shorts_(chunkFrames_ * channels_),
          floats_(floatCoded_ ? chunkFrames_ * channels_ : 0) {}

    // The next chunk of frames; empty at the end of what decodes.
    std::span<const std::int16_t> Next() {
        const auto frames = static_cast<sf_count_t>(chunkFrames_);
        sf_count_t got = 0;
        if (floatCoded_) {
            got = std::max<sf_count_t>(0, sf_readf_float(sound_, floats_.data(), frames));
            const auto samples = static_cast<std::size_t>(got) * channels_;
            std::transform(floats_.begin(), floats_.begin() + static_cast<std::ptrdiff_t>(samples),
                           shorts_.begin(), FloatToPcm16);
        } else {
            got = std::max<sf_count_t>(0, sf_readf_short(sound_, shorts_.data(), frames));
        }
        return {shorts_.data(), static_cast<std::size_t>(got) * channels_};
    }

  private:
    SNDFILE* sound_;
    bool floatCoded_;
    std::size_t channels_;
    std::size_t chunkFrames_;
    std::vector<std::int16_t> shorts_;
    std::vector<float> floats_;
};

WaveFormat Pcm16Format(std::uint16_t channels, std::uint32_t rate) {
    WaveFormat format;
    format.wFormatTag = kPcmFormatTag;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.nBlockAlign = static_cast<std::uint16_t>(kBytesPerSample * channels);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    format.wBitsPerSample = 16;
    return format;
}

// Appends the kept channels of every frame behind the end of `into`; false
// when that would pass `limit` bytes.
bool AppendFrames(FrameSource& source, std::size_t channels, std::size_t keptChannels,
                  std::vector<std::uint8_t>& into, std::size_t limit) {
    const std::size_t frameBytes = keptChannels * kBytesPerSample;
    for (auto samples = source.Next(); !samples.empty(); samples = source.Next()) {
        const std::size_t frames = samples.size() / channels;
        if (frames * frameBytes > limit - into.size()) {
            return false;
        }
        std::size_t at = into.size();
        into.resize(at + frames * frameBytes);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            for (std::size_t channel = 0; channel < keptChannels; ++channel) {
                StoreLe16(&into[at],
                          static_cast<std::uint16_t>(samples[frame * channels + channel]));
                at += kBytesPerSample;
            }
        }
    }
    return true;
}

}  // namespace

DecodedSound DecodeSound(const RegularFile& file, std::vector<std::uint8_t>& into,
                         std::size_t room) {
    VirtualFile virtualFile{file};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    const SoundFile sound(sf_open_virtual(&io, SFM_READ, &info, &virtualFile));
    DecodedSound result;
    if (!sound || info.channels < 1 || info.samplerate < 1) {
        return result;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    const std::uint16_t keptChannels = info.channels >= kKeptChannels ? kKeptChannels : 1;
    const std::size_t frameBytes = keptChannels * kBytesPerSample;
    // Some streams (an MP3 without a length header) do not say how long they
    // are: those grow as they decode and stop at the limit instead.
    const bool lengthKnown = info.frames >= 0 && info.frames < SF_COUNT_MAX;
    if (lengthKnown && static_cast<std::uint64_t>(info.frames) > room / frameBytes) {
        result.outcome = DecodeOutcome::TooLarge;
        return result;
    }

    const std::size_t start = into.size();
    try {
        if (lengthKnown) {
            into.reserve(start + static_cast<std::size_t>(info.frames) * frameBytes);
        }
        FrameSource source(sound.get(), info);
        if (!AppendFrames(source, channels, keptChannels, into, start + room)) {
            result.outcome = DecodeOutcome::TooLarge;
        } else if (into.size() == start) {
            result.outcome = DecodeOutcome::NoSamples;
        } else {
            result.outcome = DecodeOutcome::Decoded;
            result.format = Pcm16Format(keptChannels, static_cast<std::uint32_t>(info.samplerate));
        }
    } catch (...) {
        into.resize(start);
        throw;
    }
    if (result.outcome != DecodeOutcome::Decoded) {
        into.resize(start);
    }
    return result;
}

}  // namespace wavfile
