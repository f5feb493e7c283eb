// The report commands on a measurement read from a file: the values the report prints,
// the PDF file written, the overwrite question and the print path.

#include "core/SampleTable.h"
#include "logic/ExposureAnalysis.h"
#include "logic/LimitProfiles.h"
#include "logic/MeasurementDocument.h"
#include "support/FormFixture.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"
#include "ui/MainWindow.h"
#include "ui/MeasurementReport.h"
#include "ui/ReportBatch.h"
#include "ui/ReportDrawing.h"
#include "ui/ReportPrinter.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

namespace {

// The report's printer prints into a PDF file instead, or there is no printer.
class TPdfPrinter : public TReportPrinter {
  public:
    // Registers itself as the report's printer for as long as it lives, and clears that
    // registration on destruction.
    TPdfPrinter() { SetReportPrinter(this); }
    ~TPdfPrinter() override { SetReportPrinter(nullptr); }
    // An empty path stands for no printer: nullptr is returned, and
    // PrintGoesToTheDefaultPrinterWithoutDialogs expects Print to throw. Otherwise a
    // high-resolution PDF printer writes to path.
    std::unique_ptr<QPrinter> DefaultPrinter() override {
        if (path.isEmpty())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    }
    QString path;
};

// A measurement with comma decimals and semicolon fields: four samples 0.5 s apart reading 1, 2,
// 3, 2 W/m2. The expected values follow from them: maximum 3, minimum 1, average 8 / 4 = 2,
// duration 4 × 0.5 s = 2 s, and dose (1 + 2 + 3 + 2) × 0.5 = 4 J/m2. The lines between SOM and EOM
// are the memo.
const char measurementFile[] = "Lumisond Data File\r\n"
                               "\r\n"
                               "Lumisond SN 12 34 56 7890\r\n"
                               "Filename: 20240315\\101500.csv\r\n"
                               "Measurement range: 20\r\n"
                               "Spectral range: UV-A\r\n"
                               "Unit: W/m2\r\n"
                               "Dose Unit: J/m2\r\n"
                               "Trigger threshold: 0,5\r\n"
                               "Sample Rate: 2 Samples per Second\r\n"
                               "Decimal: ,\r\n"
                               "Seperator: ;\r\n"
                               "SOM:\r\n"
                               "Lamp 3\r\n"
                               "distance 10 cm\r\n"
                               "sunny\r\n"
                               "EOM\r\n"
                               "\r\n"
                               "Time;Irradiance;\r\n"
                               "0,0;1;\r\n"
                               "0,5;2;\r\n"
                               "1,0;3;\r\n"
                               "1,5;2;\r\n";

// A page device that keeps the texts drawn on it, with their positions.
struct TDrawnText {
    // The text as drawn, one entry per text item.
    QString text;
    // The drawing position mapped through the painter's transform into page coordinates, so y
    // values from different parts of the page can be compared directly.
    QPointF at;
};

// Records every text item drawn and ignores pixmaps, images, paths and polygons, so only texts and
// their positions are kept.
class TTextRecorder : public QPaintEngine {
  public:
    // Claiming every feature keeps QPainter from emulating any of them, so text reaches
    // drawTextItem as text items.
    TTextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Returning true lets the painter become active on the page.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Appends in drawing order; find uses that order to pick the first equal text.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.push_back({item.text(), painter()->transform().map(p)});
    }
    // User marks a custom engine.
    Type type() const override { return QPaintEngine::User; }
    std::vector<TDrawnText> texts;
};

// Paper-sized paint device for DrawReportPage that keeps texts instead of pixels.
class TRecordingPage : public QPaintDevice {
  public:
    // The engine is mutable because paintEngine is const, and the device hands out the same
    // recorder every time.
    QPaintEngine* paintEngine() const override { return &engine; }
    // The page is 190 × 277 mm at 96 dots per inch: 190 / 25.4 × 96 = 718.1 rounds to 718, and 277
    // / 25.4 × 96 = 1046.9 rounds to 1047.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 718; // 190 mm at 96 per inch
        case PdmHeight:
            return 1047; // 277 mm
        case PdmWidthMM:
            return 190;
        case PdmHeightMM:
            return 277;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scaled ratio is the ratio of 1 multiplied by the scale factor.
            return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }
    mutable TTextRecorder engine;
};

// Facts read from a PDF file; all stay false or zero when the file cannot be opened.
struct TPdfFacts {
    bool valid = false;
    int pages = 0;
    int images = 0;
    bool a4 = false;
    bool printScalingNone = false;
};

TPdfFacts readPdf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Latin-1 maps every byte to one character, so binary streams cannot break the text search.
    const QString text = QString::fromLatin1(bytes);
    TPdfFacts facts;
    // A file counts as valid when it starts with the PDF header and ends, after trailing
    // whitespace, with the end-of-file marker.
    facts.valid = bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    // The \b keeps /Type /Pages, the page tree, out of the count: the s after Page is a word
    // character, so no boundary follows.
    facts.pages =
        static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    // Each image object carries /Subtype /Image, so this counts embedded pictures.
    facts.images =
        static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Subtype\\s*/Image\\b"))));
    // 210 x 297 mm in points, to the nearest point.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[0 0 ([\\d.]+) ([\\d.]+)\\]"))
            .match(text);
    // Only the first MediaBox is checked, with a tolerance of 1 point on each side.
    facts.a4 = box.hasMatch() && std::abs(box.captured(1).toDouble() - 595.28) < 1 &&
               std::abs(box.captured(2).toDouble() - 841.89) < 1;
    // The PDF viewer preference that asks for printing at actual size.
    facts.printScalingNone = text.contains(QStringLiteral("/PrintScaling /None"));
    return facts;
}

class ReportTest : public FormFixture {
  protected:
    // Every test starts from the file above opened in a running program.
    void SetUp() override {
        FormFixture::SetUp();
        StartProgram();
        QFile f(dir.filePath(QStringLiteral("m.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(measurementFile);
        f.close();
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(OpenAndWait(f.fileName()));
        // A zoom window over the whole measurement.
        Control<TChart>("zoomChart").SetXRange(0, 10);
        form->GraphPage().EvaluateZoomWindow();
    }

    QString value(const char* name) {
        // The preset stays in place when VariableValue does not know the name, which the
        // NoSuchName case checks.
        QString v = QStringLiteral("unchanged");
        form->Report().VariableValue(QString::fromLatin1(name), v);
        return v;
    }
    // Queues the path for the fake file dialog, then triggers the export; the path is returned
    // whether or not the export wrote it.
    QString exportTo(const QString& name) {
        const QString path = dir.filePath(name);
        dialogs.fileNames.push_back(path);
        Control<QAction>("pdfExportAction").trigger();
        return path;
    }

    // The texts of a page of the report as it would be printed now.
    std::vector<TDrawnText> drawnTexts(int page) {
        // Nothing is written to disk; the device only collects texts.
        TRecordingPage device;
        QCPPainter painter(&device);
        DrawReportPage(painter, form->Report().Content(), page);
        // Ending the painter before reading makes sure all drawing has reached the engine.
        painter.end();
        return device.engine.texts;
    }
    // Returns the first text equal to the given one, or nullptr when none is.
    static const TDrawnText* find(const std::vector<TDrawnText>& texts, const QString& text) {
        for (const TDrawnText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }

    QTemporaryDir dir;
};

TEST_F(ReportTest, ValuesAreTheWindowsTexts) {
    const struct {
        const char* name;
        const char* english;
        const char* german;
    } cases[] = {
        {"Titel", "Lumisond Measurement", "Lumisond-Messung"},
        {"Messbereich", "UV-A", "UV-A"},
        {"TMessbereich", "Sensor:", "Sensor:"},
        {"TDatum", "Date:", "Datum:"},
        {"Thres", "0,5 W/m2", "0,5 W/m2"},
        {"Rate", "2 samples/second", "2 Messwerte/Sekunde"},
        {"TRate", "Sample rate:", "Abtastrate:"},
        {"Sample", "00:00:02", "00:00:02"},
        {"Dosis", "4,00 J/m2", "4,00 J/m2"},
        {"TDosis", "Dose:", "Dosis:"},
        {"Max", "3,00 W/m2", "3,00 W/m2"},
        {"Avg", "2,00 W/m2", "2,00 W/m2"},
        {"Min", "1,00 W/m2", "1,00 W/m2"},
        {"DDosis", "4,00 J/m2", "4,00 J/m2"},
        {"tDDosis", "Dose:", "Dosis:"},
        {"DMin", "1,00 W/m2", "1,00 W/m2"},
        {"TDAvg", "Average:", "Mittel:"},
        {"NoSuchName", "unchanged", "unchanged"},
    };
    // Every name is read in English and again after switching to German: labels change with the
    // language, and values change only where they contain words, as in Rate.
    for (const auto& c : cases)
        EXPECT_EQ(value(c.name).toStdString(), c.english) << c.name;
    Control<QAction>("germanAction").trigger();
    for (const auto& c : cases)
        EXPECT_EQ(value(c.name).toStdString(), c.german) << c.name;
}

TEST_F(ReportTest, ExportWritesTheReportAsVectorsAndLeavesTheWindowAlone) {
    // The clipboard is filled first so the test can show that the export leaves the user's content
    // in place.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    // The overview caption and the zoom plot rectangle are recorded to show that the export does
    // not change the charts on screen.
    const QString overviewCaption = Control<TChart>("overviewChart").Caption();
    Control<TChart>("zoomChart").replot();
    const QRect zoomPlot = Control<TChart>("zoomChart").axisRect()->rect();
    const QString path = exportTo(QStringLiteral("report.pdf"));

    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("Acrobat Reader (*.PDF)"));
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));
    // The suggested name is the measurement's own, with pdf in place of csv, in the same folder.
    EXPECT_EQ(dialogs.fileRequests[0].fileName, dir.filePath(QStringLiteral("m.pdf")));
    // A new file raises no question.
    EXPECT_TRUE(dialogs.asked.empty());
    const TPdfFacts pdf = readPdf(path);
    EXPECT_TRUE(pdf.valid);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.a4);
    EXPECT_TRUE(pdf.printScalingNone);
    // The logo is the one picture; both charts are drawn as lines and text.
    EXPECT_EQ(pdf.images, 1);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
    EXPECT_EQ(Control<TChart>("overviewChart").Caption(), overviewCaption);
    EXPECT_EQ(Control<TChart>("zoomChart").axisRect()->rect(), zoomPlot);
    // Each item adds 1 when it is a visible text item and 0 otherwise; exactly one such item must
    // be shown on the overview chart after the export.
    int shownTexts = 0;
    for (int i = 0; i < Control<TChart>("overviewChart").itemCount(); ++i)
        shownTexts += qobject_cast<QCPItemText*>(Control<TChart>("overviewChart").item(i)) &&
                      Control<TChart>("overviewChart").item(i)->visible();
    EXPECT_EQ(shownTexts, 1);
    // The last memo lines are the three between SOM and EOM in the file.
    EXPECT_EQ(form->Report().LastMemoLines(),
              (QStringList{QStringLiteral("Lamp 3"), QStringLiteral("distance 10 cm"),
                           QStringLiteral("sunny")}));
}

TEST_F(ReportTest, MemoLinesBeyondThePageStartASecondPage) {
    const struct {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}};
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // Zero lines give an empty memo.
        Control<QPlainTextEdit>("memoEditor").setPlainText(lines.join(QLatin1Char('\n')));
        // Each case exports under its own name, so no overwrite question is raised.
        const QString path = exportTo(QStringLiteral("memo%1.pdf").arg(c.lines));
        EXPECT_EQ(readPdf(path).pages, c.pages) << c.lines;
    }
    // A report without memo lines keeps the copy of the last lines printed.
    EXPECT_EQ(form->Report().LastMemoLines().size(), 10);
}

TEST_F(ReportTest, PageShowsTheTextsInTheirPlaces) {
    Control<QAction>("germanAction").trigger();
    // The memo mixes two short lines with a blank line and a 300-character line.
    Control<QPlainTextEdit>("memoEditor")
        .setPlainText(QStringList{QStringLiteral("Lamp 3"), QString(), QStringLiteral("sunny"),
                                  QStringLiteral("x").repeated(300)}
                          .join(QLatin1Char('\n')));
    const std::vector<TDrawnText> texts = drawnTexts(0);
    // Returns -1 for a missing text after recording the failure, so one missing text does not stop
    // the remaining order checks.
    auto y = [&](const char* text) {
        const TDrawnText* t = find(texts, QString::fromUtf8(text));
        EXPECT_TRUE(t) << text;
        return t ? t->at.y() : -1;
    };
    // Top to bottom: title, overview, information, memo lines in order, detail.
    const char* order[] = {"Lumisond-Messung", "Grafik", "Info:",  "Sensor:", "Datum:",
                           "Abtastrate:",      "Memo:",  "Lamp 3", "sunny",   "Detail:"};
    // Each name must lie strictly below the one before it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(y(order[i - 1]), y(order[i])) << order[i - 1] << " / " << order[i];
    // Labels and values of a row share a line; the value stands right of its label.
    EXPECT_EQ(y("Abtastrate:"), y("2 Messwerte/Sekunde"));
    EXPECT_LT(find(texts, QStringLiteral("Abtastrate:"))->at.x(),
              find(texts, QStringLiteral("2 Messwerte/Sekunde"))->at.x());
    EXPECT_EQ(y("Mittel:"), y("2,00 W/m2"));
    // A memo line too long for its box is cut with an ellipsis.
    bool cut = false;
    // A text counts as cut when it starts with the x's, ends with the ellipsis character U+2026
    // and is shorter than the 300 characters typed.
    for (const TDrawnText& t : texts)
        cut = cut || (t.text.startsWith(QStringLiteral("xxx")) && t.text.endsWith(QChar(0x2026)) &&
                      t.text.size() < 300);
    EXPECT_TRUE(cut);
    // Neither chart shows its caption on paper; their axis labels are there.
    EXPECT_FALSE(Control<TChart>("overviewChart").Caption().isEmpty());
    EXPECT_EQ(find(texts, Control<TChart>("overviewChart").Caption()), nullptr);
    EXPECT_EQ(find(texts, Control<TChart>("zoomChart").Caption()), nullptr);
    EXPECT_NE(find(texts, QStringLiteral("3")), nullptr);
    // No bracketed name is left unreplaced.
    for (const TDrawnText& t : texts)
        EXPECT_FALSE(t.text.startsWith(QLatin1Char('['))) << t.text.toStdString();
}

TEST_F(ReportTest, OverwriteQuestion) {
    const struct {
        QMessageBox::StandardButton answer;
        bool replaced;
    } cases[] = {{QMessageBox::Cancel, false}, {QMessageBox::Ok, true}};
    // Each case writes a fresh old.pdf. With Cancel it keeps "old content", which readPdf does not
    // count as valid; with Ok it is replaced by the report.
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("old.pdf"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        // Clears earlier questions and queues the one answer for this case.
        dialogs.asked.clear();
        dialogs.answers.push_back(c.answer);
        exportTo(QStringLiteral("old.pdf"));
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Question"));
        EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("File already exists. Overwrite?"));
        // The question is asked without an icon.
        EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::NoIcon);
        EXPECT_EQ(readPdf(path).valid, c.replaced);
        // Whatever the answer, exactly two files remain, so no extra file is left beside the
        // measurement.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "m.csv and old.pdf only";
    }
}

TEST_F(ReportTest, CancelledFileDialogWritesNothing) {
    // No file name is queued, so the fake dialog answers as a cancelled one would.
    Control<QAction>("pdfExportAction").trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("m.csv")});
}

TEST_F(ReportTest, MissingLogoEndsTheCommandBeforeAnyDialog) {
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // Switching to an empty working folder makes the logo missing for the export command.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EXPECT_THROW(form->Report().ExportPdf(), std::runtime_error);
    // EXPECT_THROW does not end the test on failure, so the working folder is always restored.
    QDir::setCurrent(previous);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(ReportTest, PrintGoesToTheDefaultPrinterWithoutDialogs) {
    TPdfPrinter printer;
    // The fixture printer has an empty path here, so there is no printer and Print throws before
    // asking anything.
    EXPECT_THROW(form->Report().Print(), std::runtime_error) << "no printer";
    printer.path = dir.filePath(QStringLiteral("printed.pdf"));
    // With a path set, the print action writes the report straight to that file.
    Control<QAction>("printAction").trigger();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(dialogs.asked.empty());
    const TPdfFacts pdf = readPdf(printer.path);
    EXPECT_TRUE(pdf.valid);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.a4);
}

// The batch report (lumisond --report) of a file is the report File > PDF export writes for
// it in the window at its default size, byte for byte but for the creation time.
class ReportBatchTest : public FormFixture {};

// Reads a PDF with its /CreationDate entry removed, so two files written at different moments can
// be compared byte for byte; an unreadable file gives an empty array.
QByteArray withoutCreationDate(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Static, so the pattern is compiled once; [^)]* stops at the first closing parenthesis of the
    // date string.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(f.readAll()).remove(date).toLatin1();
}

TEST_F(ReportBatchTest, WritesTheReportTheWindowExports) {
    StartProgram();
    QTemporaryDir dir;
    const QString measurement = dir.filePath(QStringLiteral("m.csv"));
    QFile f(measurement);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(measurementFile);
    f.close();
    ASSERT_TRUE(OpenAndWait(measurement));
    // A limit profile requiring a dose of at least 5, saved so both the window and the batch can
    // load it by name.
    TLimitProfile profile = *ParseLimits("min_dose=5").Profile;
    profile.Name = "Lamp check";
    ASSERT_TRUE(WriteLimitProfile(profile));
    // The batch takes the analysis from the settings the window keeps.
    const struct {
        const char* name;
        bool analysis;
    } cases[] = {{"plain", false}, {"target and verdict", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Target 3 and the profile are set only in the analysis case; the plain case clears both.
        form->Analysis().SetTargetDose(c.analysis ? std::optional(3.0) : std::nullopt);
        form->Analysis().SetProfileName(c.analysis ? QStringLiteral("Lamp check") : QString());
        const QString exported = dir.filePath(QStringLiteral("%1.pdf").arg(c.name));
        dialogs.fileNames.push_back(exported);
        Control<QAction>("pdfExportAction").trigger();

        const QString out = dir.filePath(QString::fromLatin1(c.name));
        // The batch writes m.pdf, named after the measurement, into the folder out; the test
        // requires a return value of 0.
        ASSERT_EQ(WriteReports({{measurement}, out}), 0);
        const QByteArray window = withoutCreationDate(exported);
        // Keeps two unreadable files from passing as equal empty arrays.
        ASSERT_TRUE(window.startsWith("%PDF-"));
        EXPECT_EQ(withoutCreationDate(QDir(out).filePath(QStringLiteral("m.pdf"))), window);
    }
}

} // namespace

// Dose 4 J/m², one pass. The analysis follows the zoom band: below it while it fits, on a
// second page otherwise, and the first page stays as it was.
TEST_F(ReportTest, AnalysisInUseFollowsOnTheFirstOrASecondPage) {
    // The measured dose is 4, so a minimum of 5 fails the verdict.
    TLimitProfile profile = *ParseLimits("min_dose=5").Profile;
    profile.Name = "Lamp check";
    ASSERT_TRUE(WriteLimitProfile(profile));
    // Only target, verdict and pass table together overflow onto a second page; the pass table
    // alone still fits on the first.
    const struct {
        const char* name;
        bool target, verdict, passes;
        int pages;
    } cases[] = {
        {"none", false, false, false, 1},
        {"target and verdict", true, true, false, 1},
        {"pass table too", true, true, true, 2},
        {"pass table alone", false, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TExposureAnalysis& analysis = form->Analysis();
        // The target 3 J/m2 is reached at 1.5 s: 1 × 0.5 + 2 × 0.5 + 3 × 0.5 = 3 once the third
        // sample's half second ends.
        analysis.SetTargetDose(c.target ? std::optional(3.0) : std::nullopt);
        analysis.SetProfileName(c.verdict ? QStringLiteral("Lamp check") : QString());
        analysis.SetPassesInReport(c.passes);
        const QString path = exportTo(QStringLiteral("%1.pdf").arg(c.name));
        EXPECT_EQ(readPdf(path).pages, c.pages);
        // The analysis is on the last page, page 0 or page 1.
        const int page = c.pages - 1;
        const std::vector<TDrawnText> texts = drawnTexts(page);
        // The analysis heading appears whenever any of the three parts is in use.
        const bool any = c.target || c.verdict || c.passes;
        EXPECT_EQ(find(texts, QStringLiteral("Exposure analysis:")) != nullptr, any);
        EXPECT_EQ(find(texts, QStringLiteral("FAIL")) != nullptr, c.verdict);
        EXPECT_EQ(find(texts, QStringLiteral("dose too low: 4 J/m2 (minimum 5 J/m2)")) != nullptr,
                  c.verdict);
        EXPECT_EQ(find(texts, QStringLiteral("Target dose 3 J/m2 reached after 00:00:01:500")) !=
                      nullptr,
                  c.target);
        // All four samples lie at or above the 0,5 threshold without a break, which gives one
        // pass.
        EXPECT_EQ(find(texts, QStringLiteral("Passes at or above 0,5 W/m2: 1")) != nullptr,
                  c.passes);
        if (c.pages == 2) {
            // The first page is the one printed without the analysis, but for the target
            // dose mark on the overview chart.
            std::vector<QString> first, plain;
            for (const TDrawnText& t : drawnTexts(0))
                if (t.text != QStringLiteral("Target 00:00:01:500"))
                    first.push_back(t.text);
            // Clearing the analysis gives the plain first page; the next case sets all three
            // settings again, so no case inherits this.
            analysis.SetTargetDose(std::nullopt);
            analysis.SetProfileName(QString());
            analysis.SetPassesInReport(false);
            for (const TDrawnText& t : drawnTexts(0))
                plain.push_back(t.text);
            EXPECT_EQ(first, plain);
        }
    }
}
