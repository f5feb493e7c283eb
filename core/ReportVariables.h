#pragma once
// The values of the report's variables. They are read from the cells of the measurement
// information list and the detail list, so the report shows exactly what the window shows.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct TReportSources {
    // Cell texts by (column, row), both counted from 1.
    std::function<QString(int column, int row)> Info;
    std::function<QString(int column, int row)> Detail;
    // The translation of an English text in the language in use.
    std::function<QString(const QString& english)> Translate;
    QStringList MemoLines;
    int MemoRecord = 0; // the memo line being printed, from 0
};

// The value of the variable `name` (compared without regard to case); nothing for a name
// the report does not know.
std::optional<QString> ReportValue(const QString& name, const TReportSources& sources);

// A template line that consists of a name in square brackets is replaced by the value of
// that variable; any other line stays as it is. Unknown names give an empty line.
QString ResolveReportLine(const QString& line,
                          const std::function<std::optional<QString>(const QString&)>& value);
