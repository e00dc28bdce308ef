/*
 * Decodes Ogg Vorbis through libvorbisfile, which reads the file by callbacks onto a FileCursor.
 * OpenVorbisSource builds a VorbisSource and returns it only when its Open succeeds, which also
 * fixes the channel count and rate for the whole sound. Next asks for floats, interleaves them and
 * converts them to 16 bits; an empty span marks the end. Along the way lostPart_ records gaps and
 * early stops, so it is final once Next has returned empty.
 */
#include "wavfile/vorbis_source.h"

#include <vorbis/vorbisfile.h>

#include <limits>

#include "wavfile/file_cursor.h"

namespace wavfile {
namespace {

constexpr int kChunkFrames = 2048;

std::size_t Read(void* into, std::size_t size, std::size_t count, void* user) {
    if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size) {
        return 0;
    }
    // Counts whole items as fread does, not bytes: 10 bytes read with size 4 give 2.
    return static_cast<FileCursor*>(user)->Read(into, size * count) / size;
}

int Seek(void* user, ogg_int64_t offset, int whence) {
    return static_cast<FileCursor*>(user)->Seek(offset, whence) ? 0 : -1;
}

long Tell(void* user) {
    return static_cast<long>(static_cast<FileCursor*>(user)->Position());
}

class VorbisSource final : public FrameSource {
  public:
    explicit VorbisSource(const RegularFile& file) : cursor_(file) {}
    ~VorbisSource() override {
        // Also after a failed open, which can leave part of the state allocated;
        // clearing a cleared state does nothing.
        ov_clear(&vorbis_);
    }
    // vorbis_ keeps a pointer to cursor_, which in a copy would still point into the original.
    VorbisSource(const VorbisSource&) = delete;
    VorbisSource& operator=(const VorbisSource&) = delete;

    bool Open() {
        // No close callback: cursor_ is a member and goes with the object.
        const ov_callbacks calls{Read, Seek, nullptr, Tell};
        const bool opened = ov_open_callbacks(&cursor_, &vorbis_, nullptr, 0, calls) == 0;
        const vorbis_info* info = opened ? ov_info(&vorbis_, -1) : nullptr;
        if (info == nullptr || info->channels < 1 || info->rate < 1) {
            return false;
        }
        channels_ = static_cast<std::size_t>(info->channels);
        rate_ = static_cast<std::uint32_t>(info->rate);
        return true;
    }

    std::size_t Channels() const override { return channels_; }
    std::uint32_t Rate() const override { return rate_; }
    // The last page's position is no upper bound: it may be too early.
    std::int64_t KnownFrames() const override { return -1; }
    bool LostPart() const override { return lostPart_; }

    std::span<const std::int16_t> Next() override {
        while (!ended_) {
            float** channels = nullptr;
            int link = 0;
            // May return fewer frames than asked for; link receives the index of the chained
            // stream they come from.
            const long frames = ov_read_float(&vorbis_, &channels, kChunkFrames, &link);
            if (frames == OV_HOLE) {
                // Pages missing or damaged: decoding goes on behind them.
                lostPart_ = true;
                // Returning an empty span here would tell the caller that the sound has ended.
                continue;
            }
            const vorbis_info* info = frames > 0 ? ov_info(&vorbis_, link) : nullptr;
            if (frames > 0 &&
                (info == nullptr || static_cast<std::size_t>(info->channels) != channels_ ||
                 static_cast<std::uint32_t>(info->rate) != rate_)) {
                // A chained stream of another rate or channel count.
                lostPart_ = true;
                ended_ = true;
            } else if (frames <= 0) {
                // Zero is the regular end; a negative code other than OV_HOLE ends the sound and
                // counts as a loss.
                lostPart_ = lostPart_ || frames < 0;
                ended_ = true;
            } else {
                return Interleave(channels, static_cast<std::size_t>(frames));
            }
        }
        return {};
    }

  private:
    std::span<const std::int16_t> Interleave(float** channels, std::size_t frames) {
        interleaved_.resize(frames * channels_);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            for (std::size_t channel = 0; channel < channels_; ++channel) {
                // libvorbisfile gives one array per channel: with two channels, frame 3 of channel
                // 1 goes to index 3 * 2 + 1 = 7.
                interleaved_[frame * channels_ + channel] = channels[channel][frame];
            }
        }
        return toPcm16_.Convert(interleaved_);
    }

    FileCursor cursor_;
    OggVorbis_File vorbis_{};
    std::size_t channels_ = 0;
    std::uint32_t rate_ = 0;
    std::vector<float> interleaved_;
    FloatToPcm16 toPcm16_;
    bool ended_ = false;
    bool lostPart_ = false;
};

}  // namespace

std::unique_ptr<FrameSource> OpenVorbisSource(const RegularFile& file) {
    auto source = std::make_unique<VorbisSource>(file);
    if (!source->Open()) {
        return nullptr;
    }
    return source;
}

}  // namespace wavfile
