#include "ui/tuner_texts.h"

#include <cmath>
#include <variant>

#include "common/rounding.h"

namespace ui::tuner_texts {

QString Title() {
    return QStringLiteral("チューナー — Quenmora");
}

QString Command() {
    return QStringLiteral("チューナー(&T)");
}

QString InputCaption() {
    return QStringLiteral("入力");
}

QString ClipWarning() {
    return QStringLiteral("クリップ");
}

QString A4Caption() {
    return QStringLiteral("A4");
}

QString TranspositionCaption() {
    return QStringLiteral("移調");
}

QString TemperamentCaption() {
    return QStringLiteral("音律");
}

QString EqualTemperament() {
    return QStringLiteral("平均律");
}

QString ChooseScale() {
    return QStringLiteral("Scala ファイル...");
}

QString ScaleDialogTitle() {
    return QStringLiteral("音律の Scala ファイル");
}

QString ScaleFilter() {
    return QStringLiteral("Scala 音階 (*.scl);;すべてのファイル (*)");
}

QString ReferenceCaption() {
    return QStringLiteral("主音");
}

QString InTuneCaption() {
    return QStringLiteral("許容");
}

QString CentsUnit() {
    return QStringLiteral(" セント");
}

QString TranspositionChoice(tuning::Transposition transposition) {
    if (transposition == tuning::Transposition::concert) {
        return QStringLiteral("C (実音)");
    }
    return QString::fromStdString(tuning::TranspositionName(transposition)) + QStringLiteral(" 管");
}

QString Cents(double cents) {
    // Rounded first, so that -0.04 reads 0.0 and never -0.0.
    const double tenths = static_cast<double>(common::RoundEven(cents * 10.0)) / 10.0;
    const QString sign = tenths > 0.0   ? QStringLiteral("+")
                         : tenths < 0.0 ? QStringLiteral("−")
                                        : QString();
    return sign + QString::number(std::abs(tenths), 'f', 1) + CentsUnit();
}

QString Hertz(double hz) {
    return QString::number(hz, 'f', 1) + QStringLiteral(" Hz");
}

QString Confidence(double confidence) {
    return QStringLiteral("信頼度 %1 %").arg(common::RoundEven(confidence * 100.0));
}

QString Direction(double cents, double inTuneCents) {
    if (cents < -inTuneCents) {
        return QStringLiteral("低い ♭");
    }
    if (cents > inTuneCents) {
        return QStringLiteral("高い ♯");
    }
    return QStringLiteral("● 合っています");
}

QString InputProblem(tuner::InputProblem problem) {
    switch (problem) {
        case tuner::InputProblem::noServer:
            return QStringLiteral("サウンドサーバーが動いていないため、入力デバイスがありません。");
        case tuner::InputProblem::noDevice:
            return QStringLiteral("入力デバイスがありません。マイクをつないでください。");
        case tuner::InputProblem::monitorOnly:
            return QStringLiteral(
                "既定の入力が出力のモニターになっていて、マイクではありません。"
                "サウンドの設定で入力を選んでください。");
        case tuner::InputProblem::notStarted:
            return QStringLiteral(
                "入力デバイスを開けません。サウンドサーバーが動いているか確かめてください。");
        case tuner::InputProblem::deviceLost:
            return QStringLiteral(
                "入力デバイスが止まりました。サウンドサーバーが終わったか、デバイスが外されました"
                "。");
        case tuner::InputProblem::soundDropped:
            return QStringLiteral("サウンドサーバーが入力の音の一部を落としました。");
        case tuner::InputProblem::none:
            break;
    }
    return {};
}

QString Retrying() {
    return QStringLiteral("戻りしだい続けます。");
}

namespace {

QString ScalaText(const tuning::ScalaError& error) {
    const QString at = error.line > 0 ? QStringLiteral("%1 行目: ").arg(error.line) : QString();
    switch (error.problem) {
        case tuning::ScalaProblem::unreadable:
            return QStringLiteral("ファイルを読めません");
        case tuning::ScalaProblem::noCount:
            return QStringLiteral("Scala ファイルではありません（音の数がありません）");
        case tuning::ScalaProblem::badCount:
            return at + QStringLiteral("音の数が整数ではありません");
        case tuning::ScalaProblem::noNotes:
            return at + QStringLiteral("音階に音がありません");
        case tuning::ScalaProblem::missingNote:
            return QStringLiteral("最後の音より前にファイルが終わっています");
        case tuning::ScalaProblem::badNote:
            return at + QStringLiteral("音はセント（小数点つき）か 3/2 のような比で書きます");
        case tuning::ScalaProblem::badRatio:
            return at + QStringLiteral("比は分子も分母も 0 より大きくなければなりません");
    }
    return {};
}

QString TemperamentText(const tuning::TemperamentError& error) {
    switch (error.problem) {
        case tuning::TemperamentProblem::notTwelveNotes:
            return QStringLiteral("音名をつけられるのは 12 音の音階だけです");
        case tuning::TemperamentProblem::notOctave:
            return QStringLiteral("音階の最後の音はオクターブ（2/1）でなければなりません");
        case tuning::TemperamentProblem::outOfPlace:
            return QStringLiteral("音階の %1 番目の音が平均律の音から 100 セント以上離れています")
                .arg(error.note);
    }
    return {};
}

}  // namespace

QString ScaleProblem(const QString& file, const tuning::ScaleFileLoad& load) {
    QString why;
    if (const auto* error = std::get_if<tuning::ScalaError>(&load)) {
        why = ScalaText(*error);
    } else if (const auto* error = std::get_if<tuning::TemperamentError>(&load)) {
        why = TemperamentText(*error);
    }
    return file + QStringLiteral(": ") + why + QStringLiteral("。平均律で測ります。");
}

}  // namespace ui::tuner_texts
