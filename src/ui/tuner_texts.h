#pragma once

#include <QString>

#include "tuner/live/live_tuner.h"
#include "tuning/temperament.h"
#include "tuning/transposition.h"

// Every text of the tuner window, in one place.
namespace ui::tuner_texts {

QString Title();
// The command that opens and closes the window, with its menu accelerator.
QString Command();
QString InputCaption();
QString ClipWarning();
QString A4Caption();
QString TranspositionCaption();
QString TemperamentCaption();
QString EqualTemperament();
QString ChooseScale();
QString ScaleDialogTitle();
QString ScaleFilter();
QString ReferenceCaption();
QString InTuneCaption();
// The unit after a number of cents, with its space.
QString CentsUnit();
// "B♭ 管", or "C (実音)" for no transposition.
QString TranspositionChoice(tuning::Transposition transposition);

// The deviation to 0.1 cent with its sign, and its unit.
QString Cents(double cents);
QString Hertz(double hz);
QString Confidence(double confidence);
// Which way to go, in words: the in-tune zone without its colour.
QString Direction(double cents, double inTuneCents);

QString InputProblem(tuner::InputProblem problem);
QString Retrying();
QString ScaleProblem(const QString& file, const tuning::ScaleFileLoad& load);

}  // namespace ui::tuner_texts
