#pragma once
// The sample table as text for the clipboard: the column names joined by tabs, a blank
// line, then one line per row with its cells joined by tabs. Lines end with a line feed
// alone; cells are copied exactly as they stand.

#include <QString>

class TSampleTable;

QString SampleTableText(const TSampleTable& table);
