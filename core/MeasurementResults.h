#pragma once
// The results of a measurement as the information list and the detail list show them:
// rows of label, value and unit, the labels in the language in use.

#include "core/DoseRules.h"

#include <QChar>
#include <QString>
#include <vector>

struct TMeasurementHeader;
class TSampleValues;

struct TResultRow {
    QString Label;
    QString Value;
    QString Unit;
};
using TResultRows = std::vector<TResultRow>;

// The rows of the information list (the whole measurement) and of the detail list (the
// zoom window); rows without a result stay empty.
inline constexpr int InformationRowCount = 14;
inline constexpr int DetailRowCount = 9;
// The longest text a list cell keeps.
inline constexpr int ListCellLength = 255;

// Rows of the information list (from 0).
enum TInformationRow {
    irSensor = 0,
    irDate = 2,
    irTime = 3,
    irThreshold = 5,
    irSampleRate = 6,
    irSampleTime = 7,
    irDose = 9,
    irMaximum = 11,
    irAverage = 12,
    irMinimum = 13,
};

// Rows of the detail list (from 0).
enum TDetailRow {
    drDose = 0,
    drMax = 2,
    drAverage = 3,
    drMin = 4,
};

// The sums over the numbers of rows firstRow..lastRow (from 0) and value columns
// 0..columns-1, row by row; throws the conversion error of a cell that is not a number.
TDoseSums SumValues(const TSampleValues& values, int firstRow, int lastRow, int columns);

// The information list of a measurement with the header h whose values add up to `sums`,
// one sample every `interval` seconds. An average needs at least one value.
TResultRows InformationRows(const TMeasurementHeader& h, const TDoseSums& sums, double interval,
                            QChar decimal, QChar timeSeparator);

// The detail list of a zoom window whose values add up to `sums`. A window without
// samples has no average and no minimum: those cells are empty.
TResultRows DetailRows(const TMeasurementHeader& h, const TDoseSums& sums, double interval,
                       QChar decimal);
