/*
 * Patches the last page of an Ogg file so that it states an earlier end. The whole file is read
 * into memory, the page's granule position is scaled, its length is worked out from the segment
 * table, and the checksum is computed anew over exactly that length. The file is written back only
 * at the end, so a failed assertion, which returns from the function, leaves it as it was on disk.
 */
#include "ogg_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "support/wave_bytes.h"

namespace wavtest {
namespace {

constexpr std::size_t kGranuleAt = 6;
constexpr std::size_t kChecksumAt = 22;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kHeaderSize = 27;

// Ogg's CRC-32: polynomial 0x04C11DB7, no reflection, starting from 0.
std::uint32_t PageChecksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Without reflection the high bit goes first, so each byte enters at the top of the
        // register.
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000U) != 0 ? (crc << 1) ^ 0x04C11DB7U : crc << 1;
        }
    }
    return crc;
}

}  // namespace

void LowerLastGranule(const std::string& path, double fraction) {
    testsupport::Bytes file = testsupport::ReadFile(path);
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const std::size_t page = text.rfind("OggS");
    ASSERT_NE(page, std::string_view::npos) << path << " holds no Ogg page";
    ASSERT_LE(page + kHeaderSize, file.size());
    std::uint64_t granule = 0;
    // The granule is little-endian, so reading starts from its highest byte.
    for (int i = 7; i >= 0; --i) {
        granule = granule << 8 | file[page + kGranuleAt + static_cast<std::size_t>(i)];
    }
    // The product is cut to a whole number: 160001 at 0.5 becomes 80000. Going through double is
    // exact only for granules up to 2^53.
    const auto lowered = static_cast<std::uint64_t>(static_cast<double>(granule) * fraction);
    for (std::size_t i = 0; i < 8; ++i) {
        file[page + kGranuleAt + i] = static_cast<std::uint8_t>(lowered >> (8 * i));
    }
    const std::size_t segments = file[page + kSegmentCountAt];
    // A page is its header, one length byte per segment, and the segments themselves: lengths 255
    // and 10 give 27 + 2 + 265 = 294 bytes.
    std::size_t size = kHeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        size += file[page + kHeaderSize + i];
    }
    ASSERT_EQ(page + size, file.size()) << "the last page of " << path << " is cut";
    for (std::size_t i = 0; i < 4; ++i) {
        // The checksum is defined over the page with its own field zeroed, so this must come
        // before the sum.
        file[page + kChecksumAt + i] = 0;
    }
    const std::uint32_t checksum = PageChecksum(&file[page], size);
    for (std::size_t i = 0; i < 4; ++i) {
        file[page + kChecksumAt + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    }
    testsupport::WriteFile(path, file);
}

}  // namespace wavtest
