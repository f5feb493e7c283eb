/*
 * Builds the clipboard text of the sample table: tab-joined column names, a blank line, then one
 * tab-joined line per row. Names are added as QString text, while the cells are gathered as bytes
 * and widened by Latin-1 in one step.
 */
#include "core/TableText.h"

#include "core/SampleTable.h"

#include <string>

QString SampleTableText(const TSampleTable& table) {
    QString names;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        if (c > 0)
            names += QLatin1Char('\t');
        names += table.ColumnName(c);
    }
    names += QStringLiteral("\n\n");

    // The cells are 8-bit texts; they are joined as bytes and widened once.
    std::string cells;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColumnCount(); ++c) {
            if (c > 0)
                cells += '\t';
            cells += table.Cell(r, c);
        }
        cells += '\n';
    }
    return names + QString::fromLatin1(cells.data(), static_cast<qsizetype>(cells.size()));
}
