#pragma once

#include <string>

namespace wavfile {

// The name a sound is saved under: ".wav" is appended unless the chosen name
// already ends in ".wav" or ".WAV" exactly (so "take1.Wav" becomes
// "take1.Wav.wav").
std::string WithWavExtension(const std::string& chosen);

// Whether saving under the chosen name could replace something: a file named
// chosen, chosen + ".wav" or chosen + ".WAV" exists. Asked independently of the
// name WithWavExtension gives.
bool AnySaveTargetExists(const std::string& chosen);

}  // namespace wavfile
