// The report's variables (which cells each one reads) and the placing of its bands.

#include "core/PdfPrintScaling.h"
#include "core/ReportLayout.h"
#include "core/ReportVariables.h"

#include <gtest/gtest.h>

namespace {

// Every cell names itself: "I23" is column 2, row 3 of the information list.
TReportSources namedCells() {
    // Translate wraps the English text in angle brackets so translated labels are told apart from
    // cell text. MemoRecord 1 selects "second" from MemoLines, counting from 0.
    TReportSources s;
    s.Info = [](int column, int row) { return QStringLiteral("I%1%2").arg(column).arg(row); };
    s.Detail = [](int column, int row) { return QStringLiteral("D%1%2").arg(column).arg(row); };
    s.Translate = [](const QString& english) { return QStringLiteral("<%1>").arg(english); };
    s.MemoLines = {QStringLiteral("first"), QStringLiteral("second")};
    s.MemoRecord = 1;
    return s;
}

// Value variables read column 2 of an information row. Those with a unit, such as Thres and Dosis,
// add column 3 after a blank. The D variables read rows 1 and 3 to 5 of the detail list. The T
// labels either read column 1 with a colon added or are translated texts, and Rate appends a
// translated unit.
TEST(ReportVariables, ValuesComeFromTheirCells) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"Titel", "<Lumisond Measurement>"},
        {"Graph", "<Graph>"},
        {"Datum", "I23"},
        {"Zeit", "I24"},
        {"Messbereich", "I21"},
        {"Thres", "I26 I36"},
        {"Rate", "I27< samples/second>"},
        {"Sample", "I28"},
        {"Dosis", "I210 I310"},
        {"Max", "I212 I312"},
        {"Avg", "I213 I313"},
        {"Min", "I214 I314"},
        {"DDosis", "D21 D31"},
        {"DMax", "D23 D33"},
        {"DAvg", "D24 D34"},
        {"DMin", "D25 D35"},
        {"MemoLine", "second"},
        {"TDatum", "I13:"},
        {"TZeit", "I14:"},
        {"TMessbereich", "I11:"},
        {"TThres", "I16:"},
        {"TRate", "I17:"},
        {"TSample", "I18:"},
        {"TDosis", "<Dose:>"},
        {"TMax", "<Max.:>"},
        {"TAvg", "<Average:>"},
        {"TMin", "<Min.:>"},
        {"TDDosis", "<Dose:>"},
        {"TDMax", "<Max.:>"},
        {"TDAvg", "<Average:>"},
        {"TDMin", "<Min.:>"},
        // Names are compared without regard to case, as the template writes them.
        {"tDDosis", "<Dose:>"},
        {"dmin", "D25 D35"},
        {"MEMOLINE", "second"},
    };
    const TReportSources sources = namedCells();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = ReportValue(QString::fromLatin1(c.name), sources);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->toStdString(), c.value);
    }
    // An empty name, an unknown name, or one that only begins or ends like a known name gives no
    // value at all, not an empty string.
    for (const char* unknown : {"", "Info", "Dosis2", "Memo"})
        EXPECT_FALSE(ReportValue(QString::fromLatin1(unknown), sources).has_value()) << unknown;
}

// Record 2 lies past the two memo lines, so the value is present but empty.
TEST(ReportVariables, MemoLineOutsideTheCopyIsEmpty) {
    TReportSources sources = namedCells();
    sources.MemoRecord = 2;
    EXPECT_EQ(ReportValue(QStringLiteral("MemoLine"), sources), QString());
}

// A line is replaced only when the whole line is one bracketed name. A known name gives its value,
// and an unknown or empty name gives an empty line. Text beside the brackets, or a lone "[",
// leaves the line as written.
TEST(ReportVariables, OnlyWholeBracketedLinesAreReplaced) {
    const auto value = [](const QString& name) -> std::optional<QString> {
        if (name == QLatin1String("Known"))
            return QStringLiteral("value");
        return std::nullopt;
    };
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"[Known]", "value"},       {"[Unknown]", ""},          {"Info:", "Info:"}, {"", ""},
        {"[Known] x", "[Known] x"}, {"x [Known]", "x [Known]"}, {"[", "["},         {"[]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveReportLine(QString::fromLatin1(c.line), value).toStdString(), c.shown)
            << c.line;
}

// Each text and picture box must start at 0 or later and end within both the printable width and
// its band's height. The 1e-9 absorbs rounding in the summed millimetres.
TEST(ReportLayout, EveryObjectLiesInsideItsBandAndThePrintableWidth) {
    for (const TReportBand& band : ReportBands()) {
        std::vector<QRectF> boxes;
        for (const auto& t : band.Texts)
            boxes.push_back(t.Box);
        for (const auto& p : band.Pictures)
            boxes.push_back(p.Box);
        for (const QRectF& box : boxes) {
            SCOPED_TRACE(static_cast<int>(band.Kind));
            EXPECT_GE(box.left(), 0);
            EXPECT_LE(box.right(), ReportPage::PrintableWidth + 1e-9);
            EXPECT_GE(box.top(), 0);
            EXPECT_LE(box.bottom(), band.Height + 1e-9);
        }
    }
}

TEST(ReportLayout, BandsFlowDownThePageAndOntoNewPages) {
    using K = TReportBandKind;
    struct Placed {
        K kind;
        int record, page;
        double top;
    };
    const struct {
        const char* name;
        int memoLines;
        std::vector<Placed> expected; // the bands from the first memo heading on
    } cases[] = {
        {"no memo", 0, {{K::MemoHeading, 0, 0, 142.9}, {K::Zoom, 0, 0, 149.7}}},
        {"three lines",
         3,
         {{K::MemoHeading, 0, 0, 142.9},
          {K::MemoLine, 0, 0, 149.7},
          {K::MemoLine, 1, 0, 155.7},
          {K::MemoLine, 2, 0, 161.7},
          {K::Zoom, 0, 0, 167.7}}},
        // Nine lines end at 203.7 mm; the zoom band still fits (272.7 of 277 mm).
        {"nine lines", 9, {{K::Zoom, 0, 0, 203.7}}},
        // A tenth line pushes the zoom band onto a second page.
        {"ten lines", 10, {{K::Zoom, 0, 1, 0}}},
        // 21 lines fit below the memo heading; the 22nd starts the second page.
        {"thirty lines",
         30,
         {{K::MemoLine, 20, 0, 269.7}, {K::MemoLine, 21, 1, 0}, {K::Zoom, 0, 1, 54}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TPlacedBand> placed = PlaceReportBands(c.memoLines);
        // Four fixed bands plus one per memo line, so ten lines give 14 placed bands.
        ASSERT_EQ(placed.size(), 4u + static_cast<std::size_t>(c.memoLines));
        EXPECT_EQ(placed[0].Band->Kind, K::Title);
        EXPECT_EQ(placed[0].Top, 0);
        EXPECT_EQ(placed[1].Band->Kind, K::Overview);
        EXPECT_DOUBLE_EQ(placed[1].Top, 32.0);
        for (const Placed& e : c.expected) {
            // Bands are matched by kind and memo record, because all MemoLine bands share one
            // kind; the other bands are expected with record 0.
            const auto found =
                std::find_if(placed.begin(), placed.end(), [&](const TPlacedBand& p) {
                    return p.Band->Kind == e.kind && p.MemoRecord == e.record;
                });
            ASSERT_NE(found, placed.end());
            EXPECT_EQ(found->Page, e.page);
            EXPECT_NEAR(found->Top, e.top, 1e-9);
        }
    }
}

} // namespace

namespace {

// A minimal PDF holding a catalog and an empty page tree. Its xref table starts at byte 110, the
// value the update's /Prev must carry.
const char smallPdf[] = "%PDF-1.4\n"
                        "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n"
                        "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                        "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n"
                        "0000000058 00000 n \n"
                        "trailer\n<<\n/Size 3\n/Root 1 0 R\n>>\nstartxref\n110\n%%EOF\n";

// The original bytes must stay as a prefix, with the change appended as an update. The update
// holds a new object 1 carrying /ViewerPreferences, a one-entry xref section and a trailer that
// keeps /Size and /Root.
TEST(PdfPrintScaling, CatalogUpdatedAtTheEndWithRightOffsets) {
    const QByteArray original(smallPdf);
    const QByteArray updated = WithoutPrintScaling(original);
    ASSERT_TRUE(updated.startsWith(original));
    const QByteArray update = updated.mid(original.size());

    // startxref points at the new cross-reference section, whose one entry points at the
    // new catalog object.
    const qsizetype startXref = updated.lastIndexOf("startxref\n") + 10;
    const qsizetype xrefAt =
        updated.mid(startXref, updated.indexOf('\n', startXref) - startXref).toLongLong();
    ASSERT_TRUE(updated.mid(xrefAt).startsWith("xref\n1 1\n")) << update.constData();
    // After "xref\n1 1\n", which is 9 bytes, comes the 20-byte entry: a 10-digit offset,
    // generation 00000 and the in-use mark "n".
    const QByteArray entry = updated.mid(xrefAt + 9, 20);
    EXPECT_TRUE(entry.endsWith(" 00000 n \n")) << entry.constData();
    const qsizetype objectAt = entry.left(10).toLongLong();
    const QByteArray object = updated.mid(objectAt, updated.indexOf("endobj", objectAt) - objectAt);
    EXPECT_TRUE(object.startsWith("1 0 obj\n<<")) << object.constData();
    EXPECT_TRUE(object.contains("/Type /Catalog"));
    EXPECT_TRUE(object.contains("/Pages 2 0 R"));
    EXPECT_TRUE(object.contains("/ViewerPreferences << /PrintScaling /None >>"));

    const QByteArray trailer = update.mid(update.indexOf("trailer"));
    EXPECT_TRUE(trailer.contains("/Size 3"));
    EXPECT_TRUE(trailer.contains("/Root 1 0 R"));
    EXPECT_TRUE(trailer.contains("/Prev 110"));
    EXPECT_TRUE(updated.endsWith("%%EOF\n"));
}

// These inputs come back byte for byte: text that is not a PDF, a /Root naming object 7 that the
// file lacks, a trailer that already has /Prev, and a catalog that already has /ViewerPreferences.
TEST(PdfPrintScaling, UnknownStructureIsLeftAlone) {
    const QByteArray original(smallPdf);
    const QByteArray cases[] = {
        QByteArray("not a pdf"),
        QByteArray(original).replace("/Root 1 0 R", "/Root 7 0 R"),
        QByteArray(original).replace("/Size 3", "/Size 3 /Prev 9"),
        QByteArray(original).replace("/Pages 2 0 R", "/Pages 2 0 R /ViewerPreferences << >>"),
    };
    for (const QByteArray& pdf : cases)
        EXPECT_EQ(WithoutPrintScaling(pdf), pdf) << pdf.constData();
}

} // namespace
