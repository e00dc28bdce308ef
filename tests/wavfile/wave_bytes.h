#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Builders for small hand-made RIFF files, so each test shows the bytes it reads.
namespace wavtest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Le16(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
}

inline Bytes Le32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// A chunk whose header may claim a size other than the body it carries.
inline Bytes ChunkClaiming(const std::string& id, std::uint32_t declared, const Bytes& body) {
    return Join({Text(id), Le32(declared), body});
}

// An honest chunk, with its pad byte when the body is odd.
inline Bytes Chunk(const std::string& id, const Bytes& body) {
    Bytes chunk = ChunkClaiming(id, static_cast<std::uint32_t>(body.size()), body);
    if (body.size() % 2 != 0) {
        chunk.push_back(0);
    }
    return chunk;
}

inline Bytes Form(const std::string& type, const Bytes& contents) {
    return Chunk("RIFF", Join({Text(type), contents}));
}

inline Bytes Wave(const Bytes& contents) {
    return Form("WAVE", contents);
}

// The 16 bytes of a fmt chunk up to wBitsPerSample.
inline Bytes FmtFields(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                       std::uint32_t byteRate, std::uint16_t blockAlign, std::uint16_t bits) {
    return Join(
        {Le16(tag), Le16(channels), Le32(rate), Le32(byteRate), Le16(blockAlign), Le16(bits)});
}

inline Bytes PcmFmt(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    const auto align = static_cast<std::uint16_t>(channels * (bits / 8));
    return Chunk("fmt ", FmtFields(1, channels, rate, rate * align, align, bits));
}

}  // namespace wavtest
