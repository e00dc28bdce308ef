#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "wavfile/four_cc.h"

namespace wavfile {

// A chunk being written: where its size field sits and where its data begins.
struct WrittenChunk {
    std::uint64_t sizeOffset = 0;
    std::uint64_t dataOffset = 0;
    std::uint32_t declaredSize = 0;
};

// Writes RIFF chunks sequentially to a file descriptor it does not own. Each
// operation is one step that either completes or reports failure, so a caller
// can tell exactly which step a full disk stopped.
class RiffWriter {
  public:
    explicit RiffWriter(int fd) : fd_(fd) {}

    // Starts a "RIFF" form of the given type; its size is completed on ascend.
    [[nodiscard]] std::optional<WrittenChunk> CreateForm(FourCC formType);
    [[nodiscard]] std::optional<WrittenChunk> CreateChunk(FourCC id, std::uint32_t declaredSize);
    [[nodiscard]] bool Write(const std::uint8_t* bytes, std::size_t count);

    // Ends a chunk: writes its real size where it differs from the declared one
    // and the zero pad byte behind an odd size. Fails when the size does not fit
    // the 32-bit field.
    [[nodiscard]] bool Ascend(const WrittenChunk& chunk);

  private:
    [[nodiscard]] bool WriteAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t count);

    int fd_;
    std::uint64_t position_ = 0;
};

}  // namespace wavfile
