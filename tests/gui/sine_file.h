#pragma once

#include <QString>

// Writes one second of a 16-bit mono sine of `hz` at 22050 Hz, half of full
// scale, as a WAV file; fails the running test when it cannot.
void WriteSine(const QString& path, double hz);
