#pragma once
// Number and time texts the program writes and the numbers it reads, each with the
// separator character passed in (the callers pass the program-wide number format's).

#include <QChar>
#include <QString>
#include <string_view>

// The shortest text that shows the value with up to 15 significant digits: no trailing
// zeros, no decimal character for whole numbers, no thousands separator; very large or
// small values in exponent form ("1E20", "1E-5"). The text reads back with TryParseNumber
// as the number it shows, also for the largest doubles.
QString FormatShortest(double value, QChar decimal);

// General notation with the given number of significant digits: plain decimal form while
// the value has no more integer digits than that and is at least 0.0001 (in magnitude),
// exponent form otherwise ("1.2345679E8"; the mark is "e" when "E" is the decimal
// character); trailing zeros are dropped. Not-a-number and infinities read "NAN", "INF" and
// "-INF".
QString FormatGeneral(double value, int significantDigits, QChar decimal);

// An evaluation result: rounded to 8 significant digits, then written with exactly two
// decimals ("2468.14", "7654322.00"); a value with more than 8 integer digits after that
// rounding is written in general notation with 8 significant digits instead.
QString FormatResult(double value, QChar decimal);

// The time of day of a date-time value (days since 30 December 1899) as "hh:nn:ss".
QString FormatClockTime(double dateTime, QChar timeSeparator);
// A duration in days as "hh:nn:ss"; the hours go on counting past 23.
QString FormatDuration(double days, QChar timeSeparator);
// A time in seconds since the start of a measurement as "hh:nn:ss:zzz" (milliseconds
// last); the hours go on counting past 23, a time before the start has a leading minus.
QString FormatCursorTime(double seconds, QChar timeSeparator);
// An axis label for a time in seconds: "h:mm:ss", with the given number of decimals of
// the seconds, and a leading minus below zero.
QString FormatAxisTime(double seconds, int secondDecimals);

// Reads a decimal number written with the given decimal character: optional blanks around
// it, an optional sign, digits with at most one decimal character, an optional exponent.
// No thousands separators. Returns false when the text is not such a number or too large.
bool TryParseNumber(std::string_view text, char decimal, double& value);
// As TryParseNumber, but a text that is not a number throws std::runtime_error with the
// message the user sees ("'abc' is not a valid floating point value").
double ParseNumber(std::string_view text, char decimal);
