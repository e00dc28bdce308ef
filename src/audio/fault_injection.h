#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace audio {

enum class DeviceOperation { Open, Prepare, Unprepare, Write, AddBuffer, Start, Position, Count };

// Lets a test make chosen operations of a simulated device fail, with the text
// the device then reports, until the failure is cleared again.
class FaultInjection {
  public:
    // Without a text the operation fails with a plain driver message.
    void FailOn(DeviceOperation operation, std::optional<std::string> errorText = std::nullopt);
    void Clear(DeviceOperation operation);
    void ClearAll();

    // The text to fail with, or nothing when the operation is to go ahead.
    std::optional<std::string> FailureFor(DeviceOperation operation) const;

  private:
    std::array<std::optional<std::string>, static_cast<std::size_t>(DeviceOperation::Count)>
        failures_;
};

}  // namespace audio
