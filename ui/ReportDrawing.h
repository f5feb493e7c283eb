#pragma once
// Draws the report's fixed layout onto a PDF writer or a printer, as vectors: texts, the
// logo and both charts (drawn by the charts themselves, without their captions).

#include "core/ReportLayout.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QCPPainter;
class QPagedPaintDevice;
class TChart;

struct TReportContent {
    QImage Logo;
    TChart* OverviewChart = nullptr;
    TChart* ZoomChart = nullptr;
    int MemoLineCount = 0;
    // The value of a report variable while the given memo line (from 0) is printed.
    std::function<QString(const QString& name, int memoRecord)> Value;
    // The exposure analysis, when something of it is in use; printed after the zoom band,
    // on a page of its own when it does not fit below it.
    std::optional<TReportAnalysis> Analysis;
};

// Sets the device to A4 portrait with 10 mm margins and draws the pages. The device must
// work at 96 dots per inch, the report's own unit, so that the charts draw at the size
// they have on paper. False when the device cannot be painted on (a file that cannot be
// written, a printer that fails).
bool DrawReport(QPagedPaintDevice& device, const TReportContent& content);

// Draws one page (from 0) with the painter's origin at the top-left of the printable area
// and its unit a pixel at 96 per inch.
void DrawReportPage(QCPPainter& painter, const TReportContent& content, int page);
