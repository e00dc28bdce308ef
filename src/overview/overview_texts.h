#pragma once

#include <array>

#include "main/messages.h"

// The words of the overview picture and its read-out.
namespace overview::texts {

using workspace::messages::Text;
using workspace::messages::Translatable;

inline constexpr Text kHarmonics = Translatable("倍音");
// The units of the time axis, by the way its labels count.
inline constexpr Text kSecondsUnit = Translatable("秒");
inline constexpr Text kMinutesUnit = Translatable("分:秒");
inline constexpr Text kHoursUnit = Translatable("時:分:秒");
inline constexpr Text kHertz = "Hz";
// The words of the read-out under the mouse, which puts figures between them.
inline constexpr Text kCents = Translatable("セント");
inline constexpr Text kNoPitch = Translatable("音高なし");
// The names of the two detectors whose readings it gives.
inline constexpr Text kPrecise = Translatable("精密");
inline constexpr Text kWindow = Translatable("窓");
inline constexpr std::array kReadoutWords{kSecondsUnit, kCents, kNoPitch, kPrecise, kWindow};

}  // namespace overview::texts
