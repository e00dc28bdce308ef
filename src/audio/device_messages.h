/*
 * Supplies the fixed failure texts for the devices, and the length limit that goes with them. They
 * are views of string literals, so they stay valid for the whole run and can be passed around
 * without copying. DeviceHandle::Fail copies a text into its own string and cuts it at kMaxLength,
 * while the fault injection copies its default texts whole.
 */
#pragma once

#include <string_view>

// The texts a device leaves in ErrorText(). They read like the messages of a
// sound driver, since the window shows them to the user as they are, and each
// stays within the 128 characters the window reserves for them.
namespace audio::messages {

// RequireOpen reports this before the header is looked at, so a closed device gives this text even
// for an unprepared header.
inline constexpr std::string_view kInvalidHandle = "The specified device handle is invalid.";
inline constexpr std::string_view kAlreadyOpen =
    "The specified device is already in use. Wait until it is free, and then try again.";
inline constexpr std::string_view kBadFormat =
    "The specified format is not supported or cannot be translated.";
inline constexpr std::string_view kUnprepared =
    "The wave header was not prepared. Use the Prepare function to prepare the header, and then "
    "try again.";
// At 126 characters this leaves two to spare under kMaxLength; a longer wording would lose its end
// in Fail.
inline constexpr std::string_view kStillPlaying =
    "Cannot perform this operation while media data is still playing. Reset the device, or wait "
    "until the data is finished playing.";
inline constexpr std::string_view kInvalidParameter =
    "An invalid parameter was passed to a system function.";
// The default for an injected Open failure; other operations fall back to kUnspecified when the
// test gives no text.
inline constexpr std::string_view kNoDriver = "There is no driver installed on your system.";
inline constexpr std::string_view kUnspecified = "An unspecified error occurred.";

inline constexpr std::string_view kNoOutputDevice =
    "No audio output device: is the sound server running?";
inline constexpr std::string_view kNoSoundServer =
    "No sound server is running, so there is no audio input device to record from.";
inline constexpr std::string_view kNoInputDevice =
    "No audio input device: the sound server offers no source to record from.";
inline constexpr std::string_view kInputIsMonitor =
    "The default audio input is the monitor of an output, not a microphone: choose an input in "
    "the sound settings.";
inline constexpr std::string_view kOutputFormatRefused =
    "The audio output device does not accept this sound format.";
inline constexpr std::string_view kInputFormatRefused =
    "The audio input device does not accept this sound format.";
inline constexpr std::string_view kOutputNotStarted =
    "The audio output device could not be started: is the sound server running?";

inline constexpr std::string_view kOutputDeviceLost =
    "The audio output device stopped working: the sound server may have gone away.";
inline constexpr std::string_view kInputDeviceLost =
    "The audio input device stopped working: the sound server may have gone away.";

inline constexpr std::string_view kInputSoundDropped =
    "The sound server dropped part of the sound from the audio input device, so the recording was "
    "stopped there.";

inline constexpr std::string_view kInputRingOverflow =
    "This program fell behind the audio input device and lost part of the sound, so the "
    "recording was stopped there.";

// Counts char units, so it equals the number of characters only while the texts are plain ASCII; a
// multi-byte character could be cut in the middle.
inline constexpr std::size_t kMaxLength = 128;

}  // namespace audio::messages
