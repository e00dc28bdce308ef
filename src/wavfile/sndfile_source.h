#pragma once

#include <memory>

#include "wavfile/frame_source.h"
#include "wavfile/regular_file.h"

struct sf_private_tag;

namespace wavfile {

// What libsndfile finds a file to be, and its frames as libsndfile decodes
// them: never more than the length the file claims.
class SndfileSource final : public FrameSource {
  public:
    // Nothing when libsndfile knows no sound in the file.
    static std::unique_ptr<SndfileSource> Open(const RegularFile& file);
    ~SndfileSource() override;

    std::size_t Channels() const override { return channels_; }
    std::uint32_t Rate() const override { return rate_; }
    // The frames the file claims to hold: libsndfile decodes no more.
    std::int64_t KnownFrames() const override { return claimedFrames_; }
    std::span<const std::int16_t> Next() override;
    bool LostPart() const override;

    // libsndfile's SF_FORMAT_ value: the container and the coding.
    int Format() const { return format_; }

  private:
    struct Io;
    SndfileSource(std::unique_ptr<Io> io, sf_private_tag* sound, int format, int channels, int rate,
                  std::int64_t frames);

    std::unique_ptr<Io> io_;
    sf_private_tag* sound_;
    int format_;
    std::size_t channels_;
    std::uint32_t rate_;
    std::int64_t claimedFrames_;
    std::int64_t framesRead_ = 0;
    bool floatCoded_;
    std::vector<std::int16_t> shorts_;
    std::vector<float> floats_;
    FloatToPcm16 toPcm16_;
};

}  // namespace wavfile
