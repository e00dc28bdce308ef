#include "ui/control_tips.h"

#include <QCoreApplication>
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

const QHash<QString, const char*>& NamedTips() {
    static const QHash<QString, const char*> tips{
        {"PaintBoxGra",
         QT_TRANSLATE_NOOP("ControlTips",
                           "波形：今のフレームの音の波形です。\n"
                           "クリック：その位置のフレームの先頭からの時刻を表示します。")},
        {"PlayScrollBar",
         QT_TRANSLATE_NOOP("ControlTips",
                           "音の中の位置：動かすと、その位置のフレームを調べて表示します。")},
        {"ScrollBarWaveTimes", QT_TRANSLATE_NOOP("ControlTips", "波形の縦の拡大")},
        {"PaintBoxFft",
         QT_TRANSLATE_NOOP("ControlTips",
                           "スペクトル：今のフレームの周波数成分と、見つけたピークです。\n"
                           "Shift＋左クリック：ピーク検出のしきい値をその高さにします。\n"
                           "Shift＋右クリック：低域カットの周波数をその位置にします。")},
        {"ScrollBarFftTimes", QT_TRANSLATE_NOOP("ControlTips", "スペクトルの縦の拡大")},
        {"freq", QT_TRANSLATE_NOOP("ControlTips", "作る音の基本周波数（Hz）")},
        {"Labh", QT_TRANSLATE_NOOP("ControlTips", "作る音の高さ（基本周波数）")},
        {"Labh2", QT_TRANSLATE_NOOP("ControlTips", "作る音の高さ（基本周波数）")},
        {"LbfftValue",
         QT_TRANSLATE_NOOP("ControlTips",
                           "見つけたピッチ（Hz）\n右クリック：コマンドの一覧を開きます。")},
        {"Butopen", QT_TRANSLATE_NOOP("ControlTips", "WAV ファイルを開きます (Ctrl+O)")},
        {"Butsave", QT_TRANSLATE_NOOP("ControlTips", "今の音を WAV ファイルに保存します (Ctrl+S)")},
        {"PlayButton",
         QT_TRANSLATE_NOOP("ControlTips", "今の音を再生します。再生中に押すと止まります。")},
        {"RadioGroupchan", QT_TRANSLATE_NOOP("ControlTips", "録音のチャンネル数")},
        {"Butfftampfilset",
         QT_TRANSLATE_NOOP("ControlTips",
                           "録音中、静かにしているときに押すと、その音を雑音として差し引きます。")},
        {"Lbamptxt", QT_TRANSLATE_NOOP("ControlTips", "作る音の大きさ")},
        {"volume", QT_TRANSLATE_NOOP("ControlTips", "作る音の大きさ")},
        {"Lbamp", QT_TRANSLATE_NOOP("ControlTips", "作る音の大きさ")},
        {"Lbtimetxt", QT_TRANSLATE_NOOP("ControlTips", "作る音の長さ")},
        {"TBmixtime", QT_TRANSLATE_NOOP("ControlTips", "作る音の長さ（0.1 秒単位）")},
        {"LBmixtime", QT_TRANSLATE_NOOP("ControlTips", "作る音の長さ（秒）")},
        {"Transmit",
         QT_TRANSLATE_NOOP("ControlTips", "倍音のつまみの大きさで音を作って鳴らします。")},
        {"reset", QT_TRANSLATE_NOOP("ControlTips", "倍音の大きさを全部 0 に戻します。")},
    };
    return tips;
}

// Key 1 is C2, MIDI note 36.
constexpr int kMidiBeforeFirstKey = 35;

QString KeyTip(int key) {
    const QString note = QString::fromStdString(pitch::NoteName(kMidiBeforeFirstKey + key));
    QString tip = QCoreApplication::translate("ControlTips", "%1（%2 Hz）：クリックで鳴らします。")
                      .arg(note)
                      .arg(synth::KeyFrequency(key));
    if (const std::optional<char32_t> character = synth::CharacterForKey(key)) {
        const char32_t shown[] = {*character, U'\0'};
        tip += QCoreApplication::translate("ControlTips", "\nPC のキー：%1")
                   .arg(QString::fromUcs4(shown).toUpper());
    }
    return tip;
}

// The number after `prefix` in a name such as "TrackBar12", when it lies in 1 ... count.
std::optional<int> NumberAfter(const QString& name, QLatin1String prefix, int count) {
    if (!name.startsWith(prefix)) {
        return std::nullopt;
    }
    bool whole = false;
    const int number = name.mid(prefix.size()).toInt(&whole);
    if (!whole || number < 1 || number > count) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<QString> FixedTip(const QString& controlName) {
    if (const auto found = NamedTips().constFind(controlName); found != NamedTips().constEnd()) {
        return QCoreApplication::translate("ControlTips", *found);
    }
    if (controlName == QLatin1String("RecButton")) {
        return QCoreApplication::translate(
                   "ControlTips",
                   "マイクから録音します。録音中に押すと止まります。\n"
                   "録音できるのは最長でモノラル %1 秒、ステレオ %2 秒です。"
                   "それより長いと、古い部分から消えます。")
            .arg(workspace::LongestRecordingSeconds(1))
            .arg(workspace::LongestRecordingSeconds(2));
    }
    if (const auto k =
            NumberAfter(controlName, QLatin1String("TrackBar"), common::kHarmonicCount)) {
        return QCoreApplication::translate("ControlTips", "第 %1 倍音の大きさ（0〜100）").arg(*k);
    }
    if (const auto k = NumberAfter(controlName, QLatin1String("Label"), common::kHarmonicCount)) {
        return QCoreApplication::translate("ControlTips", "第 %1 倍音の周波数（Hz）").arg(*k);
    }
    if (const auto key = NumberAfter(controlName, QLatin1String("Panel"), synth::kKeyCount)) {
        return KeyTip(*key);
    }
    return std::nullopt;
}

QString FrameSizeTip(std::int32_t frameSize, std::int32_t sampleRate) {
    const QString duration = sampleRate > 0
                                 ? QCoreApplication::translate("ControlTips", "（%1 ms）")
                                       .arg(1000.0 * frameSize / sampleRate, 0, 'f', 1)
                                 : QString();
    return QCoreApplication::translate("ControlTips",
                                       "フレームの大きさ：%1 サンプル%2\n→：小さく　←：大きく")
        .arg(frameSize)
        .arg(duration);
}

QString RangeTip(double maxFrequency) {
    return QCoreApplication::translate("ControlTips",
                                       "スペクトルの範囲：0〜%1 Hz\n→：狭く　←：広く")
        .arg(maxFrequency, 0, 'f', maxFrequency == static_cast<std::int64_t>(maxFrequency) ? 0 : 1);
}

}  // namespace ui
