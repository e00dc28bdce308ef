/*
 * Builds RIFF files as byte vectors, from the inside out. ChunkClaiming lays down id, size and
 * body; PaddedChunk adds the pad byte; Chunk, Form and Riff wrap these, with true or claimed
 * sizes. FmtBody and SineSamples supply the two bodies that PcmWave joins into a playable file,
 * and WriteFile and ReadFile carry bytes to and from disk.
 */
#include "support/wave_bytes.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "common/rounding.h"

namespace testsupport {
namespace {

// Longer ids are cut and shorter ones filled, so "fmt" becomes "fmt "; Riff uses this, while Chunk
// and Form write their id as given.
std::string FourCc(const std::string& id) {
    std::string padded = id.substr(0, 4);
    padded.resize(4, ' ');
    return padded;
}

// Bits are rounded up to whole bytes: 12 bits take (12 + 7) / 8 = 2 bytes, so a stereo frame takes
// 4.
std::uint16_t BlockAlignOf(const Format& format) {
    return format.blockAlign.value_or(
        static_cast<std::uint16_t>(format.channels * ((format.bits + 7) / 8)));
}

// A chunk with its pad byte when the body is odd, whatever size it claims.
Bytes PaddedChunk(const std::string& id, std::uint32_t declared, const Bytes& body) {
    Bytes chunk = ChunkClaiming(id, declared, body);
    // The real body decides the padding, not the declared size, and the pad byte is not counted in
    // either.
    if (body.size() % 2 != 0) {
        chunk.push_back(0);
    }
    return chunk;
}

}  // namespace

Bytes Le16(std::uint16_t value) {
    Bytes bytes;
    AppendLe16(bytes, value);
    return bytes;
}

Bytes Le32(std::uint32_t value) {
    Bytes bytes;
    AppendLe32(bytes, value);
    return bytes;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

Bytes ChunkClaiming(const std::string& id, std::uint32_t declared, const Bytes& body) {
    return Join({Text(id), Le32(declared), body});
}

Bytes Chunk(const std::string& id, const Bytes& body) {
    return PaddedChunk(id, static_cast<std::uint32_t>(body.size()), body);
}

Bytes Form(const std::string& type, const Bytes& contents) {
    // The form type is part of the body, so "WAVE" and a 24-byte fmt chunk give a RIFF size of 28.
    return Chunk("RIFF", Join({Text(type), contents}));
}

Bytes Wave(const Bytes& contents) {
    return Form("WAVE", contents);
}

Bytes FmtFields(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                std::uint32_t byteRate, std::uint16_t blockAlign, std::uint16_t bits) {
    return Join(
        {Le16(tag), Le16(channels), Le32(rate), Le32(byteRate), Le16(blockAlign), Le16(bits)});
}

Bytes FmtBody(const Format& format, std::size_t length) {
    const std::uint16_t blockAlign = BlockAlignOf(format);
    Bytes body =
        FmtFields(format.tag, format.channels, format.rate,
                  format.byteRate.value_or(format.rate * blockAlign), blockAlign, format.bits);
    // The record is 16 bytes, so a smaller length cuts it off and a larger one adds zeros.
    body.resize(length, 0);
    return body;
}

Bytes PcmFmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    return Chunk("fmt ", FmtBody(Format(channels, rate, bits)));
}

Bytes SineSamples(const Format& format, std::uint32_t frames, double hz, double peak) {
    const int sampleBytes = (format.bits + 7) / 8;
    // A header may claim a rate of 0; the substitute only keeps the sine's division defined.
    const double rate = format.rate == 0 ? 22050.0 : format.rate;
    Bytes out;
    out.reserve(static_cast<std::size_t>(frames) * format.channels * sampleBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double value = peak * std::sin(2.0 * std::numbers::pi * hz * frame / rate);
        for (std::uint16_t channel = 0; channel < format.channels; ++channel) {
            if (sampleBytes == 1) {
                // Unsigned 8-bit silence is 128, so a peak of 1.0 spans 1 to 255.
                out.push_back(static_cast<std::uint8_t>(128 + common::RoundEven(value * 127.0)));
                continue;
            }
            // Full scale follows the whole bytes of a sample, not its bits: two bytes give 2^15 -
            // 1 = 32767, for 12 bits as well.
            const double fullScale = std::ldexp(1.0, 8 * sampleBytes - 1) - 1.0;
            auto sample = static_cast<std::int64_t>(common::RoundEven(value * fullScale));
            for (int byte = 0; byte < sampleBytes; ++byte) {
                // The lowest byte goes first; the right shift keeps the sign, so negative samples
                // come out in two's complement.
                out.push_back(static_cast<std::uint8_t>(sample & 0xFF));
                sample >>= 8;
            }
        }
    }
    return out;
}

Bytes Riff(const std::vector<RiffChunk>& chunks, std::optional<std::uint32_t> declaredRiffSize,
           const std::string& formType) {
    Bytes contents = Text(FourCc(formType));
    for (const RiffChunk& chunk : chunks) {
        const Bytes piece = PaddedChunk(
            FourCc(chunk.id),
            chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())), chunk.body);
        contents.insert(contents.end(), piece.begin(), piece.end());
    }
    // The RIFF size covers the form type, chunk headers and pad bytes, but not its own 8-byte
    // header. The contents are already even in length, so no further pad byte is needed.
    return ChunkClaiming(
        "RIFF", declaredRiffSize.value_or(static_cast<std::uint32_t>(contents.size())), contents);
}

Bytes PcmWave(const Format& format, std::uint32_t frames, double hz, double peak) {
    return Riff({{"fmt ", FmtBody(format)}, {"data", SineSamples(format, frames, hz, peak)}});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check reports it too.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty bytes, not as an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
