/*
 * Builds the Japanese tooltip texts for the window's controls, picked by a control's object name.
 * FixedTip looks first in a table of exact names, then tries the numbered families of sliders,
 * labels and piano keys, whose texts are composed from the number. FrameSizeTip and RangeTip
 * instead format values handed to them, so a caller has to ask again when the setting changes.
 * Nothing here touches a widget or keeps a setting.
 */
#include "ui/control_tips.h"

#include <QHash>

#include "common/harmonic_count.h"
#include "main/recording_limits.h"
#include "main/tformmain.h"
#include "pitch/note_naming.h"
#include "synth/note_keyboard.h"
#include "synth/pc_keyboard.h"

using workspace::Label;
using workspace::Panel;
using workspace::TrackBar;

namespace ui {

namespace {

// The table is built at the first call and then kept, so the recording limits in it are worked out
// once. Keys must match the controls' object names exactly, case included.
const QHash<QString, QString>& NamedTips() {
    static const QHash<QString, QString> tips{
        {"PaintBoxGra",
         "波形：今のフレームの音の波形です。\n"
         "クリック：その位置のフレームの先頭からの時刻を表示します。"},
        {"PlayScrollBar", "音の中の位置：動かすと、その位置のフレームを調べて表示します。"},
        {"ScrollBarWaveTimes", "波形の縦の拡大"},
        {"PaintBoxFft",
         "スペクトル：今のフレームの周波数成分と、見つけたピークです。\n"
         "Shift＋左クリック：ピーク検出のしきい値をその高さにします。\n"
         "Shift＋右クリック：低域カットの周波数をその位置にします。"},
        {"ScrollBarFftTimes", "スペクトルの縦の拡大"},
        {"freq", "作る音の基本周波数（Hz）"},
        {"Labh", "作る音の高さ（基本周波数）"},
        {"Labh2", "作る音の高さ（基本周波数）"},
        {"LbfftValue", "見つけたピッチ（Hz）\n右クリック：コマンドの一覧を開きます。"},
        {"Butopen", "WAV ファイルを開きます (Ctrl+O)"},
        {"Butsave", "今の音を WAV ファイルに保存します (Ctrl+S)"},
        {"PlayButton", "今の音を再生します。再生中に押すと止まります。"},
        {"RecButton", QStringLiteral("マイクから録音します。録音中に押すと止まります。\n"
                                     "録音できるのは最長でモノラル %1 秒、ステレオ %2 秒です。"
                                     "それより長いと、古い部分から消えます。")
                          .arg(workspace::LongestRecordingSeconds(1))
                          .arg(workspace::LongestRecordingSeconds(2))},
        {"RadioGroupchan", "録音のチャンネル数"},
        {"Butfftampfilset", "録音中、静かにしているときに押すと、その音を雑音として差し引きます。"},
        {"Lbamptxt", "作る音の大きさ"},
        {"volume", "作る音の大きさ"},
        {"Lbamp", "作る音の大きさ"},
        {"Lbtimetxt", "作る音の長さ"},
        {"TBmixtime", "作る音の長さ（0.1 秒単位）"},
        {"LBmixtime", "作る音の長さ（秒）"},
        {"Transmit", "倍音のつまみの大きさで音を作って鳴らします。"},
        {"reset", "倍音の大きさを全部 0 に戻します。"},
    };
    return tips;
}

// Key 1 is C2, MIDI note 36.
constexpr int kMidiBeforeFirstKey = 35;

// Takes a key counted from 1: key 13 becomes MIDI note 35 + 13 = 48, an octave above key 1.
QString KeyTip(int key) {
    const QString note = QString::fromStdString(pitch::NoteName(kMidiBeforeFirstKey + key));
    QString tip = QStringLiteral("%1（%2 Hz）：クリックで鳴らします。")
                      .arg(note)
                      .arg(synth::KeyFrequency(key));
    if (const std::optional<char32_t> character = synth::CharacterForKey(key)) {
        // fromUcs4 is given no length here, so it reads up to the closing zero.
        const char32_t shown[] = {*character, U'\0'};
        tip += QStringLiteral("\nPC のキー：%1").arg(QString::fromUcs4(shown).toUpper());
    }
    return tip;
}

// The number after `prefix` in a name such as "TrackBar12", when it lies in 1 ... count.
std::optional<int> NumberAfter(const QString& name, QLatin1String prefix, int count) {
    if (!name.startsWith(prefix)) {
        return std::nullopt;
    }
    // toInt clears the flag for an empty rest or one with other characters in it, so a bare
    // "Panel" gets no number.
    bool whole = false;
    const int number = name.mid(prefix.size()).toInt(&whole);
    if (!whole || number < 1 || number > count) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<QString> FixedTip(const QString& controlName) {
    // The iterator and the end it is compared with must come from the same hash, which holds
    // because NamedTips returns its one static table.
    if (const auto found = NamedTips().constFind(controlName); found != NamedTips().constEnd()) {
        return *found;
    }
    if (const auto k =
            NumberAfter(controlName, QLatin1String("TrackBar"), common::kHarmonicCount)) {
        return QStringLiteral("第 %1 倍音の大きさ（0〜100）").arg(*k);
    }
    if (const auto k = NumberAfter(controlName, QLatin1String("Label"), common::kHarmonicCount)) {
        return QStringLiteral("第 %1 倍音の周波数（Hz）").arg(*k);
    }
    if (const auto key = NumberAfter(controlName, QLatin1String("Panel"), synth::kKeyCount)) {
        return KeyTip(*key);
    }
    return std::nullopt;
}

QString FrameSizeTip(std::int32_t frameSize, std::int32_t sampleRate) {
    // The factor 1000.0 makes this a floating-point division: 2048 samples at 44100 Hz give 46.4
    // ms. With a rate of zero or less the duration is left out and %2 becomes empty.
    const QString duration =
        sampleRate > 0 ? QStringLiteral("（%1 ms）").arg(1000.0 * frameSize / sampleRate, 0, 'f', 1)
                       : QString();
    return QStringLiteral("フレームの大きさ：%1 サンプル%2\n→：小さく　←：大きく")
        .arg(frameSize)
        .arg(duration);
}

QString RangeTip(double maxFrequency) {
    // A whole frequency is shown without decimals and another with one, so 11025 gives "11025" and
    // 5512.5 gives "5512.5". The value must fit in 64 bits for the cast.
    return QStringLiteral("スペクトルの範囲：0〜%1 Hz\n→：狭く　←：広く")
        .arg(maxFrequency, 0, 'f', maxFrequency == static_cast<std::int64_t>(maxFrequency) ? 0 : 1);
}

}  // namespace ui
