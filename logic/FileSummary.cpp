/*
 * Tells measurement files apart from other files by their first line, and condenses one file into
 * a TMeasurementSummary. SummariseMeasurementFile leaves all reading and summing to
 * TFileEvaluation. It only copies across the header fields, the stretch figures and a pass count.
 */
#include "logic/FileSummary.h"

#include "core/Passes.h"
#include "core/SampleValues.h"
#include "logic/FileEvaluation.h"

#include <QFile>
#include <vector>

bool LacksMeasurementMark(const QString& fileName) {
    static const QByteArray mark = QByteArrayLiteral("Lumisond Data File");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte beyond the mark is read so the character after it can be checked: the mark must end
    // its line.
    const QByteArray start = file.read(mark.size() + 1);
    if (start.isEmpty() && file.error() != QFileDevice::NoError)
        return false;
    // "Lumisond Data File\r\n" passes, and so does a file holding only the mark. "Lumisond Data
    // Files" fails, because 's' is not a line end.
    return !start.startsWith(mark) ||
           (start.size() > mark.size() && start.back() != '\r' && start.back() != '\n');
}

TMeasurementSummary SummariseMeasurementFile(const QString& fileName) {
    const TFileEvaluation evaluation(fileName);
    const TMeasurementHeader& h = evaluation.Header();

    TMeasurementSummary s;
    s.File = fileName;
    s.ShownFile = fileName;
    s.Serial = h.SerialNumber;
    s.Sensor = h.SpectralRange;
    s.StartDate = h.StartDate;
    s.StartTime = h.StartTime;
    s.SampleRate = h.SampleRate;
    // Duration is counted from the rows. For example, 600 rows at 10 samples/s give 60 s.
    s.DurationS = static_cast<double>(evaluation.Values().Rows()) / h.SampleRate;
    s.Unit = h.Unit;
    s.DoseUnit = h.DoseUnit;
    const TStretchFigures figures = StretchFigures(evaluation.Overall(), evaluation.Interval());
    s.Dose = figures.Dose;
    s.Max = figures.Max;
    s.Average = figures.Average;
    s.Min = figures.Min;
    // Passes follow the first value column, at the trigger threshold, with no gap or
    // duration rule.
    std::vector<double> storage;
    s.Passes = static_cast<long long>(FindPasses(FirstValueColumn(evaluation.Values(), storage),
                                                 h.SampleRate, {h.Threshold, 0, 0})
                                          .size());
    return s;
}
