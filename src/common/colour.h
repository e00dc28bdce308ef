#pragma once

#include <cstdint>

namespace common {

// Colours are 0x00BBGGRR integers throughout the core; only the Qt layer turns
// them into its own colour type.
using Colour = std::uint32_t;

namespace colours {
constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x008000;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kWhite = 0xFFFFFF;
}  // namespace colours

}  // namespace common
