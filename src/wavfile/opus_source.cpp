/*
 * Decodes the Opus sound in an Ogg file, chained streams included, into 16-bit chunks. Open pulls
 * pages until the first header has made a decoder, and Next pulls them until a decoded packet
 * waits in ready_. Both work through NextPage, which feeds file bytes to libogg, picks out the
 * pages of the current stream and gives their packets to TakePacket. There the first packet starts
 * the decoder, the second is passed over and the rest are decoded. The first stream fixes the rate
 * and channel count for the whole source.
 */
#include "wavfile/opus_source.h"

#include <ogg/ogg.h>
#include <opus/opus_multistream.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>

#include "wavfile/file_cursor.h"

namespace wavfile {
namespace {

constexpr std::uint32_t kOpusRate = 48000;
// Has to stay in ascending order, since DecoderRate takes the first entry that is high enough.
constexpr std::array<std::uint32_t, 5> kDecoderRates = {8000, 12000, 16000, 24000, 48000};
// The longest Opus packet: 120 ms.
constexpr std::size_t kLongestPacketFrames = kOpusRate * 120 / 1000;
constexpr std::size_t kReadChunk = 8192;
constexpr std::size_t kIdentityHeaderSize = 19;

// The identification header that starts each Opus stream.
struct OpusHead {
    int channels = 0;
    // Counted at 48 kHz whatever rate the decoder runs at, so it is scaled before use.
    std::uint32_t preSkip = 0;
    std::uint32_t inputRate = 0;
    int gain = 0;  // in 1/256 dB
    int streams = 1;
    int coupled = 0;
    std::array<unsigned char, 255> mapping{};
};

// The length is tested first, so the fixed fields up to byte 18 can be read. Of the version byte
// only the upper four bits must be 0, so later minor versions are accepted.
std::optional<OpusHead> ParseHead(const ogg_packet& packet) {
    const unsigned char* bytes = packet.packet;
    const auto size = static_cast<std::size_t>(packet.bytes);
    if (size < kIdentityHeaderSize || std::memcmp(bytes, "OpusHead", 8) != 0 ||
        (bytes[8] >> 4) != 0 || bytes[9] < 1) {
        return std::nullopt;
    }
    OpusHead head;
    head.channels = bytes[9];
    head.preSkip = static_cast<std::uint32_t>(bytes[10] | bytes[11] << 8);
    // The top byte is widened before its shift, because shifting it by 24 as an int could reach
    // the sign bit.
    head.inputRate = static_cast<std::uint32_t>(bytes[12] | bytes[13] << 8 | bytes[14] << 16) |
                     static_cast<std::uint32_t>(bytes[15]) << 24;
    head.gain = static_cast<std::int16_t>(bytes[16] | bytes[17] << 8);
    const int family = bytes[18];
    if (family == 0) {
        if (head.channels > 2) {
            return std::nullopt;
        }
        // Family 0 has a single stream: mono gives 0 coupled streams and stereo gives 1.
        head.coupled = head.channels - 1;
        head.mapping[0] = 0;
        head.mapping[1] = 1;
        return head;
    }
    // Other families add a stream count, a coupled count and one mapping byte per channel: 6
    // channels need 19 + 2 + 6 = 27 bytes.
    if (size < kIdentityHeaderSize + 2 + static_cast<std::size_t>(head.channels)) {
        return std::nullopt;
    }
    head.streams = bytes[19];
    head.coupled = bytes[20];
    if (head.streams < 1 || head.coupled > head.streams) {
        return std::nullopt;
    }
    std::copy_n(bytes + 21, head.channels, head.mapping.begin());
    return head;
}

// Picks the lowest decoder rate that is not below the input rate: 11025 gives 12000 and 44100
// gives 48000. An input rate of 0 or above 48000 gives 48000.
std::uint32_t DecoderRate(std::uint32_t inputRate) {
    const auto rate = std::find_if(kDecoderRates.begin(), kDecoderRates.end(),
                                   [&](std::uint32_t r) { return inputRate <= r; });
    return inputRate == 0 || rate == kDecoderRates.end() ? kOpusRate : *rate;
}

struct DecoderDeleter {
    void operator()(OpusMSDecoder* decoder) const { opus_multistream_decoder_destroy(decoder); }
};

class OpusSource final : public FrameSource {
  public:
    explicit OpusSource(const RegularFile& file) : cursor_(file) { ogg_sync_init(&sync_); }
    ~OpusSource() override {
        EndStream();
        ogg_sync_clear(&sync_);
    }
    OpusSource(const OpusSource&) = delete;
    OpusSource& operator=(const OpusSource&) = delete;

    // Reads up to the first stream's identification header.
    bool Open() {
        while (!decoder_ && NextPage()) {
        }
        return decoder_ != nullptr;
    }

    std::size_t Channels() const override { return channels_; }
    std::uint32_t Rate() const override { return rate_; }
    // The last page's position is no upper bound: it may be too early.
    std::int64_t KnownFrames() const override { return -1; }
    bool LostPart() const override { return lostPart_; }

    std::span<const std::int16_t> Next() override {
        // Header pages and pages of other streams yield no sound, so one page may not be enough.
        // Chunks still queued when NextPage fails are handed out before the empty span.
        while (ready_.empty() && !ended_) {
            if (!NextPage()) {
                ended_ = true;
            }
        }
        if (ready_.empty()) {
            return {};
        }
        // The chunk may die with this call, since Convert returns a view of its own buffer.
        const std::vector<float> chunk = std::move(ready_.front());
        ready_.pop_front();
        return toPcm16_.Convert(chunk);
    }

  private:
    // Takes the next page of the file in; false at the end of the file or of
    // what this source can decode.
    bool NextPage() {
        ogg_page page;
        while (ogg_sync_pageout(&sync_, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(kReadChunk));
            // A missing buffer is treated like the end of the file.
            const std::size_t got = buffer == nullptr ? 0 : cursor_.Read(buffer, kReadChunk);
            if (got == 0) {
                return false;
            }
            ogg_sync_wrote(&sync_, static_cast<long>(got));
        }
        // A beginning page is taken only when no stream is running or the current one has ended.
        // One that turns up beside a running stream belongs to a parallel stream, and the serial
        // number test below passes it over.
        if (ogg_page_bos(&page) != 0 && (!streaming_ || streamEnded_)) {
            // A stream begins: the first one, or the next of a chain.
            EndStream();
            ogg_stream_init(&stream_, ogg_page_serialno(&page));
            streaming_ = true;
            streamEnded_ = false;
            packetsInStream_ = 0;
            decodedInStream_ = 0;
        }
        if (!streaming_ || ogg_page_serialno(&page) != stream_.serialno) {
            return true;  // a stream of something else beside the sound
        }
        if (ogg_stream_pagein(&stream_, &page) != 0) {
            lostPart_ = true;
            return true;
        }
        // Marks what was queued before this page, so that trimming can be held to the page's own
        // chunks.
        const std::size_t readyBefore = ready_.size();
        const std::int64_t decodedBefore = decodedInStream_;
        ogg_packet packet;
        // A negative status reports a gap in the packets. It is noted as a loss, and the packets
        // behind it are still taken.
        for (int status = ogg_stream_packetout(&stream_, &packet); status != 0;
             status = ogg_stream_packetout(&stream_, &packet)) {
            if (status < 0) {
                lostPart_ = true;
            } else if (!TakePacket(packet)) {
                return false;
            }
        }
        if (ogg_page_eos(&page) != 0) {
            TrimLastPage(ogg_page_granulepos(&page), readyBefore, decodedBefore);
            streamEnded_ = true;
        }
        return true;
    }

    bool TakePacket(const ogg_packet& packet) {
        const std::int64_t index = packetsInStream_++;
        if (index == 0) {
            return StartDecoder(packet);
        }
        if (index == 1 || !decoder_) {
            return true;  // the comment header
        }
        // Room for the longest packet at the decoder's rate: at 16000 that is 5760 * 16000 / 48000
        // = 1920 frames, times the channels.
        std::vector<float> frames(kLongestPacketFrames * rate_ / kOpusRate * channels_);
        const int got = opus_multistream_decode_float(
            decoder_.get(), packet.packet, static_cast<opus_int32>(packet.bytes), frames.data(),
            static_cast<int>(frames.size() / channels_), 0);
        // A packet that cannot be decoded is dropped and noted, and decoding goes on with the next
        // one.
        if (got < 0) {
            lostPart_ = true;
            return true;
        }
        auto count = static_cast<std::size_t>(got);
        // The pre-skip can reach over several packets: with 1500 frames to skip and packets of
        // 960, the first goes whole and the second loses 540.
        const std::size_t skipped = std::min<std::size_t>(skipLeft_, count);
        skipLeft_ -= skipped;
        count -= skipped;
        decodedInStream_ += static_cast<std::int64_t>(count);
        if (count > 0) {
            frames.erase(frames.begin(),
                         frames.begin() + static_cast<std::ptrdiff_t>(skipped * channels_));
            frames.resize(count * channels_);
            ready_.push_back(std::move(frames));
        }
        return true;
    }

    bool StartDecoder(const ogg_packet& packet) {
        const auto head = ParseHead(packet);
        if (!head) {
            // A bad header counts as a loss only after an earlier stream has started a decoder. On
            // the first stream it simply makes Open fail.
            lostPart_ = lostPart_ || decoder_ != nullptr;
            return false;
        }
        // A chained stream is decoded at the rate of the first one, whatever its own header says,
        // so the source keeps one rate throughout.
        const std::uint32_t rate = decoder_ ? rate_ : DecoderRate(head->inputRate);
        if (decoder_ && static_cast<std::size_t>(head->channels) != channels_) {
            // A chained stream of another channel count cannot join this sound.
            lostPart_ = true;
            return false;
        }
        int error = 0;
        decoder_.reset(opus_multistream_decoder_create(static_cast<opus_int32>(rate),
                                                       head->channels, head->streams, head->coupled,
                                                       head->mapping.data(), &error));
        if (!decoder_ || error != OPUS_OK) {
            decoder_.reset();
            return false;
        }
        // The decoder takes the gain in the header's own unit, so it is passed on unscaled.
        opus_multistream_decoder_ctl(decoder_.get(), OPUS_SET_GAIN(head->gain));
        rate_ = rate;
        channels_ = static_cast<std::size_t>(head->channels);
        preSkip_ = head->preSkip;
        // Scaled from 48 kHz to the decoder's rate: a pre-skip of 312 at 16000 leaves 104 frames
        // to drop.
        skipLeft_ = static_cast<std::size_t>(std::uint64_t{head->preSkip} * rate_ / kOpusRate);
        return true;
    }

    // The end position of the last page trims the padding the encoder added
    // behind the sound, within that page only.
    void TrimLastPage(std::int64_t granule, std::size_t readyBefore, std::int64_t decodedBefore) {
        // A negative position means that no packet ends on this page, so there is nothing to trim
        // by.
        if (granule < 0) {
            return;
        }
        // The position counts 48 kHz samples with the pre-skip included: 48312 with a pre-skip of
        // 312 at rate 16000 gives an end at frame 16000, comparable with decodedInStream_.
        const std::int64_t end =
            (granule - static_cast<std::int64_t>(preSkip_)) * rate_ / kOpusRate;
        // An end before this page's sound or not short of what was decoded leaves the chunks as
        // they are.
        if (end < decodedBefore || end >= decodedInStream_) {
            return;
        }
        std::int64_t surplus = decodedInStream_ - end;
        // Cuts from the back: with a surplus of 1000 and chunks of 960 frames, the last chunk goes
        // whole and the one before it loses 40.
        while (surplus > 0 && ready_.size() > readyBefore) {
            std::vector<float>& last = ready_.back();
            const auto frames = static_cast<std::int64_t>(last.size() / channels_);
            const std::int64_t cut = std::min(surplus, frames);
            last.resize(static_cast<std::size_t>(frames - cut) * channels_);
            if (last.empty()) {
                ready_.pop_back();
            }
            surplus -= cut;
        }
        decodedInStream_ = end;
    }

    // The flag keeps the stream state from being cleared twice, as both a new stream and the
    // destructor come here. The decoder is left alone, since StartDecoder tells a chained stream
    // by it.
    void EndStream() {
        if (streaming_) {
            ogg_stream_clear(&stream_);
            streaming_ = false;
        }
    }

    FileCursor cursor_;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    bool streaming_ = false;
    bool streamEnded_ = false;
    std::int64_t packetsInStream_ = 0;
    // Frames kept from the current stream at rate_, without the pre-skip.
    std::int64_t decodedInStream_ = 0;
    std::unique_ptr<OpusMSDecoder, DecoderDeleter> decoder_;
    std::uint32_t rate_ = 0;
    std::size_t channels_ = 0;
    std::uint32_t preSkip_ = 0;
    std::size_t skipLeft_ = 0;
    // Interleaved floats, one entry per packet that gave sound. Entries are never empty:
    // TakePacket queues none without frames, and TrimLastPage removes those it cuts to nothing.
    std::deque<std::vector<float>> ready_;
    FloatToPcm16 toPcm16_;
    bool ended_ = false;
    bool lostPart_ = false;
};

}  // namespace

// Gives nullptr when the pages run out, or decoding has to stop, before a decoder exists.
std::unique_ptr<FrameSource> OpenOpusSource(const RegularFile& file) {
    auto source = std::make_unique<OpusSource>(file);
    if (!source->Open()) {
        return nullptr;
    }
    return source;
}

}  // namespace wavfile
