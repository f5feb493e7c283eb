// libFuzzer target: any bytes as a measurement file through the whole read that File > Open
// and --evaluate do: header and memo block, table pass, number check, then the evaluation of
// the whole measurement and of a zoom window, and the texts shown for them. Checks that
// nothing crashes and that the read keeps its promises on any input.

#include "FileFuzzing.h"
#include "core/DoseRules.h"
#include "core/Formats.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

// The texts the information and detail lists show for a set of sums.
void showSums(const TDoseSums& sums, double interval, char decimal) {
    const QChar d = QChar::fromLatin1(decimal);
    FormatResult(static_cast<double>(sums.Sum.Value() * interval), d);
    FormatResult(sums.Maximum, d);
    FormatResult(sums.Minimum, d);
    if (sums.Count > 0)
        FormatResult(static_cast<double>(sums.Average()), d);
}

void evaluate(const TReadResult& read) {
    const TFileHead& head = read.head;
    const QChar decimal = QChar::fromLatin1(head.decimal);
    const TDateParts date = DecodeDate(head.date);
    Require(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31,
            "the start date decodes to a calendar date");
    FormatClockTime(head.time, QLatin1Char(':'));
    FormatShortest(head.range, decimal);
    FormatShortest(head.threshold, decimal);

    TSampleTable table;
    const std::size_t rowCount = read.rows.RowCount();
    table.Assign({QStringLiteral("Time"), QStringLiteral("Irradiance")}, TSampleRows(read.rows));
    Require(static_cast<std::size_t>(table.RowCount()) == rowCount, "the table keeps every row");
    TSampleValues values(table);
    values.Update(head.decimal);
    Require(values.Rows() == table.RowCount() && values.ValueColumns() == 1,
            "one value column per row");
    const int rows = values.Rows();
    try {
        values.CheckNumbers(0, rows - 1, 1);
        Require(!read.badCell, "the number check and the evaluation agree on bad cells");
    } catch (const std::runtime_error&) {
        Require(read.badCell.has_value(), "the evaluation refuses only what the check refused");
        return;
    }
    TDoseSums whole;
    whole.Add(values.RowValues(0), values.RowValues(rows));
    Require(whole.Count == rows, "every row is summed");
    const double interval = 1.0 / head.sampleRate;
    FormatDuration(rows / (head.sampleRate * 86400.0), QLatin1Char(':'));
    showSums(whole, interval, head.decimal);

    // A zoom window over the second half of the measurement, and one over all of it.
    const double length = rows * interval;
    for (const auto& [low, high] : {std::pair{length / 2, length}, std::pair{0.0, length}}) {
        const TRowRange range = WindowRows(low, high, interval, rows);
        Require(range.Empty() || (range.First >= 1 && range.Last <= rows),
                "a window's rows lie in the table");
        TDoseSums window;
        if (!range.Empty())
            window.Add(values.RowValues(range.First - 1), values.RowValues(range.Last));
        showSums(window, interval, head.decimal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TReadResult read = ReadMeasurementBytes(bytes);
    if (read.headError) {
        Require(read.headError->line >= 1 && read.headError->line <= 12,
                "a header error names a header line");
        return 0;
    }
    if (read.tableError) {
        Require(read.tableError->kind == TFileFormatError::Kind::CellTooLong &&
                    read.tableError->line >= 1,
                "a table error names the row of a cell too long to keep");
        return 0;
    }

    Require(read.head.sampleRate >= 1, "the sample rate is at least 1");
    Require(std::isfinite(read.head.range) && std::isfinite(read.head.threshold),
            "header numbers are finite");
    if (read.badCell) {
        Require(read.badCell->row < read.rows.RowCount() && read.badCell->column == 1,
                "a bad cell lies in the table's value column");
        double value = 0;
        Require(!TryParseNumber(read.rows.Cell(read.badCell->row, read.badCell->column),
                                read.head.decimal, value),
                "a bad cell is not a number");
    }
    if (read.rows.RowCount() > 0)
        evaluate(read);
    return 0;
}
