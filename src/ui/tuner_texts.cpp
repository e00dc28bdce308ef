/*
 * Supplies the tuner's wording and turns measured values and error codes into text. Wording that
 * depends on the language is looked up at the time of the call under the context TunerTexts, with
 * the Japanese text as the key, so it follows the translator installed by then; without a
 * translation the Japanese stands. Changing such a literal therefore cuts it off from its
 * translations until they are updated too.
 */
#include "ui/tuner_texts.h"

#include <QCoreApplication>
#include <cmath>
#include <variant>

#include "common/rounding.h"

namespace ui::tuner_texts {

QString Title() {
    return QCoreApplication::translate("TunerTexts", "チューナー — Quenmora");
}

// The & makes T the access key in the menu, so a translation needs its own.
QString Command() {
    return QCoreApplication::translate("TunerTexts", "チューナー(&T)");
}

QString InputCaption() {
    return QCoreApplication::translate("TunerTexts", "入力");
}

QString ClipWarning() {
    return QCoreApplication::translate("TunerTexts", "クリップ");
}

QString A4Caption() {
    return QStringLiteral("A4");
}

QString TranspositionCaption() {
    return QCoreApplication::translate("TunerTexts", "移調");
}

QString TemperamentCaption() {
    return QCoreApplication::translate("TunerTexts", "音律");
}

QString EqualTemperament() {
    return QCoreApplication::translate("TunerTexts", "平均律");
}

QString ChooseScale() {
    return QCoreApplication::translate("TunerTexts", "Scala ファイル...");
}

QString ScaleDialogTitle() {
    return QCoreApplication::translate("TunerTexts", "音律の Scala ファイル");
}

// Qt splits the filters at ;; and reads the patterns in the brackets, so a translation must keep
// both.
QString ScaleFilter() {
    return QCoreApplication::translate("TunerTexts", "Scala 音階 (*.scl);;すべてのファイル (*)");
}

QString ReferenceCaption() {
    return QCoreApplication::translate("TunerTexts", "主音");
}

QString InTuneCaption() {
    return QCoreApplication::translate("TunerTexts", "許容");
}

// The leading space belongs to the unit: Cents and the spin box in the settings bar put it
// directly after the number.
QString CentsUnit() {
    return QCoreApplication::translate("TunerTexts", " セント");
}

QString TranspositionChoice(tuning::Transposition transposition) {
    if (transposition == tuning::Transposition::Concert) {
        return QCoreApplication::translate("TunerTexts", "C (実音)");
    }
    // %1 is the concert pitch that the instrument's written C sounds.
    return QCoreApplication::translate("TunerTexts", "%1 管")
        .arg(QString::fromStdString(tuning::TranspositionName(transposition)));
}

QString Cents(double cents) {
    // Rounded first, so that -0.04 reads 0.0 and never -0.0.
    const double tenths = static_cast<double>(common::RoundEven(cents * 10.0)) / 10.0;
    // The sign is added by hand because QString::number writes no plus and uses a hyphen for
    // minus: -3.26 becomes -33 / 10 and reads −3.3.
    const QString sign = tenths > 0.0   ? QStringLiteral("+")
                         : tenths < 0.0 ? QStringLiteral("−")
                                        : QString();
    return sign + QString::number(std::abs(tenths), 'f', 1) + CentsUnit();
}

// One decimal, with a point in any language: 440 reads 440.0 Hz.
QString Hertz(double hz) {
    return QString::number(hz, 'f', 1) + QStringLiteral(" Hz");
}

// Takes a fraction: 0.873 reads 87 %. The last % has no digit after it, so arg leaves it alone.
QString Confidence(double confidence) {
    return QCoreApplication::translate("TunerTexts", "信頼度 %1 %")
        .arg(common::RoundEven(confidence * 100.0));
}

// A deviation of exactly the limit still counts as in tune. The value is not rounded here: with a
// limit of 5, 5.04 is too high, though Cents shows it as +5.0.
QString Direction(double cents, double inTuneCents) {
    if (cents < -inTuneCents) {
        return QCoreApplication::translate("TunerTexts", "低い ♭");
    }
    if (cents > inTuneCents) {
        return QCoreApplication::translate("TunerTexts", "高い ♯");
    }
    return QCoreApplication::translate("TunerTexts", "● 合っています");
}

QString InputProblem(tuner::InputProblem problem) {
    // None gives an empty text. Without a default branch, a compiler that checks enumerations can
    // point out a value added later.
    switch (problem) {
        case tuner::InputProblem::NoServer:
            return QCoreApplication::translate(
                "TunerTexts", "サウンドサーバーが動いていないため、入力デバイスがありません。");
        case tuner::InputProblem::NoDevice:
            return QCoreApplication::translate(
                "TunerTexts", "入力デバイスがありません。マイクをつないでください。");
        case tuner::InputProblem::MonitorOnly:
            return QCoreApplication::translate(
                "TunerTexts",
                "既定の入力が出力のモニターになっていて、マイクではありません。"
                "サウンドの設定で入力を選んでください。");
        case tuner::InputProblem::NotStarted:
            return QCoreApplication::translate(
                "TunerTexts",
                "入力デバイスを開けません。サウンドサーバーが動いているか確かめてください。");
        case tuner::InputProblem::DeviceLost:
            return QCoreApplication::translate(
                "TunerTexts",
                "入力デバイスが止まりました。サウンドサーバーが終わったか、デバイスが外されました"
                "。");
        case tuner::InputProblem::SoundDropped:
            return QCoreApplication::translate("TunerTexts",
                                               "サウンドサーバーが入力の音の一部を落としました。");
        case tuner::InputProblem::None:
            break;
    }
    return {};
}

QString Retrying() {
    return QCoreApplication::translate("TunerTexts", "戻りしだい続けます。");
}

namespace {

QString ScalaText(const tuning::ScalaError& error) {
    const QString at = error.line > 0
                           ? QCoreApplication::translate("TunerTexts", "%1 行目: ").arg(error.line)
                           : QString();
    switch (error.problem) {
        case tuning::ScalaProblem::Unreadable:
            return QCoreApplication::translate("TunerTexts", "ファイルを読めません");
        case tuning::ScalaProblem::NoCount:
            return QCoreApplication::translate(
                "TunerTexts", "Scala ファイルではありません（音の数がありません）");
        case tuning::ScalaProblem::BadCount:
            return at + QCoreApplication::translate("TunerTexts", "音の数が整数ではありません");
        case tuning::ScalaProblem::NoNotes:
            return at + QCoreApplication::translate("TunerTexts", "音階に音がありません");
        case tuning::ScalaProblem::MissingNote:
            return QCoreApplication::translate("TunerTexts",
                                               "最後の音より前にファイルが終わっています");
        case tuning::ScalaProblem::BadNote:
            return at + QCoreApplication::translate(
                            "TunerTexts", "音はセント（小数点つき）か 3/2 のような比で書きます");
        case tuning::ScalaProblem::BadRatio:
            return at + QCoreApplication::translate(
                            "TunerTexts", "比は分子も分母も 0 より大きくなければなりません");
    }
    return {};
}

// These problems concern the scale as a whole or one of its notes, so the texts give no line,
// unlike those of ScalaText.
QString TemperamentText(const tuning::TemperamentError& error) {
    switch (error.problem) {
        case tuning::TemperamentProblem::NotTwelveNotes:
            return QCoreApplication::translate("TunerTexts",
                                               "音名をつけられるのは 12 音の音階だけです");
        case tuning::TemperamentProblem::NotOctave:
            return QCoreApplication::translate(
                "TunerTexts", "音階の最後の音はオクターブ（2/1）でなければなりません");
        case tuning::TemperamentProblem::OutOfPlace:
            return QCoreApplication::translate(
                       "TunerTexts",
                       "音階の %1 番目の音が平均律の音から 100 セント以上離れています")
                .arg(error.note);
    }
    return {};
}

}  // namespace

// Expects a load that failed: if it holds neither error, the reason stays empty but the sentence
// about equal temperament is still written.
QString ScaleProblem(const QString& file, const tuning::ScaleFileLoad& load) {
    QString why;
    if (const auto* error = std::get_if<tuning::ScalaError>(&load)) {
        why = ScalaText(*error);
    } else if (const auto* error = std::get_if<tuning::TemperamentError>(&load)) {
        why = TemperamentText(*error);
    }
    // Both values go into one arg call, which fills the places in a single pass; with two calls, a
    // %2 in the file's name would be taken for a place.
    return QCoreApplication::translate("TunerTexts", "%1: %2。平均律で測ります。").arg(file, why);
}

}  // namespace ui::tuner_texts
