/*
 * Builds RIFF/WAVE images in memory, sound or deliberately wrong, and moves them to and from disk.
 * PcmWave joins the header from FmtBody and the tone from SineSamples, and Riff wraps them with
 * ids, sizes and padding. Sizes, block align and byte rate are derived unless the caller overrides
 * them; an override changes header fields only, not the sample bytes.
 */
#include "wave_bytes.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "common/rounding.h"

namespace wave_bytes {
namespace {

void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first: 0x12345678 is stored as 78 56 34 12.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An id takes exactly four bytes: a shorter one is padded with spaces, a longer one cut.
void PutId(Bytes& out, const std::string& id) {
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(i < id.size() ? static_cast<std::uint8_t>(id[i]) : ' ');
    }
}

std::uint16_t BlockAlignOf(const Format& format) {
    // Bits round up to whole bytes: stereo at 12 bits gives 2 * 2 = 4.
    return format.blockAlign.value_or(
        static_cast<std::uint16_t>(format.channels * ((format.bits + 7) / 8)));
}

}  // namespace

Bytes FmtBody(const Format& format, std::size_t length) {
    const std::uint16_t blockAlign = BlockAlignOf(format);
    Bytes body;
    Put16(body, format.tag);
    Put16(body, format.channels);
    Put32(body, format.rate);
    Put32(body, format.byteRate.value_or(format.rate * blockAlign));
    Put16(body, blockAlign);
    Put16(body, format.bits);
    // The fields above fill 16 bytes, so 14 cuts off the bits field and 18 adds two zeros.
    body.resize(length, 0);
    return body;
}

Bytes SineSamples(const Format& format, std::uint32_t frames, double hz, double peak) {
    const int sampleBytes = (format.bits + 7) / 8;
    // A rate of 0 would divide by zero below; the tone is then made as if at 22050.
    const double rate = format.rate == 0 ? 22050.0 : format.rate;
    Bytes out;
    out.reserve(static_cast<std::size_t>(frames) * format.channels * sampleBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double value = peak * std::sin(2.0 * std::numbers::pi * hz * frame / rate);
        for (std::uint16_t channel = 0; channel < format.channels; ++channel) {
            if (sampleBytes == 1) {
                // Eight-bit samples are unsigned around 128, so a peak of 1.0 spans 1 to 255.
                out.push_back(static_cast<std::uint8_t>(128 + roundEven(value * 127.0)));
                continue;
            }
            const double fullScale = std::ldexp(1.0, 8 * sampleBytes - 1) - 1.0;
            auto sample = static_cast<std::int64_t>(roundEven(value * fullScale));
            for (int byte = 0; byte < sampleBytes; ++byte) {
                out.push_back(static_cast<std::uint8_t>(sample & 0xFF));
                // The shift keeps the sign, so -2 in 16 bits comes out as FE FF.
                sample >>= 8;
            }
        }
    }
    return out;
}

Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> declaredRiffSize,
           const std::string& formType) {
    Bytes contents;
    PutId(contents, formType);
    for (const Chunk& chunk : chunks) {
        PutId(contents, chunk.id);
        Put32(contents, chunk.declaredSize.value_or(static_cast<std::uint32_t>(chunk.body.size())));
        contents.insert(contents.end(), chunk.body.begin(), chunk.body.end());
        // Chunks start at even offsets; the pad byte is not counted in the chunk's own size, but
        // is in the RIFF size.
        if (chunk.body.size() % 2 != 0) {
            contents.push_back(0);
        }
    }
    Bytes file;
    PutId(file, "RIFF");
    Put32(file, declaredRiffSize.value_or(static_cast<std::uint32_t>(contents.size())));
    file.insert(file.end(), contents.begin(), contents.end());
    return file;
}

Bytes PcmWave(const Format& format, std::uint32_t frames, double hz, double peak) {
    return Riff({{"fmt ", FmtBody(format)}, {"data", SineSamples(format, frames, hz, peak)}});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// A file that can't be opened reads as empty, with no error.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace wave_bytes
