#pragma once
// The fixed layout of the report: an A4 portrait page with 10 mm margins, filled from the
// top of its printable area with bands of text and picture objects. Positions are in
// millimetres from the left edge of the printable area and the top of their band; font
// sizes count pixels at 96 per inch.

#include <QRectF>
#include <QStringList>
#include <vector>

namespace ReportPage {
constexpr double Width = 210;
constexpr double Height = 297;
constexpr double Margin = 10;
constexpr double PrintableWidth = Width - 2 * Margin;
constexpr double PrintableHeight = Height - 2 * Margin;
constexpr double PixelsPerInch = 96;
constexpr double MillimetresPerInch = 25.4;
} // namespace ReportPage

// Text lines drawn top-left aligned in their box, without frame lines.
struct TReportText {
    QRectF Box;
    QStringList Lines; // a line "[Name]" shows the value of the variable Name
    double FontPixels = 13;
    bool Bold = false;
};

enum class TReportPictureKind { Logo, OverviewChart, ZoomChart };

struct TReportPicture {
    TReportPictureKind Kind;
    QRectF Box;
    bool KeepAspect; // centred in the box at its own aspect ratio, else stretched to fill
};

enum class TReportBandKind { Title, Overview, MemoHeading, MemoLine, Zoom, Analysis };

struct TReportBand {
    TReportBandKind Kind;
    double Height;
    std::vector<TReportText> Texts;
    std::vector<TReportPicture> Pictures;
};

// The bands of the report in the order they are printed; the memo-line band is printed
// once per memo line.
const std::vector<TReportBand>& ReportBands();

// The exposure analysis as the report prints it, after the zoom band: the verdict, the
// target dose result and the first passes. Empty texts are left out.
struct TReportAnalysis {
    QString Verdict; // "PASS" or "FAIL"
    bool Pass = true;
    QStringList VerdictLines; // the profile and the limits that failed
    QString Target;
    QString PassSummary; // heads the pass table; the table is printed only with it
    QStringList PassCaptions;
    std::vector<QStringList> PassRows; // at most ReportPassRows
    QString MorePasses;                // how many passes were left out, when some were
};

// The passes the report prints at most, so that the analysis fits one page.
constexpr int ReportPassRows = 30;

// The analysis band's lines, from its top (in mm): heading, verdict, verdict lines, target,
// pass summary, captions, rows and the note of passes left out.
namespace ReportAnalysisLayout {
constexpr double Heading = 6.8;
constexpr double Verdict = 8.0;
constexpr double Line = 5.0;
constexpr double Gap = 2.0;
} // namespace ReportAnalysisLayout

// The height of the analysis band in mm.
double ReportAnalysisHeight(const TReportAnalysis& analysis);
// The band the analysis is printed in (its height follows its content).
const TReportBand& ReportAnalysisBand();

// A band as placed: which band, the memo line it prints (from 0; 0 for other bands), the
// page (from 0) and its top in millimetres from the top of the printable area.
struct TPlacedBand {
    const TReportBand* Band;
    int MemoRecord;
    int Page;
    double Top;
};

// Places the bands one after the other from the top of the first page; a band that does
// not fit below the previous one starts a new page. The title band is printed on the first
// page only. With an analysis height above 0 the analysis band follows the zoom band.
std::vector<TPlacedBand> PlaceReportBands(int memoLineCount, double analysisHeight = 0);
