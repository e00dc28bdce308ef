#pragma once

#include <QIODevice>
#include <cstdint>

namespace audio {

// Lets the audio sink pull the bytes of one output block straight from the
// caller's buffer. Its size is the block's, so the sink starts playing a block
// shorter than its prebuffer instead of waiting for more.
class BlockReader final : public QIODevice {
  public:
    BlockReader(const std::uint8_t* data, std::uint32_t length, QObject* parent);

    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }

  protected:
    qint64 readData(char* out, qint64 maxLength) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    const std::uint8_t* data_;
    qint64 length_;
};

}  // namespace audio
