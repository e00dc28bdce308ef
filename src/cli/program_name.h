#pragma once

namespace cli {

inline constexpr const char* kProgramName = "quenmora-cli";

}  // namespace cli
