#pragma once

#include <string>
#include <string_view>

#include "tuning/temperament.h"

namespace cli {

inline constexpr std::string_view kUnreadableSound =
    "the tuner cannot read this sound: it holds no samples, or its rate is below 1000 Hz, or its "
    "samples are neither 8- nor 16-bit";
inline constexpr std::string_view kNoLiveInput =
    "this build has no sound input; read a file with --file";

// Why a Scala file gives no temperament, in a sentence without a full stop.
std::string ScaleLoadMessage(const tuning::ScaleFileLoad& load);

}  // namespace cli
