#include "wavfile/sound_decoder.h"

#include <sndfile.h>

#include <memory>

#include "wavfile/little_endian.h"
#include "wavfile/mpeg_source.h"
#include "wavfile/opus_source.h"
#include "wavfile/sndfile_source.h"
#include "wavfile/vorbis_source.h"

namespace wavfile {
namespace {

constexpr std::uint16_t kKeptChannels = 2;
constexpr std::size_t kBytesPerSample = 2;

// libsndfile stops every read at the length a file claims, which for these
// formats comes from headers or the last page that can be wrong: a stream
// dump without a length header, MP3 files joined end to end, an Ogg file
// whose last page gives too early a position. Their own libraries decode to
// the end of the stream.
std::unique_ptr<FrameSource> StreamDecoderFor(const SndfileSource& identified,
                                              const RegularFile& file) {
    const int container = identified.Format() & SF_FORMAT_TYPEMASK;
    const int coding = identified.Format() & SF_FORMAT_SUBMASK;
    if (container == SF_FORMAT_MPEG) {
        return OpenMpegSource(file);
    }
    if (container == SF_FORMAT_OGG && coding == SF_FORMAT_VORBIS) {
        return OpenVorbisSource(file);
    }
    if (container == SF_FORMAT_OGG && coding == SF_FORMAT_OPUS) {
        return OpenOpusSource(file);
    }
    return nullptr;
}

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
bool AppendFrames(FrameSource& source, std::size_t keptChannels, std::vector<std::uint8_t>& into,
                  std::size_t limit) {
    const std::size_t channels = source.Channels();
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
    DecodedSound result;
    const std::unique_ptr<SndfileSource> identified = SndfileSource::Open(file);
    if (!identified) {
        return result;
    }
    std::unique_ptr<FrameSource> stream = StreamDecoderFor(*identified, file);
    FrameSource& source = stream ? *stream : *identified;
    const std::uint16_t keptChannels = source.Channels() >= kKeptChannels ? kKeptChannels : 1;
    const std::size_t frameBytes = keptChannels * kBytesPerSample;
    // Only libsndfile's own count is what it decodes; a stream decoder finds
    // out as it goes, and stops at the room instead.
    const std::int64_t claimed = stream ? -1 : identified->ClaimedFrames();
    if (claimed >= 0 && static_cast<std::uint64_t>(claimed) > room / frameBytes) {
        result.outcome = DecodeOutcome::TooLarge;
        return result;
    }

    const std::size_t start = into.size();
    try {
        if (claimed >= 0) {
            into.reserve(start + static_cast<std::size_t>(claimed) * frameBytes);
        }
        if (!AppendFrames(source, keptChannels, into, start + room)) {
            result.outcome = DecodeOutcome::TooLarge;
        } else if (into.size() == start) {
            result.outcome = DecodeOutcome::NoSamples;
        } else {
            result.outcome = DecodeOutcome::Decoded;
            result.format = Pcm16Format(keptChannels, source.Rate());
            result.lostPart = source.LostPart();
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
