/*
 * Builds a measurement in memory and gives it to the window's document. fillHeader sets the
 * header, the sample interval and the decimal and separator settings. Each fill function then
 * turns rows of cell texts into a TSampleRows and assigns it with the column names. FillValues
 * first formats doubles into time and value texts; FillGenerated writes its synthetic curve
 * straight into the rows. ShowFilledMeasurement then shows the result as the end of a file read
 * does.
 */
#include "support/MeasurementFill.h"

#include "core/FormatSettings.h"
#include "core/SampleTable.h"
#include "logic/MeasurementDocument.h"
#include "logic/ProgramSettings.h"
#include "ui/GraphPage.h"
#include "ui/MainWindow.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

void fillHeader(TMainWindow& window, const TFillHeader& header, std::size_t rowCount) {
    TMeasurementDocument& document = window.Document();
    TMeasurementHeader h = document.Header();
    h.SampleRate = header.SampleRate;
    h.Decimal = header.Decimal;
    h.Separator = header.Separator;
    h.MeasuringRange = header.MeasuringRange;
    h.Threshold = header.Threshold;
    h.Unit = header.Unit;
    h.DoseUnit = header.DoseUnit;
    // Duration is in days, rows divided by samples per day; for example, 86400 rows at 1 sample
    // per second give 1.0.
    h.Duration = static_cast<double>(rowCount) / (header.SampleRate * 86400.0);
    h.Loaded = rowCount > 0;
    document.SetHeader(h);
    // The interval is in seconds per sample; for example, 4 samples per second give 0.25.
    document.SetSampleInterval(1.0 / header.SampleRate);
    // The program-wide decimal separator is set to match the one written into the cell texts.
    FormatSettings.DecimalSeparator = header.Decimal;
    window.Settings().SetSeparators(header.Decimal, header.Separator);
}

// "hh:mm:ss" of a sample's time.
std::string timeText(std::size_t row, int rate) {
    // Whole seconds; for example, row 14902 at rate 4 gives 3725 s, written "01:02:05". Hours do
    // not wrap, so 90000 s gives "25:00:00".
    const std::size_t s = row / static_cast<std::size_t>(rate);
    char text[32];
    std::snprintf(text, sizeof text, "%02zu:%02zu:%02zu", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string valueText(double v, char decimal) {
    char text[64];
    // The shortest text that reads back as the same double, for example 2.5 as "2.5" and 3 as "3";
    // its point is then replaced by the decimal character.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    std::string s(text, end);
    for (char& c : s)
        if (c == '.')
            c = decimal;
    return s;
}

} // namespace

void FillMeasurement(TMainWindow& window, const std::vector<std::vector<std::string>>& rows,
                     const TFillHeader& header) {
    fillHeader(window, header, rows.size());
    TSampleRows cells(static_cast<int>(header.Columns.size()), header.Decimal.toLatin1());
    std::vector<std::string_view> row;
    for (const auto& r : rows) {
        // The views point into the strings of rows, and the buffer of row is reused for every row.
        row.assign(r.begin(), r.end());
        cells.AppendRow(row.data(), static_cast<int>(row.size()));
    }
    window.Document().Table().Assign(header.Columns, std::move(cells));
}

void FillValues(TMainWindow& window, const std::vector<double>& values, const TFillHeader& header) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back(
            {timeText(i, header.SampleRate), valueText(values[i], header.Decimal.toLatin1())});
    FillMeasurement(window, rows, header);
}

void FillGenerated(TMainWindow& window, int rows, const TFillHeader& header, double peak) {
    fillHeader(window, header, static_cast<std::size_t>(rows));
    TSampleRows cells(2, header.Decimal.toLatin1());
    cells.Reserve(static_cast<std::size_t>(rows), static_cast<std::size_t>(rows) * 16);
    // A fixed seed makes every call produce the same noise; (noise >> 16) % 1000 / 10.0 adds 0 to
    // 99.9.
    unsigned noise = 12345;
    for (int i = 0; i < rows; ++i) {
        // Irradiance rising and falling once over the measurement, with a little noise.
        noise = noise * 1103515245u + 12345u;
        // sin² is 0 at the first row and 1 at the middle; for example, with rows = 100, row 50
        // gets peak plus its noise.
        const double day = std::sin(3.14159265358979 * i / rows);
        // Rounded to hundredths, so the fixed two-decimal text below shows the value exactly.
        const double v = std::round((peak * day * day + (noise >> 16) % 1000 / 10.0) * 100) / 100;
        const std::string time = timeText(static_cast<std::size_t>(i), header.SampleRate);
        char value[32];
        const int n = static_cast<int>(
            std::to_chars(value, value + sizeof value, v, std::chars_format::fixed, 2).ptr - value);
        for (int k = 0; k < n; ++k)
            if (value[k] == '.')
                value[k] = header.Decimal.toLatin1();
        const std::string_view row[2] = {time, std::string_view(value, n)};
        cells.AppendRow(row, 2);
    }
    cells.ShrinkToFit();
    window.Document().Table().Assign(header.Columns, std::move(cells));
}

void ShowFilledMeasurement(TMainWindow& window) {
    window.ShowMeasurement();
}
