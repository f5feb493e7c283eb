#include "programs/lumisond/Evaluate.h"

#include "core/DecimalScope.h"
#include "core/DoseRules.h"
#include "core/FileSource.h"
#include "core/FormatSettings.h"
#include "core/MeasurementHeader.h"
#include "core/MeasurementResults.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "core/TimeWindow.h"
#include "core/Translation.h"
#include "logic/MeasurementReader.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

void printError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

void printRows(const TResultRows& rows) {
    for (const TResultRow& row : rows) {
        const QStringList cells = {row.Label.left(ListCellLength), row.Value.left(ListCellLength),
                                   row.Unit.left(ListCellLength)};
        const QString line =
            cells.join(QString()).isEmpty() ? QString() : cells.join(QLatin1Char('\t'));
        std::fputs(line.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
    }
}

// The lists of a measurement read from a file, the zoom window where a first read puts it.
int evaluate(const QString& fileName) {
    TFileSource file(fileName);
    TMeasurementRead read = ReadMeasurement(file, fileName);
    TMeasurementHeader h;
    TakeOverHead(h, read.Head);
    const int rowCount = static_cast<int>(read.Rows.RowCount());
    if (rowCount == 0) {
        printError(Tr(QStringLiteral("File does not contain data!")));
        return 1;
    }
    const double interval = 1.0 / h.SampleRate;
    h.Duration = rowCount / (h.SampleRate * 86400.0);
    // The file's decimal character is the program's while its numbers are read.
    FormatSettings.DecimalSeparator = h.Decimal;
    const TDecimalScope scope(h.Decimal);

    TSampleTable table;
    table.Assign({Tr(QStringLiteral("Time")), Tr(QStringLiteral("Irradiance"))},
                 std::move(read.Rows));
    TSampleValues values(table);
    values.Update(h.Decimal.toLatin1());
    const TDoseSums overall = SumValues(values, 0, values.Rows() - 1, values.ValueColumns());
    const TResultRows information =
        InformationRows(h, overall, interval, h.Decimal, FormatSettings.TimeSeparator);

    double first = FirstWindowLineStart;
    double second = SecondWindowLineStart;
    KeepWindowInside(first, second,
                     OverviewTimeRange(values.Rows(), values.ValueColumns(), interval));
    const std::optional<TTimeRange> window = ShowableRange(first, second);
    TDoseSums windowSums;
    if (window) {
        const TRowRange rows = WindowRows(window->Lower, window->Upper, interval, values.Rows());
        windowSums =
            SumValues(values, rows.First - 1, rows.Last - 1, std::min(values.ValueColumns(), 1));
    }
    printRows(information);
    printRows(DetailRows(h, windowSums, interval, h.Decimal));
    return 0;
}

} // namespace

int EvaluateFile(const QString& fileName) {
    int result = 1;
    try {
        result = evaluate(fileName);
    } catch (const std::exception& e) {
        printError(QString::fromLocal8Bit(e.what()));
    }
    std::fflush(stdout);
    return result;
}
