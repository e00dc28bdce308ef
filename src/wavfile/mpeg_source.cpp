/*
 * Decodes MPEG audio to float with libmpg123 and hands it on as 16-bit chunks. OpenMpegSource sets
 * the accepted formats, attaches the file through the Read and Seek callbacks, checks the first
 * format and scans for the length. MpegSource then owns the handle and the cursor, and its Next
 * pulls chunks until the decoder stops or the format changes. The flags, formats and callbacks
 * have to be set before the handle is opened.
 */
#include "wavfile/mpeg_source.h"

#include <mpg123.h>

#include <cerrno>
#include <mutex>

#include "wavfile/file_cursor.h"

namespace wavfile {
namespace {

constexpr std::size_t kChunkSamples = 4096;

// libmpg123 passes back the pointer given to mpg123_open_handle, which is the FileCursor. A count
// of 0 tells it that the file has ended.
mpg123_ssize_t Read(void* user, void* into, size_t count) {
    return static_cast<mpg123_ssize_t>(static_cast<FileCursor*>(user)->Read(into, count));
}

// Follows lseek, as libmpg123 expects: the new absolute offset, or -1 with the position unchanged.
off_t Seek(void* user, off_t offset, int whence) {
    auto& cursor = *static_cast<FileCursor*>(user);
    if (!cursor.Seek(offset, whence)) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<off_t>(cursor.Position());
}

struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

class MpegSource final : public FrameSource {
  public:
    MpegSource(std::unique_ptr<FileCursor> cursor, Handle handle, long rate, int channels,
               std::int64_t frames)
        : cursor_(std::move(cursor)),
          handle_(std::move(handle)),
          frames_(frames),
          rate_(static_cast<std::uint32_t>(rate)),
          channels_(static_cast<std::size_t>(channels)),
          floats_(kChunkSamples / channels_ * channels_) {}

    std::size_t Channels() const override { return channels_; }
    std::uint32_t Rate() const override { return rate_; }
    std::int64_t KnownFrames() const override { return frames_; }
    bool LostPart() const override { return lostPart_; }

    std::span<const std::int16_t> Next() override {
        // A read can succeed without giving any samples, for instance when it only reports a
        // format, so the loop goes on until there is sound or an end.
        while (!ended_) {
            std::size_t bytes = 0;
            const int status =
                mpg123_read(handle_.get(), floats_.data(), floats_.size() * sizeof(float), &bytes);
            if (status == MPG123_NEW_FORMAT && !SameFormat()) {
                // Streams of other rates or channels joined on: what follows
                // cannot become part of this sound.
                lostPart_ = true;
                ended_ = true;
            } else if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
                // MPG123_DONE is the regular end; any other status here means that decoding broke
                // off early.
                lostPart_ = status != MPG123_DONE;
                ended_ = true;
            }
            // Samples that arrive together with an ending status are still handed out, and the
            // call after that returns the empty span. The count is cut to whole frames.
            const std::size_t samples = bytes / sizeof(float) / channels_ * channels_;
            if (samples > 0) {
                return toPcm16_.Convert(std::span<const float>(floats_.data(), samples));
            }
        }
        return {};
    }

  private:
    // The encoding is fetched but not compared, since OpenMpegSource allows 32-bit float alone.
    bool SameFormat() {
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        return mpg123_getformat(handle_.get(), &rate, &channels, &encoding) == MPG123_OK &&
               static_cast<std::uint32_t>(rate) == rate_ &&
               static_cast<std::size_t>(channels) == channels_;
    }

    // Declared before handle_, and so destroyed after it: the handle refers to the cursor until it
    // is closed.
    std::unique_ptr<FileCursor> cursor_;
    Handle handle_;
    // Negative when the scan failed, which KnownFrames hands on as a length not known.
    std::int64_t frames_;
    std::uint32_t rate_;
    // Has to stay ahead of floats_, whose size is computed from it and rounded down to whole
    // frames.
    std::size_t channels_;
    std::vector<float> floats_;
    FloatToPcm16 toPcm16_;
    bool ended_ = false;
    bool lostPart_ = false;
};

}  // namespace

std::unique_ptr<FrameSource> OpenMpegSource(const RegularFile& file) {
    // Needed once by libmpg123 releases older than 1.27, and not thread safe there.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    Handle handle(mpg123_new(nullptr, nullptr));
    // The handle keeps the bare address of the cursor. On the heap the cursor stays in place when
    // its unique_ptr is moved into the source.
    auto cursor = std::make_unique<FileCursor>(file);
    // Clearing the accepted formats first means that the loop below decides the whole set.
    if (!handle ||
        mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0) !=
            MPG123_OK ||
        mpg123_format_none(handle.get()) != MPG123_OK) {
        return nullptr;
    }
    // Every rate the decoder has, at its own rate: nothing is resampled.
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // mpg123_getformat reads ahead to the first frame, so a file without MPEG audio is turned down
    // here rather than at the first Next.
    if (mpg123_replace_reader_handle(handle.get(), Read, Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), cursor.get()) != MPG123_OK ||
        mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate < 1 ||
        channels < 1 || encoding != MPG123_ENC_FLOAT_32) {
        return nullptr;
    }
    // A scan of every frame in the file gives the true length, headers or
    // none, so that a sound too large for its room is refused before decoding.
    const off_t frames = mpg123_scan(handle.get()) == MPG123_OK ? mpg123_length(handle.get()) : -1;
    return std::make_unique<MpegSource>(std::move(cursor), std::move(handle), rate, channels,
                                        frames);
}

}  // namespace wavfile
