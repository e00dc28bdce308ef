#include "audio/fault_injection.h"

#include "audio/device_messages.h"

namespace audio {

namespace {

std::string plainTextFor(DeviceOperation operation) {
    if (operation == DeviceOperation::open) {
        return std::string(messages::kNoDriver);
    }
    return std::string(messages::kUnspecified);
}

std::size_t indexOf(DeviceOperation operation) {
    return static_cast<std::size_t>(operation);
}

}  // namespace

void FaultInjection::failOn(DeviceOperation operation, std::optional<std::string> errorText) {
    failures_.at(indexOf(operation)) = errorText ? *errorText : plainTextFor(operation);
}

void FaultInjection::clear(DeviceOperation operation) {
    failures_.at(indexOf(operation)).reset();
}

void FaultInjection::clearAll() {
    for (auto& failure : failures_) {
        failure.reset();
    }
}

std::optional<std::string> FaultInjection::failureFor(DeviceOperation operation) const {
    return failures_.at(indexOf(operation));
}

}  // namespace audio
