#include "wave_fixture.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "common/rounding.h"

namespace {

void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutId(std::vector<std::uint8_t>& bytes, const char* id) {
    bytes.insert(bytes.end(), id, id + 4);
}

}  // namespace

void WriteWave(const std::string& path, const FmtFields& fmt,
               const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> file;
    PutId(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutId(file, "WAVE");
    PutId(file, "fmt ");
    Put32(file, 16);
    Put16(file, fmt.tag);
    Put16(file, fmt.channels);
    Put32(file, fmt.rate);
    Put32(file, fmt.byteRate);
    Put16(file, fmt.blockAlign);
    Put16(file, fmt.bits);
    PutId(file, "data");
    Put32(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
}

std::vector<std::uint8_t> Tone16(int count, const std::vector<Partial>& partials) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < count; ++n) {
        double value = 0.0;
        for (const Partial& partial : partials) {
            value +=
                partial.amplitude * std::sin(2 * std::numbers::pi * partial.frequency * n / 22050);
        }
        Put16(bytes, static_cast<std::uint16_t>(roundEven32(value)));
    }
    return bytes;
}

std::vector<std::uint8_t> Joined(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}
