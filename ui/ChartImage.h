#pragma once
// A chart as a picture file of a chosen size in pixels: PNG (pixels) or SVG (vectors),
// chosen by the file's suffix. The chart is drawn anew at that size, without the hint
// caption the screen shows above it, into a recording on the window's thread (fast, as
// vectors); the recording is played into the picture and the file written on any thread
// (slow for large pictures), as every save is: a temporary file that replaces the target
// only when it is whole.

#include <QPicture>
#include <QSize>
#include <QString>
#include <optional>

class TChart;

enum class TImageFormat { Png, Svg };

// The smallest and largest width or height of a chart picture.
inline constexpr int MinImageSide = 100;
inline constexpr int MaxImageSide = 10000;

// The format a file name asks for by its suffix (any case); none for another suffix.
std::optional<TImageFormat> ImageFormatOf(const QString& fileName);

// The chart drawn at size for a picture in format. Throws std::runtime_error with the text
// the user is shown when the size is outside the limits.
QPicture RecordChart(TChart& chart, QSize size, TImageFormat format);

// Plays recording (of size) into fileName in format. Throws std::runtime_error with the
// text the user is shown when the picture does not fit into memory or the file cannot be
// written; the target is then as it was.
void WriteChartPicture(const QPicture& recording, QSize size, TImageFormat format,
                       const QString& fileName);
