/*
 * Reads a measurement file and prints its information rows, then its detail rows, to standard
 * output as tab-separated lines. A failure prints the reader's message to standard error and gives
 * 1.
 */
#include "programs/lumisond/Evaluate.h"

#include "core/FormatSettings.h"
#include "core/MeasurementResults.h"
#include "logic/FileEvaluation.h"
#include "programs/lumisond/Console.h"

#include <cstdio>
#include <exception>

namespace {

void printRows(const TResultRows& rows) {
    for (const TResultRow& row : rows) {
        const QStringList cells = {row.Label.left(ListCellLength), row.Value.left(ListCellLength),
                                   row.Unit.left(ListCellLength)};
        // A row whose cells are all empty after cutting each to ListCellLength prints as an empty
        // line, not as two tabs.
        const QString line =
            cells.join(QString()).isEmpty() ? QString() : cells.join(QLatin1Char('\t'));
        std::fputs(line.toLocal8Bit().constData(), stdout);
        std::fputc('\n', stdout);
    }
}

} // namespace

int EvaluateFile(const QString& fileName) {
    // Stays 1 unless both lists were printed, so an exception in the detail rows still fails the
    // command.
    int result = 1;
    try {
        const TFileEvaluation evaluation(fileName);
        const TMeasurementHeader& h = evaluation.Header();
        printRows(InformationRows(h, evaluation.Overall(), evaluation.Interval(), h.Decimal,
                                  FormatSettings.TimeSeparator));
        printRows(DetailRows(h, evaluation.WindowSums(), evaluation.Interval(), h.Decimal));
        result = 0;
    } catch (const std::exception& e) {
        PrintError(QString::fromLocal8Bit(e.what()));
    }
    // Flushed on failure too, so information rows printed before an exception reach the output.
    std::fflush(stdout);
    return result;
}
