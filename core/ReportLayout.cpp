/*
 * Builds the report's fixed list of bands once and hands it out by reference, works out the height
 * of the analysis band from its content, and lays the bands out on pages. PlaceReportBands walks
 * ReportBands in print order, repeats the memo-line band once per memo line and appends the
 * analysis band last when it has a height. Each TPlacedBand points into function-local statics, so
 * those pointers stay valid after the call returns.
 */
#include "core/ReportLayout.h"

namespace {

// An empty literal gives an empty line. That keeps a blank row between the dose and the
// max/avg/min lines, so label and value columns stay level.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList l;
    for (const char* t : texts)
        l << QString::fromLatin1(t);
    return l;
}

std::vector<TReportBand> makeBands() {
    using K = TReportBandKind;
    using P = TReportPictureKind;
    // Shared by the first text of the overview and zoom bands.
    const QRectF heading(2.1, 0, 185.2, 4.8);
    // The order here is the print order. Charts fill their box (KeepAspect false), while the logo
    // keeps its aspect ratio.
    return {
        {K::Title,
         32.0,
         {{QRectF(2.1, 11.6, 146.6, 8.0), lines({"[Titel]"}), 21, true}},
         {{P::Logo, QRectF(151.3, 0, 38.7, 32.0), true}}},
        {K::Overview,
         110.9,
         {{heading, lines({"[Graph]"}), 13, true},
          {QRectF(2.1, 79.4, 186.0, 4.8), lines({"Info:"}), 13, true},
          {QRectF(2.1, 84.7, 38.6, 24.6),
           lines({"[TMessbereich]", "[TDatum]", "[TZeit]", "[TThres]", "[TRate]", "[TSample]"})},
          {QRectF(40.7, 84.7, 52.9, 24.6),
           lines({"[Messbereich]", "[Datum]", "[Zeit]", "[Thres]", "[Rate]", "[Sample]"})},
          {QRectF(93.7, 84.7, 20.6, 24.0), lines({"[TDosis]", "", "[TMax]", "[TAvg]", "[TMin]"})},
          {QRectF(114.3, 84.7, 73.8, 24.0), lines({"[Dosis]", "", "[Max]", "[Avg]", "[Min]"})}},
         {{P::OverviewChart, QRectF(2.1, 5.7, 185.2, 73.4), false}}},
        {K::MemoHeading, 6.8, {{QRectF(2.1, 1.0, 185.2, 4.8), lines({"Memo:"}), 13, true}}, {}},
        {K::MemoLine, 6.0, {{QRectF(2.1, 1.0, 185.2, 4.8), lines({"[MemoLine]"})}}, {}},
        {K::Zoom,
         69.0,
         {{heading, lines({"Detail:"}), 13, true},
          {QRectF(125.9, 4.8, 20.1, 21.4),
           lines({"[tDDosis]", "", "[TDMax]", "[TDAvg]", "[TDMin]"})},
          {QRectF(146.1, 4.8, 41.3, 21.4), lines({"[DDosis]", "", "[DMax]", "[DAvg]", "[DMin]"})}},
         {{P::ZoomChart, QRectF(2.1, 4.8, 123.6, 46.5), false}}},
    };
}

} // namespace

const std::vector<TReportBand>& ReportBands() {
    // Built on the first call only. The reference and the Band pointers taken from it stay valid
    // for the rest of the run.
    static const std::vector<TReportBand> bands = makeBands();
    return bands;
}

double ReportAnalysisHeight(const TReportAnalysis& analysis) {
    using namespace ReportAnalysisLayout;
    // Example: verdict "FAIL", two verdict lines, a target, a pass summary with three rows and a
    // note of passes left out give 6.8 + 8 + 10 + 7 + 27 + 5 + 2 = 65.8 mm.
    double height = Heading;
    if (!analysis.Verdict.isEmpty())
        height += Verdict;
    height += Line * static_cast<double>(analysis.VerdictLines.size());
    if (!analysis.Target.isEmpty())
        height += Gap + Line;
    if (!analysis.PassSummary.isEmpty()) {
        // The two extra lines are the summary itself and the caption row.
        height += Gap + Line * (2 + static_cast<double>(analysis.PassRows.size()));
        if (!analysis.MorePasses.isEmpty())
            height += Line;
    }
    return height + Gap;
}

const TReportBand& ReportAnalysisBand() {
    // Height 0 and no objects. PlaceReportBands uses the height passed to it, and the content
    // comes from TReportAnalysis.
    static const TReportBand band{TReportBandKind::Analysis, 0, {}, {}};
    return band;
}

std::vector<TPlacedBand> PlaceReportBands(int memoLineCount, double analysisHeight) {
    std::vector<TPlacedBand> placed;
    int page = 0;
    double top = 0;
    auto place = [&](const TReportBand& band, int record, double height) {
        // A band taller than a page still starts at the top of one and is cut there.
        if (top > 0 && top + height > ReportPage::PrintableHeight + 1e-9) {
            ++page;
            top = 0;
        }
        placed.push_back({&band, record, page, top});
        top += height;
    };
    for (const TReportBand& band : ReportBands()) {
        if (band.Kind == TReportBandKind::MemoLine) {
            // The record number lets the memo-line variable pick line r of the memo.
            for (int r = 0; r < memoLineCount; ++r)
                place(band, r, band.Height);
        } else {
            place(band, 0, band.Height);
        }
    }
    // Zoom is the last of ReportBands, so the analysis follows it.
    if (analysisHeight > 0)
        place(ReportAnalysisBand(), 0, analysisHeight);
    return placed;
}
