#pragma once

#include <cstdint>

namespace wavfile {

// A chunk identifier as the four bytes appear in the file, packed so that the
// first character is the lowest byte (the value LoadLe32 gives for them).
using FourCC = std::uint32_t;

constexpr FourCC MakeFourCC(const char (&text)[5]) {
    return static_cast<FourCC>(static_cast<unsigned char>(text[0])) |
           (static_cast<FourCC>(static_cast<unsigned char>(text[1])) << 8) |
           (static_cast<FourCC>(static_cast<unsigned char>(text[2])) << 16) |
           (static_cast<FourCC>(static_cast<unsigned char>(text[3])) << 24);
}

constexpr FourCC kRiffId = MakeFourCC("RIFF");
constexpr FourCC kWaveType = MakeFourCC("WAVE");
constexpr FourCC kFmtId = MakeFourCC("fmt ");
constexpr FourCC kDataId = MakeFourCC("data");

}  // namespace wavfile
