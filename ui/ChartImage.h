#pragma once
// A chart as a picture file of a chosen size in pixels: PNG (pixels) or SVG (vectors),
// chosen by the file's suffix. The chart is drawn anew at that size, without the hint
// caption the screen shows above it, and the file is written as every save is: a temporary
// file that replaces the target only when it is whole.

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

// Draws chart at size into fileName in the format of its suffix. Throws std::runtime_error
// with the text the user is shown when the suffix is neither, the picture does not fit into
// memory or the file cannot be written; the target is then as it was.
void WriteChartImage(TChart& chart, QSize size, const QString& fileName);
