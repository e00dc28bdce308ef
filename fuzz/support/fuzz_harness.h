#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace fuzz {

// The input as a file, as a user would hand it to the program.
inline void WriteInput(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// A broken property is a crash for libFuzzer to report and keep.
inline void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace fuzz
