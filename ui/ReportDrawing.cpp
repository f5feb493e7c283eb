/*
 * Draws the report pages onto a paged paint device. DrawReport sets the page to A4 portrait, opens
 * a vectorised QCPPainter, counts the pages and calls DrawReportPage for each page in turn.
 * DrawReportPage walks the bands placed by PlaceReportBands and keeps those on the requested page.
 * For each one it draws either the analysis band or the band's pictures and then its texts,
 * shifted down by the band's top. Texts get their variable values through content.Value with the
 * band's memo record, so a repeated memo band prints its own line.
 */
#include "ui/ReportDrawing.h"

#include "core/ReportLayout.h"
#include "core/ReportVariables.h"
#include "ui/Chart.h"
#include "ui/Translate.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <vector>

namespace {

// Layout boxes are in millimetres and the painter works in pixels at 96 per inch, so 10 mm becomes
// about 37.8 pixels.
constexpr double pixelsPerMm = ReportPage::PixelsPerInch / ReportPage::MillimetresPerInch;

// A box of the layout in the painter's pixels, for a band whose top lies at `top` mm.
QRectF toPixels(const QRectF& mm, double top) {
    // Only the vertical position takes the band's top. A box at 5 mm inside a band whose top is at
    // 100 mm lands at 105 mm, while its x and size are only scaled.
    return {mm.x() * pixelsPerMm, (mm.y() + top) * pixelsPerMm, mm.width() * pixelsPerMm,
            mm.height() * pixelsPerMm};
}

void drawText(QPainter& painter, const TReportText& text, const QRectF& box,
              const std::function<std::optional<QString>(const QString&)>& value) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(text.FontPixels));
    font.setBold(text.Bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, painter.device());
    // The small inner gap keeps the text off the box's edges, as on the screen's lists.
    const QRectF inner = box.adjusted(2, 1, -2, 0);
    // The clip is saved and restored so that it does not limit what is drawn after this text.
    painter.save();
    painter.setClipRect(box);
    // Each line is placed at its baseline (top plus ascent) and then moved down by the font
    // height. Lines beyond the box's bottom are cut by the clip, and over-long lines end in an
    // ellipsis.
    double y = inner.top();
    for (const QString& line : text.Lines) {
        const QString shown =
            metrics.elidedText(ResolveReportLine(line, value), Qt::ElideRight, inner.width());
        painter.drawText(QPointF(inner.left(), y + metrics.ascent()), shown);
        y += metrics.height();
    }
    painter.restore();
}

void drawLogo(QPainter& painter, const QImage& logo, const QRectF& box) {
    // A report without a logo simply leaves its box empty.
    if (logo.isNull())
        return;
    // The logo keeps its aspect ratio and is centred. A 200 by 100 logo in a 100 by 100 box
    // becomes 100 by 50, 25 pixels below the box's top.
    const QSizeF size = QSizeF(logo.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.drawImage(target, logo);
}

// The chart draws itself into the box at the box's size. Its caption is hidden meanwhile,
// and its layout is restored for the screen afterwards.
void drawChart(QCPPainter& painter, TChart* chart, const QRectF& box) {
    // A missing chart leaves its box empty.
    if (!chart)
        return;
    QCPItemText* caption = chart->CaptionItem();
    const bool captionShown = caption->visible();
    caption->setVisible(false);
    painter.save();
    painter.translate(box.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), box.size()));
    // toPainter lays the chart out at the box's size. The replot below lays it out again for its
    // widget.
    chart->toPainter(&painter, qRound(box.width()), qRound(box.height()));
    painter.restore();
    caption->setVisible(captionShown);
    chart->replot();
}

// One unclipped line of text, cut with an ellipsis to the box's width less the inner gap.
void drawLine(QPainter& painter, const QString& text, const QRectF& box, double fontPixels,
              bool bold, const QColor& colour = Qt::black) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(fontPixels));
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetricsF metrics(font, painter.device());
    const QRectF inner = box.adjusted(2, 1, -2, 0);
    painter.drawText(QPointF(inner.left(), inner.top() + metrics.ascent()),
                     metrics.elidedText(text, Qt::ElideRight, inner.width()));
}

// The analysis band: heading, the verdict in its colour, the target dose result and the
// pass table, line under line from the band's top at `top` mm.
void drawAnalysis(QPainter& painter, const TReportAnalysis& analysis, double top) {
    using namespace ReportAnalysisLayout;
    constexpr double left = 2.1;
    constexpr double width = 185.2;
    double y = top;
    // Each line is drawn 1 mm below the running y and then advances y by its own height, so the
    // heights from ReportAnalysisLayout decide the spacing.
    auto line = [&](const QString& text, double height, double font, bool bold,
                    const QColor& colour = Qt::black) {
        drawLine(painter, text, toPixels(QRectF(left, 1.0, width, height), y), font, bold, colour);
        y += height;
    };
    line(Tr(QStringLiteral("Exposure analysis:")), Heading, 13, true);
    // The verdict is drawn in one colour for a pass and another for a fail.
    if (!analysis.Verdict.isEmpty())
        line(analysis.Verdict, Verdict, 21, true,
             analysis.Pass ? QColor(0x1a, 0x7f, 0x37) : QColor(0xc6, 0x28, 0x28));
    for (const QString& text : analysis.VerdictLines)
        line(text, Line, 13, false);
    if (!analysis.Target.isEmpty()) {
        y += Gap;
        line(analysis.Target, Line, 13, false);
    }
    if (analysis.PassSummary.isEmpty())
        return;
    y += Gap;
    line(analysis.PassSummary, Line, 13, true);
    // Number, start, duration, peak, average, dose.
    static constexpr double columns[] = {0, 14, 44, 74, 112, 150, width};
    // Cell c spans columns[c] to columns[c + 1]. The first cell is 14 mm wide and the sixth runs
    // from 150 mm to the full width of 185.2 mm. Cells beyond the sixth are not drawn.
    auto row = [&](const QStringList& cells, bool bold) {
        for (int c = 0; c < cells.size() && c < 6; ++c)
            drawLine(painter, cells[c],
                     toPixels(QRectF(left + columns[c], 1.0, columns[c + 1] - columns[c], Line), y),
                     13, bold);
        y += Line;
    };
    row(analysis.PassCaptions, true);
    for (const QStringList& cells : analysis.PassRows)
        row(cells, false);
    if (!analysis.MorePasses.isEmpty())
        line(analysis.MorePasses, Line, 13, false);
}

double analysisHeight(const TReportContent& content) {
    // Without an analysis the height is 0. DrawReport and DrawReportPage both place the bands with
    // this same height, so they agree on the pages.
    return content.Analysis ? ReportAnalysisHeight(*content.Analysis) : 0.0;
}

} // namespace

void DrawReportPage(QCPPainter& painter, const TReportContent& content, int page) {
    for (const TPlacedBand& placed :
         PlaceReportBands(content.MemoLineCount, analysisHeight(content))) {
        // Bands of other pages are placed but not drawn.
        if (placed.Page != page)
            continue;
        const TReportBand& band = *placed.Band;
        if (band.Kind == TReportBandKind::Analysis) {
            drawAnalysis(painter, *content.Analysis, placed.Top);
            continue;
        }
        for (const TReportPicture& picture : band.Pictures) {
            const QRectF box = toPixels(picture.Box, placed.Top);
            switch (picture.Kind) {
            case TReportPictureKind::Logo:
                drawLogo(painter, content.Logo, box);
                break;
            case TReportPictureKind::OverviewChart:
                drawChart(painter, content.OverviewChart, box);
                break;
            case TReportPictureKind::ZoomChart:
                drawChart(painter, content.ZoomChart, box);
                break;
            }
        }
        // The memo record of the placed band picks which memo line the variables show.
        const auto value = [&](const QString& name) -> std::optional<QString> {
            return content.Value(name, placed.MemoRecord);
        };
        for (const TReportText& text : band.Texts)
            drawText(painter, text, toPixels(text.Box, placed.Top), value);
    }
}

bool DrawReport(QPagedPaintDevice& device, const TReportContent& content) {
    using namespace ReportPage;
    // The margins make the painter's origin the top-left of the printable area, which the band
    // positions assume.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(Margin, Margin, Margin, Margin),
                                     QPageLayout::Millimeter));
    QCPPainter painter;
    if (!painter.begin(&device))
        return false;
    // The charts are kept as vectors and are not cached as pixmaps, so the PDF scales without
    // blur.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    // Hairlines of the charts become one pixel of the report, as wide as on the screen.
    painter.setMode(QCPPainter::pmNonCosmetic);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page count follows the last placed band. A last band on page 1 gives two pages.
    const int pages =
        PlaceReportBands(content.MemoLineCount, analysisHeight(content)).back().Page + 1;
    for (int page = 0; page < pages; ++page) {
        // Every page after the first is started on the device. If that fails, the report is
        // reported as not drawn.
        if (page > 0 && !device.newPage())
            return false;
        DrawReportPage(painter, content, page);
    }
    return painter.end();
}
