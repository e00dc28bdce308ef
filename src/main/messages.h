#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "wavfile/wave_errors.h"

// Every text the workspace shows: message boxes, their captions, questions,
// button captions and the notices drawn into the views. Each is written here
// once, and the handlers name it.
namespace workspace::messages {

using Text = std::string_view;

// Marks a text the window shows in the user's language: the window's toolkit
// finds the marked texts in this file and looks each up as it shows it. The
// texts left unmarked are shown as they stand in every language.
consteval Text Translatable(Text text) {
    return text;
}

// Captions of message boxes.
inline constexpr Text kTitle = "Quenmora";
inline constexpr Text kErrorCaption = "ERROR";
inline constexpr Text kWaveCaption = "wave";
inline constexpr Text kPositionCaption = "won";
inline constexpr Text kTimeCaption = "time";
inline constexpr Text kWaitCaption = "Wait";
inline constexpr Text kNoCaption = "";

// Memory that could not be had.
inline constexpr Text kNoSoundMemory = "No pwavedata";
inline constexpr Text kNoHeaderMemory = "No pwaveheader";
inline constexpr Text kNoToneMemory = "No Memory";
inline constexpr Text kNoSpectrumMemory = "No memory";
inline constexpr Text kNoAppendedMemory = "No mypwavedata";
inline constexpr Text kNoRecordingMemory = "No pwavedata[0]";

// Files.
inline constexpr Text kOpenStopped = "stop";
inline constexpr Text kNotAppended = "no exit file";
inline constexpr Text kNothingToSave = "no data";
inline constexpr Text kNotSaved = "no save file";
// Followed by the name chosen.
inline constexpr Text kConfirmOverwrite = Translatable("上書きしていいですか？ ");
inline constexpr Text kConfirmSaveRecording = Translatable("録音を保存しますか？");

// Failures of a read or a write of a WAV file, by step; the steps that the two
// share say the same.
inline constexpr Text kNoFile = "No File";
inline constexpr Text kNoWave = "No Wave";
inline constexpr Text kNoFmt = "No fmt";
inline constexpr Text kNoFmtSize = "No fmtSize";
inline constexpr Text kNoData = "No data";
std::string_view ReadErrorText(wavfile::ReadError error);
// The notice that a file opened or appended only in part: what of it could be
// decoded, `seconds` long (the %1, in tenths), is the sound.
inline constexpr Text kPartlyRead =
    Translatable("ファイルの一部を読めませんでした（読めたのは %1 秒）。");
std::string PartlyReadText(double seconds);
std::string_view WriteErrorText(wavfile::WriteError error);

// Said when a recording that ran past the recording buffer stops: its older
// sound was overwritten, and the last `keptSeconds` (the %1) are the sound.
inline constexpr Text kRecordingOverran =
    Translatable("録音が長すぎたので、古い部分は消えました。残ったのは最後の %1 秒です。");
std::string RecordingOverranText(std::int32_t keptSeconds);

// A playback position or a transform that could not be had; also the caption
// of the notice that there is nothing to save.
inline constexpr Text kError = "error";

// The notice that a sound shorter than the frame is shown with the smallest frame.
inline constexpr Text kShortSound = Translatable("プログラムを閉じてください");
// Drawn into the wave view over a frame that clips.
inline constexpr Text kTooLoud = Translatable("音を小さくしてください。");

// Button and label captions.
inline constexpr Text kPlayCaption = Translatable("再生");
inline constexpr Text kStopCaption = Translatable("停止");
inline constexpr Text kRecordCaption = Translatable("録音");
inline constexpr Text kStopRecordCaption = Translatable("録音停止");
inline constexpr Text kNoiseIdleCaption = Translatable("雑音除去-録音時に押してください");
inline constexpr Text kNoiseRecordingCaption = Translatable("雑音除去-静かにして押してください");
inline constexpr Text kHarmonicLabelCaption = "Label1";

}  // namespace workspace::messages
