#pragma once
// Small fixed lists of label, value and unit cells, as the device view, the measurement
// information list and the detail list use them.

#include <QString>
#include <initializer_list>

class QTableWidget;
class QWidget;

// A list without headers, with the given rows, column widths and row height; every cell
// exists from the start, so alignment set on a column stays with its cells.
QTableWidget* MakeReportList(QWidget* parent, const char* name, int rows,
                             std::initializer_list<int> columnWidths, int rowHeight);

// Writes a cell (row and column from 0), cut to the 255 characters a cell holds.
void SetCellText(QTableWidget* list, int row, int column, const QString& text);
QString CellText(const QTableWidget* list, int row, int column);
void SetColumnAlignment(QTableWidget* list, int column, Qt::Alignment alignment);
void ClearCells(QTableWidget* list);

// How a label, value and unit list gets its width.
enum class TListWidth {
    FromLayout, // the layout decides; the label column gives way when the numbers need room
    FromColumns // the list is as wide as its columns
};

// Keeps the values of a label, value and unit list whole: whenever a cell or the list's width
// changes, the value column (1) widens to its longest text, never below the width it had
// when this was called, and the unit column keeps room for its longest text.
void KeepValuesWhole(QTableWidget* list, TListWidth width);
