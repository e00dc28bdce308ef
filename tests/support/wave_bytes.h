#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/sample_bytes.h"

// Hand-made RIFF WAVE files, well formed or deliberately broken, so that each
// test shows the bytes it reads: piece by piece (Chunk, Wave, PcmFmt) or as a
// list of chunks (Riff).
namespace testsupport {

Bytes Le16(std::uint16_t value);
Bytes Le32(std::uint32_t value);
Bytes Text(const std::string& text);
Bytes Join(std::initializer_list<Bytes> parts);

// A chunk whose header may claim a size other than the body it carries.
Bytes ChunkClaiming(const std::string& id, std::uint32_t declared, const Bytes& body);

// An honest chunk, with its pad byte when the body is odd.
Bytes Chunk(const std::string& id, const Bytes& body);

Bytes Form(const std::string& type, const Bytes& contents);
Bytes Wave(const Bytes& contents);

// The 16 bytes of a fmt chunk up to wBitsPerSample.
Bytes FmtFields(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                std::uint32_t byteRate, std::uint16_t blockAlign, std::uint16_t bits);

// The whole fmt chunk of plain PCM.
Bytes PcmFmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);

struct RiffChunk {
    RiffChunk(std::string id, Bytes body, std::optional<std::uint32_t> declaredSize = {})
        : id(std::move(id)), body(std::move(body)), declaredSize(declaredSize) {}

    std::string id;  // four characters; a shorter id is filled with spaces
    Bytes body;
    // The size written in the chunk header; the body's own size when absent.
    std::optional<std::uint32_t> declaredSize;
};

struct Format {
    Format(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint16_t tag = 1)
        : tag(tag), channels(channels), rate(rate), bits(bits) {}
    Format& WithBlockAlign(std::uint16_t value) {
        blockAlign = value;
        return *this;
    }
    Format& WithByteRate(std::uint32_t value) {
        byteRate = value;
        return *this;
    }

    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    // Worked out from channels and bits when absent.
    std::optional<std::uint16_t> blockAlign;
    std::optional<std::uint32_t> byteRate;
};

// The first `length` bytes of a fmt chunk body (16 is the plain PCM record,
// 18 adds a zero cbSize, longer bodies are padded with zeros).
Bytes FmtBody(const Format& format, std::size_t length = 16);

// Interleaved samples of a sine at `hz` with the given peak (1.0 is full
// scale), the same on every channel; 8-bit samples unsigned, wider ones signed
// little-endian.
Bytes SineSamples(const Format& format, std::uint32_t frames, double hz, double peak);

// "RIFF", its size (the true one unless given), the form type and the chunks,
// each padded to an even length.
Bytes Riff(const std::vector<RiffChunk>& chunks, std::optional<std::uint32_t> declaredRiffSize = {},
           const std::string& formType = "WAVE");

// A plain PCM file of a sine.
Bytes PcmWave(const Format& format, std::uint32_t frames, double hz = 220.0, double peak = 0.5);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

}  // namespace testsupport
