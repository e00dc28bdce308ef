#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace cli {

// An output stream buffer on a file descriptor whose every write is checked.
// The first write the system refuses (a full disk, /dev/full, a closed or
// read-only descriptor) fails the stream and is remembered with its cause;
// nothing is written after it.
class CheckedOutput final : public std::streambuf {
  public:
    explicit CheckedOutput(int fd);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Why the first failed write failed, in the system's words; empty while
    // every write succeeded.
    std::string Failure() const;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

// Puts /dev/null, opened for reading only, on each of the standard
// descriptors 0, 1 and 2 that is closed: no file the program opens can then
// take the place of standard output, and a write to a closed standard output
// fails as it should.
void HoldClosedStandardDescriptors();

}  // namespace cli
