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

enum class TReportBandKind { Title, Overview, MemoHeading, MemoLine, Zoom };

struct TReportBand {
    TReportBandKind Kind;
    double Height;
    std::vector<TReportText> Texts;
    std::vector<TReportPicture> Pictures;
};

// The bands of the report in the order they are printed; the memo-line band is printed
// once per memo line.
const std::vector<TReportBand>& ReportBands();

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
// page only.
std::vector<TPlacedBand> PlaceReportBands(int memoLineCount);
