/*
 * Turns a report variable name into its text. Each table is tried in order, first match wins: list
 * cells, the rate, labels, fixed translated texts, then the current memo line. List cells come
 * through the Info and Detail callbacks by (column, row): column 1 holds the label, 2 the value
 * and 3 the unit. A name in no table yields nullopt, which ResolveReportLine turns into an empty
 * line.
 */
#include "core/ReportVariables.h"

namespace {

// Selects which callback a cell entry reads.
enum TList { lInfo, lDetail };

// A value joined from list cells: the value cell, then a blank and the unit cell when
// the unit column is given.
struct TCellValue {
    const char* Name;
    TList List;
    int Row;
    bool WithUnit;
};

// The rows are those of the lists. Rate (row 7) is missing here because its unit text comes from
// Translate, not from a cell.
constexpr TCellValue cellValues[] = {
    {"Datum", lInfo, 3, false},   {"Zeit", lInfo, 4, false},   {"Messbereich", lInfo, 1, false},
    {"Thres", lInfo, 6, true},    {"Sample", lInfo, 8, false}, {"Dosis", lInfo, 10, true},
    {"Max", lInfo, 12, true},     {"Avg", lInfo, 13, true},    {"Min", lInfo, 14, true},
    {"DDosis", lDetail, 1, true}, {"DMax", lDetail, 3, true},  {"DAvg", lDetail, 4, true},
    {"DMin", lDetail, 5, true},
};

// Labels taken from the information list (already in the language in use), with ":".
struct TLabelValue {
    const char* Name;
    int Row;
};

// Each label reads column 1 of the same row as its value, e.g. TThres and Thres both use row 6.
constexpr TLabelValue labelValues[] = {
    {"TDatum", 3}, {"TZeit", 4}, {"TMessbereich", 1}, {"TThres", 6}, {"TRate", 7}, {"TSample", 8},
};

// Fixed English texts, translated.
struct TTextValue {
    const char* Name;
    const char* English;
};

constexpr TTextValue textValues[] = {
    {"Titel", "Lumisond Measurement"},
    {"Graph", "Graph"},
    {"TDosis", "Dose:"},
    {"TMax", "Max.:"},
    {"TAvg", "Average:"},
    {"TMin", "Min.:"},
    {"TDDosis", "Dose:"},
    {"TDMax", "Max.:"},
    {"TDAvg", "Average:"},
    {"TDMin", "Min.:"},
};

// Case-insensitive, so "datum" finds "Datum".
bool is(const QString& name, const char* entry) {
    return name.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> ReportValue(const QString& name, const TReportSources& s) {
    for (const TCellValue& v : cellValues) {
        if (!is(name, v.Name))
            continue;
        const auto& cell = v.List == lInfo ? s.Info : s.Detail;
        QString text = cell(2, v.Row);
        // Example: value "12.5" and unit "mJ" give "12.5 mJ". An empty unit cell still leaves the
        // trailing blank.
        if (v.WithUnit)
            text += QLatin1Char(' ') + cell(3, v.Row);
        return text;
    }
    if (is(name, "Rate"))
        return s.Info(2, 7) + s.Translate(QStringLiteral(" samples/second"));
    for (const TLabelValue& v : labelValues)
        if (is(name, v.Name))
            return s.Info(1, v.Row) + QLatin1Char(':');
    for (const TTextValue& v : textValues)
        if (is(name, v.Name))
            return s.Translate(QString::fromLatin1(v.English));
    // QStringList::value gives an empty string for a MemoRecord outside the list.
    if (is(name, "MemoLine"))
        return s.MemoLines.value(s.MemoRecord);
    return std::nullopt;
}

QString ResolveReportLine(const QString& line,
                          const std::function<std::optional<QString>(const QString&)>& value) {
    // Only a line that is a whole bracketed name is replaced. "Info:" or "x[y]" come back
    // unchanged, and "[]" asks value for an empty name.
    if (line.size() < 2 || !line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')))
        return line;
    // mid drops both brackets, and nullopt becomes an empty line.
    return value(line.mid(1, line.size() - 2)).value_or(QString());
}
