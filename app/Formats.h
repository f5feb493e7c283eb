#pragma once
// Number texts the program writes, with a given decimal character.

#include <QChar>
#include <QString>

// The shortest text that shows the value with up to 15 significant digits: no trailing
// zeros, no decimal character for whole numbers, no thousands separator; very large or
// small values in exponent form ("1E20", "1E-5").
QString FormatShortest(double value, QChar decimal);
