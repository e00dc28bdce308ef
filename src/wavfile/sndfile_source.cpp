/*
 * Decodes sound files through libsndfile, which reads them by way of callbacks onto a FileCursor.
 * Open identifies the file and rejects a channel count or rate below 1; Next then hands out
 * interleaved 16-bit chunks until an empty span marks the end. Float codings are read as floats
 * and converted, the others are read as shorts directly. Next counts the frames it delivers, so
 * LostPart means something only once Next has reached the end.
 */
#include "wavfile/sndfile_source.h"

#include <sndfile.h>

#include <algorithm>

#include "wavfile/file_cursor.h"

namespace wavfile {
namespace {

// Samples (of all channels) decoded per call: the scratch buffer stays small
// however many channels a file has. A cut FLAC file loses the whole call in
// which its decoder meets the cut, so calls are kept short.
constexpr std::size_t kChunkSamples = 4096;

// Reading these as shorts would leave scaling and clipping to libsndfile instead of toPcm16_.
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

}  // namespace

// The state behind libsndfile's user pointer. It lives on the heap, so its address stays the same
// when ownership moves from Open to the SndfileSource.
struct SndfileSource::Io {
    explicit Io(const RegularFile& file) : cursor(file) {}

    static FileCursor& From(void* user) { return static_cast<Io*>(user)->cursor; }

    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(From(user).Size()); }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        return From(user).Seek(offset, whence) ? From(user).Position() : -1;
    }

    static sf_count_t Read(void* into, sf_count_t count, void* user) {
        return count <= 0 ? 0
                          : static_cast<sf_count_t>(
                                From(user).Read(into, static_cast<std::size_t>(count)));
    }

    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

    static sf_count_t Tell(void* user) { return From(user).Position(); }

    FileCursor cursor;
};

std::unique_ptr<SndfileSource> SndfileSource::Open(const RegularFile& file) {
    auto io = std::make_unique<Io>(file);
    SF_VIRTUAL_IO calls{Io::Length, Io::Seek, Io::Read, Io::Write, Io::Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&calls, SFM_READ, &info, io.get());
    if (sound == nullptr) {
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(sound);
        return nullptr;
    }
    // Some streams (an MP3 without a length header) do not say how long they are.
    const bool lengthKnown = info.frames >= 0 && info.frames < SF_COUNT_MAX;
    return std::unique_ptr<SndfileSource>(
        new SndfileSource(std::move(io), sound, info.format, info.channels, info.samplerate,
                          lengthKnown ? static_cast<std::int64_t>(info.frames) : -1));
}

SndfileSource::SndfileSource(std::unique_ptr<Io> io, SNDFILE* sound, int format, int channels,
                             int rate, std::int64_t frames)
    : io_(std::move(io)),
      sound_(sound),
      format_(format),
      channels_(static_cast<std::size_t>(channels)),
      rate_(static_cast<std::uint32_t>(rate)),
      claimedFrames_(frames),
      floatCoded_(IsFloatCoded(format)) {
    // Whole frames only: six channels give 4096 / 6 = 682 frames, 4092 samples. Beyond 4096
    // channels the division gives 0, and max keeps one frame.
    const std::size_t chunkFrames = std::max<std::size_t>(1, kChunkSamples / channels_);
    if (floatCoded_) {
        floats_.resize(chunkFrames * channels_);
    } else {
        shorts_.resize(chunkFrames * channels_);
    }
}

SndfileSource::~SndfileSource() {
    // Runs while io_ still exists, as members are destroyed after this body; closing may still use
    // the callbacks.
    sf_close(sound_);
}

std::span<const std::int16_t> SndfileSource::Next() {
    if (floatCoded_) {
        const auto frames = static_cast<sf_count_t>(floats_.size() / channels_);
        // A negative result counts as no frames, so it ends the sound instead of becoming a huge
        // size.
        const sf_count_t got =
            std::max<sf_count_t>(0, sf_readf_float(sound_, floats_.data(), frames));
        framesRead_ += got;
        return toPcm16_.Convert(
            std::span<const float>(floats_.data(), static_cast<std::size_t>(got) * channels_));
    }
    const auto frames = static_cast<sf_count_t>(shorts_.size() / channels_);
    const sf_count_t got = std::max<sf_count_t>(0, sf_readf_short(sound_, shorts_.data(), frames));
    framesRead_ += got;
    // The view points into shorts_, which the next call overwrites.
    return {shorts_.data(), static_cast<std::size_t>(got) * channels_};
}

bool SndfileSource::LostPart() const {
    // A claimed length of -1 is unknown and never shows a loss; 1000 frames claimed and 900 read
    // does.
    return claimedFrames_ >= 0 && framesRead_ < claimedFrames_;
}

}  // namespace wavfile
