/*
 * Orders measurement summaries and writes them as CSV text. SortByStart gives a total order, so
 * equal starts never depend on reading order. SummaryCsvLine writes its fields in the order that
 * SummaryCsvHeader names them, and SummaryCsvText puts the header line first and then one line per
 * summary.
 */
#include "core/MeasurementSummary.h"

#include "core/CsvText.h"
#include "core/EvaluationJson.h"

#include <algorithm>
#include <tuple>

void SortByStart(std::vector<TMeasurementSummary>& summaries) {
    std::sort(summaries.begin(), summaries.end(),
              [](const TMeasurementSummary& a, const TMeasurementSummary& b) {
                  // The compare goes in order: date, then time, then shown name, then full path.
                  // Two files with the same start and the same shown name are still ordered by
                  // their paths.
                  return std::tie(a.StartDate, a.StartTime, a.ShownFile, a.File) <
                         std::tie(b.StartDate, b.StartTime, b.ShownFile, b.File);
              });
}

std::string SummaryCsvHeader() {
    return "file,serial,sensor,start,duration_s,sample_rate,unit,dose,dose_unit,max,average,min,"
           "passes\n";
}

std::string SummaryCsvLine(const TMeasurementSummary& s) {
    std::string line;
    const auto separate = [&line] { line.push_back(','); };
    AppendCsvField(line, s.ShownFile);
    separate();
    AppendCsvField(line, s.Serial);
    separate();
    AppendCsvField(line, s.Sensor);
    separate();
    AppendCsvField(line, IsoStartText(s.StartDate, s.StartTime));
    separate();
    AppendCsvNumber(line, s.DurationS);
    separate();
    AppendCsvNumber(line, s.SampleRate);
    separate();
    AppendCsvField(line, s.Unit);
    separate();
    AppendCsvNumber(line, s.Dose);
    separate();
    AppendCsvField(line, s.DoseUnit);
    separate();
    AppendCsvNumber(line, s.Max);
    separate();
    // A missing Average or Min leaves an empty field between two commas, so every line keeps 13
    // fields.
    if (s.Average)
        AppendCsvNumber(line, *s.Average);
    separate();
    if (s.Min)
        AppendCsvNumber(line, *s.Min);
    separate();
    // The pass count is written through the number formatter as a double.
    AppendCsvNumber(line, static_cast<double>(s.Passes));
    line.push_back('\n');
    return line;
}

std::string SummaryCsvText(const std::vector<TMeasurementSummary>& summaries) {
    std::string text = SummaryCsvHeader();
    for (const TMeasurementSummary& s : summaries)
        text += SummaryCsvLine(s);
    return text;
}
