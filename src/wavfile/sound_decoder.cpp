#include "wavfile/sound_decoder.h"

#include <sndfile.h>

#include <array>
#include <cstring>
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

// An ID3v2 tag: "ID3", version, flags, then its size in four 7-bit bytes,
// and ten more bytes of footer when the flags say so.
std::uint64_t Id3TagSize(const std::array<std::uint8_t, 10>& start) {
    if (start[0] != 'I' || start[1] != 'D' || start[2] != '3') {
        return 0;
    }
    std::uint64_t size = 10;
    for (std::size_t i = 6; i < 10; ++i) {
        size += static_cast<std::uint64_t>(start[i] & 0x7F) << (7 * (9 - i));
    }
    return (start[5] & 0x10) != 0 ? size + 10 : size;
}

bool IsMpegFrameSync(const std::uint8_t* bytes) {
    return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// The codec of an Ogg stream, from the identification header that fills its
// first page: the page's 27 bytes, its segment table, then the packet.
std::unique_ptr<FrameSource> OggDecoderByLook(const RegularFile& file) {
    constexpr std::size_t kSegmentCountAt = 26;
    constexpr std::size_t kPageHeaderSize = 27;
    std::array<std::uint8_t, 1> segments{};
    std::array<std::uint8_t, 8> packet{};
    if (file.Read(kSegmentCountAt, segments.data(), 1) != 1 ||
        file.Read(kPageHeaderSize + segments[0], packet.data(), packet.size()) != packet.size()) {
        return nullptr;
    }
    if (std::memcmp(packet.data(), "\x01vorbis", 7) == 0) {
        return OpenVorbisSource(file);
    }
    if (std::memcmp(packet.data(), "OpusHead", 8) == 0) {
        return OpenOpusSource(file);
    }
    return nullptr;
}

// A file that begins as an Ogg stream or an MPEG frame (behind an ID3 tag,
// perhaps) goes straight to its own decoder: libsndfile's MPEG reader would
// also scan, and warn on the terminal about, a stream it is not going to read.
std::unique_ptr<FrameSource> StreamDecoderByLook(const RegularFile& file) {
    std::array<std::uint8_t, 10> start{};
    if (file.Read(0, start.data(), start.size()) != start.size()) {
        return nullptr;
    }
    if (std::memcmp(start.data(), "OggS", 4) == 0) {
        return OggDecoderByLook(file);
    }
    std::array<std::uint8_t, 2> afterTag{};
    const std::uint64_t tag = Id3TagSize(start);
    const bool mpeg =
        tag == 0 ? IsMpegFrameSync(start.data())
                 : file.Read(tag, afterTag.data(), 2) == 2 && IsMpegFrameSync(afterTag.data());
    return mpeg ? OpenMpegSource(file) : nullptr;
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
    std::unique_ptr<FrameSource> stream = StreamDecoderByLook(file);
    std::unique_ptr<SndfileSource> identified;
    if (!stream) {
        identified = SndfileSource::Open(file);
        if (!identified) {
            return result;
        }
        stream = StreamDecoderFor(*identified, file);
    }
    FrameSource& source = stream ? *stream : *identified;
    const std::uint16_t keptChannels = source.Channels() >= kKeptChannels ? kKeptChannels : 1;
    const std::size_t frameBytes = keptChannels * kBytesPerSample;
    // A decoder that does not know its length finds out as it goes, and
    // stops at the room instead.
    const std::int64_t known = source.KnownFrames();
    if (known >= 0 && static_cast<std::uint64_t>(known) > room / frameBytes) {
        result.outcome = DecodeOutcome::TooLarge;
        return result;
    }

    const std::size_t start = into.size();
    try {
        if (known >= 0) {
            into.reserve(start + static_cast<std::size_t>(known) * frameBytes);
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
