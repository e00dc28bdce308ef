/*
 * Turns the outcome of reading or writing a WAV file into the text shown to the user, and builds
 * two notices that carry a length in seconds. The error texts are views of constants and literals,
 * so they stay valid and need no freeing. The notices are assembled on each call and belong to the
 * caller.
 */
#include "main/messages.h"

#include <cstdio>

namespace workspace::messages {

std::string_view ReadErrorText(wavfile::ReadError error) {
    using wavfile::ReadError;
    // There is no default case, so a compiler can warn about an enumerator left out. A value
    // outside the enumeration falls through to the empty text below.
    switch (error) {
        case ReadError::None:
            return "";
        case ReadError::NoFile:
            return kNoFile;
        case ReadError::NotWave:
            return kNoWave;
        case ReadError::NoFmt:
            return kNoFmt;
        case ReadError::ShortFmt:
            return kNoFmtSize;
        case ReadError::NotPcm:
            return "No fmttag";
        case ReadError::NoData:
            return kNoData;
        case ReadError::NoSamples:
            return "No read";
        case ReadError::NoRoom:
            return kNoSoundMemory;
    }
    return "";
}

std::string PartlyReadText(double seconds) {
    char length[32];
    // One decimal is kept, so 12.34 becomes "12.3". snprintf is bounded by the buffer and cuts off
    // a longer number.
    std::snprintf(length, sizeof length, "%.1f", seconds);
    return std::string("ファイルの一部を読めませんでした（読めたのは ") + length + " 秒）。";
}

std::string_view WriteErrorText(wavfile::WriteError error) {
    using wavfile::WriteError;
    switch (error) {
        case WriteError::None:
            return "";
        case WriteError::NotOpened:
            return kNoFile;
        case WriteError::NotWritten:
            return "No Write";
        case WriteError::FormNotStarted:
            return kNoWave;
        case WriteError::FmtNotStarted:
            return kNoFmt;
        case WriteError::FmtNotWritten:
            return kNoFmtSize;
        case WriteError::FmtNotEnded:
            return "No asend";
        case WriteError::DataNotStarted:
            return kNoData;
        case WriteError::DataNotEnded:
            return "No assend1";
        case WriteError::FormNotEnded:
            return "No assend2";
    }
    return "";
}

// Takes whole seconds: TellOverrun works out the length from the bytes kept and rounds it before
// the call.
std::string RecordingOverranText(std::int32_t keptSeconds) {
    return "録音が長すぎたので、古い部分は消えました。残ったのは最後の " +
           std::to_string(keptSeconds) + " 秒です。";
}

}  // namespace workspace::messages
