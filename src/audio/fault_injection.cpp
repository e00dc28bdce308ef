/*
 * Keeps one optional error text per operation, in the slot given by the enum's value, and returns
 * a copy on request. Looking a failure up does not use it up, so one FailOn affects repeated
 * attempts until it is cleared or replaced.
 */
#include "audio/fault_injection.h"

#include "audio/device_messages.h"

namespace audio {

namespace {

std::string PlainTextFor(DeviceOperation operation) {
    if (operation == DeviceOperation::Open) {
        return std::string(messages::kNoDriver);
    }
    return std::string(messages::kUnspecified);
}

std::size_t IndexOf(DeviceOperation operation) {
    return static_cast<std::size_t>(operation);
}

}  // namespace

void FaultInjection::FailOn(DeviceOperation operation, std::optional<std::string> errorText) {
    // The optional is tested, not the string, so an explicitly empty text still makes the
    // operation fail.
    failures_.at(IndexOf(operation)) = errorText ? *errorText : PlainTextFor(operation);
}

void FaultInjection::Clear(DeviceOperation operation) {
    failures_.at(IndexOf(operation)).reset();
}

void FaultInjection::ClearAll() {
    for (auto& failure : failures_) {
        failure.reset();
    }
}

std::optional<std::string> FaultInjection::FailureFor(DeviceOperation operation) const {
    return failures_.at(IndexOf(operation));
}

}  // namespace audio
