/*
 * Builds a fresh report content for each print or export: the logo, both charts, the memo lines,
 * the analysis summary and a callback for report variables. DrawReport then draws it on the
 * default printer or into an in-memory PDF. Any failure leaves as a std::runtime_error carrying
 * the text the user is shown. Two scoped guards hold the wait cursor and the charts' analysis
 * state for the length of the drawing. The PDF bytes go through WithoutPrintScaling and are
 * committed to the file in one step.
 */
#include "ui/MeasurementReport.h"

#include "core/FormatSettings.h"
#include "core/PdfPrintScaling.h"
#include "core/ReportVariables.h"
#include "logic/ExposureAnalysis.h"
#include "logic/MeasurementDocument.h"
#include "logic/ResultLists.h"
#include "ui/AboutDialog.h"
#include "ui/ExposureTexts.h"
#include "ui/GraphPage.h"
#include "ui/ReportDrawing.h"
#include "ui/ReportPrinter.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The logo is looked up beside the program. Because Content runs first, a missing or unreadable
// logo stops Print and ExportPdf before any printer is sought or dialog is shown.
QImage loadLogo() {
    const QString path = FindBesideProgram(QStringLiteral("logo.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(Tr(QStringLiteral("Cannot open the file \"%1\": %2")).arg(path, file.errorString()));
    QImage logo;
    if (!logo.load(&file, nullptr))
        fail(Tr(QStringLiteral("The picture \"%1\" could not be loaded.")).arg(path));
    return logo;
}

// The export is drawn in memory first and written in one step, so a failed export leaves a
// file of the same name as it was.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The file is committed only after a complete write; a failed open or a short write drops the
    // temporary file and leaves path untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// What of the analysis is in use, in the report's words; nothing when none of it is.
std::optional<TReportAnalysis> reportAnalysis(const TExposureAnalysis* analysis) {
    // With no analysis, no measurement or nothing in use, the report has no analysis part, and
    // TAnalysisInCharts hides the analysis in the charts.
    if (!analysis || !analysis->HasMeasurement() || !analysis->InUse())
        return std::nullopt;
    const QChar decimal = FormatSettings.DecimalSeparator;
    TReportAnalysis report;
    report.Verdict = VerdictHeadline(*analysis);
    // Pass is false both when there is no verdict and when the verdict fails.
    report.Pass = analysis->Verdict() && analysis->Verdict()->Pass;
    report.VerdictLines = VerdictDetails(*analysis, decimal);
    report.Target = TargetText(*analysis, decimal);
    if (analysis->PassesInReport()) {
        const auto& passes = analysis->Passes();
        report.PassSummary = PassSummaryText(*analysis, decimal);
        report.PassCaptions = PassColumnCaptions(*analysis);
        // At most ReportPassRows passes are listed, numbered from 1. For example, with 40 passes
        // and a limit of 25, rows 1 to 25 are made and MorePasses reads "The first 25 of 40 passes
        // are listed."
        const int shown = std::min(static_cast<int>(passes.size()), ReportPassRows);
        for (int i = 0; i < shown; ++i)
            report.PassRows.push_back(PassCells(*analysis, passes[i], i + 1, decimal));
        if (static_cast<int>(passes.size()) > shown)
            report.MorePasses = Tr(QStringLiteral("The first %1 of %2 passes are listed."))
                                    .arg(shown)
                                    .arg(passes.size());
    }
    return report;
}

// The wait cursor while a report is drawn and written.
class TBusyCursor {
  public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The charts carry the analysis only while the report prints some of it, so that a report
// without it stays as it always was; the window shows it again afterwards.
class TAnalysisInCharts {
  public:
    TAnalysisInCharts(TGraphPage& graph, const TReportContent& content) : graph_(graph) {
        graph.ShowAnalysis(content.Analysis.has_value());
    }
    // The destructor always turns the analysis back on, also when DrawReport fails and fail throws
    // through this scope.
    ~TAnalysisInCharts() { graph_.ShowAnalysis(true); }
    TAnalysisInCharts(const TAnalysisInCharts&) = delete;
    TAnalysisInCharts& operator=(const TAnalysisInCharts&) = delete;

  private:
    TGraphPage& graph_;
};

} // namespace

TMeasurementReport::TMeasurementReport(QWidget* parent, const TMeasurementDocument& document,
                                       const TResultLists& lists, TGraphPage& graph)
    : QObject(parent), parent_(parent), document_(document), lists_(lists), graph_(graph) {}

void TMeasurementReport::VariableValue(const QString& name, QString& value) const {
    TReportSources sources;
    // Report variables count rows and columns from 1, the lists from 0, and take the column first.
    // For example, Info(2, 3) reads InformationCell(2, 1).
    sources.Info = [this](int column, int row) {
        return lists_.InformationCell(row - 1, column - 1);
    };
    sources.Detail = [this](int column, int row) { return lists_.DetailCell(row - 1, column - 1); };
    sources.Translate = Tr;
    sources.MemoLines = memoLines_;
    sources.MemoRecord = memoRecord_;
    if (const auto found = ReportValue(name, sources))
        value = *found;
}

TReportContent TMeasurementReport::Content() {
    TReportContent content;
    content.Logo = loadLogo();
    content.OverviewChart = graph_.OverviewChart();
    content.ZoomChart = graph_.ZoomChart();
    const QStringList memo = document_.MemoLines();
    // The stored lines are replaced only by a non-empty memo, so LastMemoLines keeps the last set
    // that had lines, while MemoLineCount still reports 0 for an empty memo.
    if (!memo.isEmpty())
        memoLines_ = memo;
    content.MemoLineCount = static_cast<int>(memo.size());
    content.Analysis = reportAnalysis(analysis_);
    content.Value = [this](const QString& name, int memoRecord) {
        // The drawing passes the memo line it is printing. It is stored before the lookup so that
        // the memo variables resolve against that line.
        memoRecord_ = memoRecord;
        QString value;
        VariableValue(name, value);
        return value;
    };
    return content;
}

void TMeasurementReport::Print() {
    const TReportContent content = Content();
    const std::unique_ptr<QPrinter> printer = ReportPrinter().DefaultPrinter();
    if (!printer)
        fail(Tr(QStringLiteral("No printer is installed.")));
    // The same resolution as the PDF writer, so DrawReport draws both outputs on one device scale.
    printer->setResolution(96);
    printer->setDocName(Tr(QStringLiteral("Lumisond Measurement")));
    const TBusyCursor busy;
    const TAnalysisInCharts charts(graph_, content);
    if (!DrawReport(*printer, content))
        fail(Tr(QStringLiteral("The report could not be printed.")));
}

void TMeasurementReport::ExportPdf() {
    const TReportContent content = Content();
    TFileDialogRequest request;
    request.filter = QStringLiteral("Acrobat Reader (*.PDF)");
    request.defaultSuffix = QStringLiteral("pdf");
    // Without a file name the dialog keeps its defaults. Otherwise it proposes the measurement's
    // folder and name, e.g. data/run.1.lsd becomes data/run.1.pdf.
    if (!document_.FileName().isEmpty()) {
        const QFileInfo measurement(document_.FileName());
        request.directory = measurement.absolutePath();
        request.fileName =
            measurement.dir().filePath(measurement.completeBaseName() + QStringLiteral(".pdf"));
    }
    const QString path = UserDialogs().SaveFileName(parent_, request);
    if (path.isEmpty())
        return;
    // Any answer but Ok, including closing the box, cancels the export with nothing written.
    if (QFileInfo::exists(path) &&
        UserDialogs().MessageBox(parent_, QMessageBox::NoIcon, Tr(QStringLiteral("Question")),
                                 Tr(QStringLiteral("File already exists. Overwrite?")),
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    WritePdf(path, content);
}

void TMeasurementReport::WritePdf(const QString& path) {
    // The overload without dialogs: it builds the content itself and replaces path only through
    // writeFile.
    WritePdf(path, Content());
}

void TMeasurementReport::WritePdf(const QString& path, const TReportContent& content) {
    const QString title = Tr(QStringLiteral("Lumisond Measurement"));
    const TBusyCursor busy;
    // The report is drawn into memory, so nothing reaches path until the drawing has succeeded.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer and restores the charts' analysis before the buffer's
        // bytes are taken.
        QPdfWriter writer(&pdf);
        writer.setResolution(96);
        writer.setCreator(QStringLiteral("Lumisond"));
        writer.setTitle(title);
        const TAnalysisInCharts charts(graph_, content);
        if (!DrawReport(writer, content))
            fail(Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                     .arg(QDir::toNativeSeparators(path), pdf.errorString()));
    }
    writeFile(path, WithoutPrintScaling(pdf.data()));
}
