#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "wavfile/wave_errors.h"

// Every text the workspace shows: message boxes, their captions, questions,
// button captions and the notices drawn into the views. Each is written here
// once, and the handlers name it.
namespace workspace::messages {

// Captions of message boxes.
inline constexpr std::string_view kTitle = "Quenmora";
inline constexpr std::string_view kErrorCaption = "ERROR";
inline constexpr std::string_view kWaveCaption = "wave";
inline constexpr std::string_view kPositionCaption = "won";
inline constexpr std::string_view kTimeCaption = "time";
inline constexpr std::string_view kWaitCaption = "Wait";
inline constexpr std::string_view kNoCaption = "";

// Memory that could not be had.
inline constexpr std::string_view kNoSoundMemory = "No pwavedata";
inline constexpr std::string_view kNoHeaderMemory = "No pwaveheader";
inline constexpr std::string_view kNoToneMemory = "No Memory";
inline constexpr std::string_view kNoSpectrumMemory = "No memory";
inline constexpr std::string_view kNoAppendedMemory = "No mypwavedata";
inline constexpr std::string_view kNoRecordingMemory = "No pwavedata[0]";

// Files.
inline constexpr std::string_view kOpenStopped = "stop";
inline constexpr std::string_view kNotAppended = "no exit file";
inline constexpr std::string_view kNothingToSave = "no data";
inline constexpr std::string_view kNotSaved = "no save file";
// Followed by the name chosen.
inline constexpr std::string_view kConfirmOverwrite = "上書きしていいですか？ ";
inline constexpr std::string_view kConfirmSaveRecording = "録音を保存しますか？";

// Failures of a read or a write of a WAV file, by step; the steps that the two
// share say the same.
inline constexpr std::string_view kNoFile = "No File";
inline constexpr std::string_view kNoWave = "No Wave";
inline constexpr std::string_view kNoFmt = "No fmt";
inline constexpr std::string_view kNoFmtSize = "No fmtSize";
inline constexpr std::string_view kNoData = "No data";
std::string_view ReadErrorText(wavfile::ReadError error);
// The notice that a file opened or appended only in part: what of it could be
// decoded, `seconds` long, is the sound.
std::string PartlyReadText(double seconds);
std::string_view WriteErrorText(wavfile::WriteError error);

// Said when a recording that ran past the recording buffer stops: its older
// sound was overwritten, and the last `keptSeconds` are the sound.
std::string RecordingOverranText(std::int32_t keptSeconds);

// A playback position or a transform that could not be had; also the caption
// of the notice that there is nothing to save.
inline constexpr std::string_view kError = "error";

// The notice that a sound shorter than the frame is shown with the smallest frame.
inline constexpr std::string_view kShortSound = "プログラムを閉じてください";
// Drawn into the wave view over a frame that clips.
inline constexpr std::string_view kTooLoud = "音を小さくしてください。";

// Button and label captions.
inline constexpr std::string_view kPlayCaption = "再生";
inline constexpr std::string_view kStopCaption = "停止";
inline constexpr std::string_view kRecordCaption = "録音";
inline constexpr std::string_view kStopRecordCaption = "録音停止";
inline constexpr std::string_view kNoiseIdleCaption = "雑音除去-録音時に押してください";
inline constexpr std::string_view kNoiseRecordingCaption = "雑音除去-静かにして押してください";
inline constexpr std::string_view kHarmonicLabelCaption = "Label1";

}  // namespace workspace::messages
