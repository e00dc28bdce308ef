#pragma once

#include <string_view>

namespace cli {

// Which detector reads the pitch: the window's own, or the precise one.
enum class Detector { Window, Precise };

// "window" or "precise" for --detector; throws UsageError otherwise.
Detector ParseDetector(std::string_view text);

// A reference A4 of 400 ... 480 Hz for --a4; throws UsageError otherwise.
double ParseA4(std::string_view text);

}  // namespace cli
