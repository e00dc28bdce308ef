/*
 * Checks that faults injected into the simulated devices surface as failed calls with the right
 * text, and go away once cleared. Each parameterised case names an operation, the device it
 * belongs to and a call that attempts it; one test body runs them all on a fresh Devices. Further
 * tests cover a failed open, the order in which two devices sharing a queue complete, and the
 * length of the messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/device_messages.h"
#include "audio/simulated_input_device.h"
#include "audio/simulated_output_device.h"
#include "recording_listener.h"

namespace audio {
namespace {

constexpr PcmFormat kMono16{1, 22050, 16, 2};

// Owns one device of each kind on a shared clock and queue, opened and with a
// prepared block, so that every operation can be tried on its own.
struct Devices {
    // The header points into this object's own `bytes`, so a copy of a Devices would still refer
    // to the original's buffer.
    Devices() {
        header.data = bytes.data();
        header.bufferLength = static_cast<std::uint32_t>(bytes.size());
    }
    // Clock and queue are declared ahead of the devices, because members are built in that order
    // and both devices take them in their initialisers.
    SimulatedClock clock;
    CompletionQueue completions;
    SimulatedOutputDevice output{clock, completions};
    SimulatedInputDevice input{clock, completions};
    RecordingListener listener;
    // 2205 mono frames, 100 ms at 22050 Hz.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(4410);
    WaveHeader header;
};

struct FaultCase {
    const char* name;
    DeviceOperation operation;
    // Chooses the device whose faults and error text are used; `attempt` must call that same
    // device.
    bool onOutput;
    std::function<bool(Devices&)> attempt;
};

class InjectedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InjectedFault, FailsWithTheGivenTextUntilCleared) {
    const FaultCase& c = GetParam();
    Devices d;
    FaultInjection& faults = c.onOutput ? d.output.Faults() : d.input.Faults();
    auto errorText = [&] { return c.onOutput ? d.output.ErrorText() : d.input.ErrorText(); };
    // Other operations need an open device, or they could fail for being closed and hide whether
    // the fault worked. For open itself the device stays closed, so that the attempt is the first
    // one.
    if (c.operation != DeviceOperation::open) {
        ASSERT_TRUE(c.onOutput ? d.output.Open(kMono16, d.listener)
                               : d.input.Open(kMono16, d.listener));
    }

    faults.FailOn(c.operation, "The device is on fire.");
    EXPECT_FALSE(c.attempt(d));
    EXPECT_EQ(errorText(), "The device is on fire.");
    // Without a text the device supplies its own; which one depends on the operation, so the test
    // asks just that there is one.
    faults.FailOn(c.operation);
    EXPECT_FALSE(c.attempt(d));
    EXPECT_FALSE(errorText().empty());
    faults.Clear(c.operation);
    // Success here also shows that the two failed attempts left nothing behind, such as an opened
    // device or a queued block, that would make the third be refused.
    EXPECT_TRUE(c.attempt(d)) << errorText();
}

// Sets the flag directly instead of calling PrepareHeader, so that the case exercises one device
// operation. `then` is a plain function pointer, which is why the lambdas passed to it capture
// nothing and receive the Devices as an argument.
bool PrepareAnd(Devices& d, bool (*then)(Devices&)) {
    d.header.prepared = true;
    return then(d);
}

// The last argument turns `name` into the test's suffix, so names must be unique and made of
// letters, digits or underscores. The unprepare case runs on a header that was not prepared, and
// is expected to succeed once the fault is cleared.
INSTANTIATE_TEST_SUITE_P(
    Operations, InjectedFault,
    ::testing::Values(FaultCase{"OutputOpen", DeviceOperation::open, true,
                                [](Devices& d) { return d.output.Open(kMono16, d.listener); }},
                      FaultCase{"OutputPrepare", DeviceOperation::prepare, true,
                                [](Devices& d) { return d.output.PrepareHeader(d.header); }},
                      FaultCase{"OutputUnprepare", DeviceOperation::unprepare, true,
                                [](Devices& d) { return d.output.UnprepareHeader(d.header); }},
                      FaultCase{"OutputWrite", DeviceOperation::write, true,
                                [](Devices& d) {
                                    return PrepareAnd(
                                        d, [](Devices& e) { return e.output.Write(e.header); });
                                }},
                      FaultCase{"OutputPosition", DeviceOperation::position, true,
                                [](Devices& d) {
                                    std::uint32_t bytes = 0;
                                    return d.output.Position(bytes);
                                }},
                      FaultCase{"InputOpen", DeviceOperation::open, false,
                                [](Devices& d) { return d.input.Open(kMono16, d.listener); }},
                      FaultCase{"InputAddBuffer", DeviceOperation::addBuffer, false,
                                [](Devices& d) {
                                    return PrepareAnd(
                                        d, [](Devices& e) { return e.input.AddBuffer(e.header); });
                                }},
                      FaultCase{"InputStart", DeviceOperation::start, false,
                                [](Devices& d) { return d.input.Start(); }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(SimulatedDevices, FailedOpenIsNotCounted) {
    Devices d;
    d.output.Faults().FailOn(DeviceOperation::open);
    EXPECT_FALSE(d.output.Open(kMono16, d.listener));
    EXPECT_FALSE(d.output.IsOpen());
    EXPECT_EQ(d.output.OpenCount(), 0);
    // The text an open fault gets when none is supplied.
    EXPECT_EQ(d.output.ErrorText(), messages::kNoDriver);
}

TEST(SimulatedDevices, SharedQueueDeliversInOrderOfCompletion) {
    Devices d;
    std::vector<std::uint8_t> inBytes(2205 * 2);
    WaveHeader inHeader{inBytes.data(), static_cast<std::uint32_t>(inBytes.size()), 0, 0, 0, false};
    ASSERT_TRUE(d.input.Open(kMono16, d.listener));
    // The input block also holds 100 ms, and recording starts at clock 0, so it is full at 100.
    ASSERT_TRUE(d.input.PrepareHeader(inHeader));
    ASSERT_TRUE(d.input.AddBuffer(inHeader));
    ASSERT_TRUE(d.input.Start());
    d.clock.Advance(50);
    // 4410 bytes of mono output end at 50 + 100 ms, after the input block's 100 ms.
    ASSERT_TRUE(d.output.Open(kMono16, d.listener));
    ASSERT_TRUE(d.output.PrepareHeader(d.header));
    ASSERT_TRUE(d.output.Write(d.header));
    // Takes the clock from 50 to 250 in one step, past both ends, so the order has to come from
    // the end times and not from separate advances.
    d.clock.Advance(200);  // the output device sees the clock first, yet ends later
    ASSERT_EQ(d.completions.DeliverPending(), 2u);
    EXPECT_FALSE(d.listener.completions[0].output);
    EXPECT_TRUE(d.listener.completions[1].output);
}

TEST(DeviceMessages, FitTheWindowsTextBuffer) {
    // The list is written out by hand: a new message is checked only once it is added here.
    for (std::string_view text :
         {messages::kInvalidHandle, messages::kAlreadyOpen, messages::kBadFormat,
          messages::kUnprepared, messages::kStillPlaying, messages::kInvalidParameter,
          messages::kNoDriver, messages::kUnspecified, messages::kNoOutputDevice,
          messages::kNoInputDevice, messages::kOutputFormatRefused, messages::kInputFormatRefused,
          messages::kOutputNotStarted, messages::kNoSoundServer, messages::kInputIsMonitor,
          messages::kOutputDeviceLost, messages::kInputDeviceLost, messages::kInputSoundDropped,
          messages::kInputRingOverflow}) {
        EXPECT_LE(text.size(), messages::kMaxLength) << text;
    }
}

}  // namespace
}  // namespace audio
