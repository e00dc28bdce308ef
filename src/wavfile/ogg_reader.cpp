/*
 * Gives the Ogg libraries calls in the style of stdio over a file that is read by absolute offset.
 * The user pointer is the OggReader, whose position Read advances, Seek sets and Tell reports.
 */
#include "wavfile/ogg_reader.h"

#include <cstdio>
#include <limits>

namespace wavfile {

std::size_t OggReader::Read(void* into, std::size_t size, std::size_t count, void* user) {
    OggReader& reader = *static_cast<OggReader*>(user);
    // Rules out a division by zero below and a product that overflows.
    if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size) {
        return 0;
    }
    const std::size_t got = reader.file.Read(static_cast<std::uint64_t>(reader.position),
                                             static_cast<std::uint8_t*>(into), size * count);
    reader.position += static_cast<std::int64_t>(got);
    // Like fread, this counts whole items, though the position moves by bytes: 10 bytes read at
    // size 4 return 2 and advance it by 10.
    return got / size;
}

int OggReader::Seek(void* user, std::int64_t offset, int whence) {
    OggReader& reader = *static_cast<OggReader*>(user);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = reader.position;
    } else if (whence == SEEK_END) {
        base = static_cast<std::int64_t>(reader.file.Size());
    }
    // A target before the start or beyond 64 bits is refused before the position is touched.
    if (offset < -base ||
        (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset)) {
        return -1;
    }
    reader.position = base + offset;
    return 0;
}

long OggReader::Tell(void* user) {
    return static_cast<long>(static_cast<OggReader*>(user)->position);
}

}  // namespace wavfile
