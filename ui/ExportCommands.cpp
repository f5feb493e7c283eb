/*
 * Builds the four File > Export actions and runs each export along one of two paths: a CSV export
 * goes to a TCsvExportJob, and a chart image is first recorded into a QPicture on the calling
 * thread, then written by a QtConcurrent task that pictureJob_ watches. Both paths first check
 * ExportRunning and whether the header is loaded, then take a target through DefaultPath and
 * ChooseTarget, which remembers the folder in lastFolder_. When a job ends, its outcome handler
 * clears the running state and shows an error or a status note. Problems found before a job starts
 * are thrown as std::runtime_error through fail.
 */
#include "ui/ExportCommands.h"

#include "core/FileNames.h"
#include "core/TimeWindow.h"
#include "logic/CsvExportJob.h"
#include "logic/MeasurementDocument.h"
#include "ui/Chart.h"
#include "ui/ChartImage.h"
#include "ui/ChartImageDialog.h"
#include "ui/Command.h"
#include "ui/GraphPage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPicture>
#include <QtConcurrent/QtConcurrentRun>
#include <new>
#include <stdexcept>

namespace {

// The action is a child of menu, so it is deleted with the menu; its object name is read from name
// as Latin-1.
QAction* makeAction(QMenu* menu, const char* name, const QString& caption) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(QString::fromLatin1(name));
    menu->addAction(a);
    return a;
}

// The message is stored as local 8-bit bytes because std::runtime_error holds a byte string; the
// picture task's catch turns such text back with QString::fromLocal8Bit.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toLocal8Bit().toStdString());
}

// Whether two names lead to the same file (links and ".." resolved).
bool sameFile(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a file that does not exist, so two different missing names
    // would compare equal; canonical paths are therefore compared only when both files exist, and
    // absolute paths otherwise.
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

const QString csvFilter = QStringLiteral("CSV (*.csv)");

} // namespace

// This object is a child of window, the CSV job a child of this object and the image dialog a
// child of window, so Qt deletes all three with the window.
TExportCommands::TExportCommands(QMenu* menu, QWidget* window, const TMeasurementDocument& document,
                                 const TGraphPage& graph)
    : QObject(window), window_(window), document_(document), graph_(graph),
      csvJob_(new TCsvExportJob(this)), imageDialog_(new TChartImageDialog(window)) {
    measurementCsvAction_ =
        makeAction(menu, "measurementCsvAction", QStringLiteral("&Measurement as CSV..."));
    zoomCsvAction_ = makeAction(menu, "zoomCsvAction", QStringLiteral("&Zoom window as CSV..."));
    menu->addSeparator();
    overviewImageAction_ =
        makeAction(menu, "overviewImageAction", QStringLiteral("&Overview chart as image..."));
    zoomImageAction_ =
        makeAction(menu, "zoomImageAction", QStringLiteral("Zoom &chart as image..."));

    connect(measurementCsvAction_, &QAction::triggered, this,
            Guarded(this, &TExportCommands::ExportMeasurementCsv));
    connect(zoomCsvAction_, &QAction::triggered, this,
            Guarded(this, &TExportCommands::ExportZoomWindowCsv));
    connect(overviewImageAction_, &QAction::triggered, this,
            Guarded(this, &TExportCommands::ExportOverviewImage));
    connect(zoomImageAction_, &QAction::triggered, this,
            Guarded(this, &TExportCommands::ExportZoomImage));
    connect(csvJob_, &TCsvExportJob::finished, this, &TExportCommands::ShowCsvOutcome);
    connect(&pictureJob_, &QFutureWatcherBase::finished, this,
            &TExportCommands::ShowPictureOutcome);
}

// Both jobs are waited for because each is tracked separately; waiting on one that is not running
// returns at once.
TExportCommands::~TExportCommands() {
    csvJob_->Wait();
    pictureJob_.waitForFinished();
}

QList<QAction*> TExportCommands::Actions() const {
    return {measurementCsvAction_, zoomCsvAction_, overviewImageAction_, zoomImageAction_};
}

// The start methods return early while this is true, so only one export runs at a time.
bool TExportCommands::ExportRunning() const {
    return csvJob_->Running() || pictureJob_.isRunning();
}

// No time range means the whole measurement; "export" gives a default such as "lamp 3_export.csv".
void TExportCommands::ExportMeasurementCsv() {
    StartCsvExport(QStringLiteral("Export the measurement as CSV"), QStringLiteral("export"),
                   std::nullopt);
}

// The zoom window's range is read at the moment the command runs.
void TExportCommands::ExportZoomWindowCsv() {
    StartCsvExport(QStringLiteral("Export the zoom window as CSV"), QStringLiteral("zoom"),
                   graph_.ZoomWindow());
}

void TExportCommands::ExportOverviewImage() {
    ExportChartImage(graph_.OverviewChart(), QStringLiteral("Overview chart as image"),
                     QStringLiteral("overview"));
}

void TExportCommands::ExportZoomImage() {
    ExportChartImage(graph_.ZoomChart(), QStringLiteral("Zoom chart as image"),
                     QStringLiteral("zoom"));
}

// "lamp 3_export" beside the measurement "lamp 3.csv", or in the folder of the last export.
// Measurement files are CSV files themselves: the measurement's own name would offer to
// write over it.
QString TExportCommands::DefaultPath(const QString& nameEnd) const {
    // Example: the file "/data/lamp 3.csv", nameEnd "zoom" and no remembered folder give
    // "/data/lamp 3_zoom". With no file name, this gives the bare name "measurement_zoom".
    const QFileInfo measurement(document_.FileName());
    QString base = measurement.completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("measurement");
    QString folder = lastFolder_;
    // A remembered folder that no longer exists falls back to the measurement's folder. The
    // explicit empty-name check is needed because QFileInfo of an empty name would point at the
    // current folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = document_.FileName().isEmpty() ? QString() : measurement.absolutePath();
    const QString name = base + QLatin1Char('_') + nameEnd;
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString TExportCommands::ChooseTarget(const QString& caption, const QString& filter,
                                      const QString& suffix, const QString& defaultName) {
    TFileDialogRequest request;
    request.caption = Tr(caption);
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.fileName = defaultName;
    // For a bare default name, this is the process's current directory.
    request.directory = QFileInfo(defaultName).absolutePath();
    const QString path = UserDialogs().SaveFileName(window_, request);
    if (path.isEmpty())
        return {};
    // This check comes before the overwrite question, so the user is never asked whether to
    // overwrite the measurement itself; it applies only when the measurement has a file name.
    if (!document_.FileName().isEmpty() && sameFile(path, document_.FileName()))
        fail(Tr(QStringLiteral("\"%1\" is the measurement's own file. Choose another name for "
                               "the export."))
                 .arg(DisplayFileName(path)));
    // Declining to overwrite returns an empty path, the same as cancelling the dialog, and
    // lastFolder_ keeps its value.
    if (QFileInfo::exists(path) &&
        UserDialogs().MessageBox(window_, QMessageBox::NoIcon, Tr(QStringLiteral("Question")),
                                 Tr(QStringLiteral("File already exists. Overwrite?")),
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return {};
    // The folder is remembered as soon as a target is accepted, before the job runs, so even a
    // failed export sets the next default folder.
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

void TExportCommands::StartCsvExport(const QString& caption, const QString& nameEnd,
                                     const std::optional<TTimeRange>& window) {
    // The request is silently ignored while another export runs or before a measurement is loaded.
    if (ExportRunning() || !document_.Header().Loaded)
        return;
    const QString path = ChooseTarget(caption, csvFilter, QStringLiteral("csv"),
                                      DefaultPath(nameEnd) + QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    // The running state is announced only after the job has started; a timeout of 0 keeps the note
    // until ShowCsvOutcome replaces it.
    csvJob_->Start(document_, window, path);
    emit exportRunningChanged(true);
    emit statusNote(Tr(QStringLiteral("Exporting to \"%1\"...")).arg(DisplayFileName(path)), 0);
}

void TExportCommands::ShowCsvOutcome(const TCsvExportOutcome& outcome) {
    // Running is reported false before the outcome is examined, so the commands become available
    // again even after an error; the empty note clears "Exporting..." before the error box opens.
    emit exportRunningChanged(false);
    if (!outcome.Error.isEmpty()) {
        emit statusNote(QString(), 0);
        ShowError(window_, outcome.Error);
        return;
    }
    const QString file = DisplayFileName(outcome.FileName);
    // Zero rows means the zoom window held no samples. Both notes stay for 10000 ms, which is ten
    // seconds.
    if (outcome.Rows == 0)
        emit statusNote(
            Tr(QStringLiteral("The zoom window holds no samples: \"%1\" has the header row only."))
                .arg(file),
            10000);
    else
        emit statusNote(Tr(QStringLiteral("%1 rows exported to \"%2\"."))
                            .arg(QString::number(outcome.Rows), file),
                        10000);
}

void TExportCommands::ExportChartImage(TChart* chart, const QString& englishTitle,
                                       const QString& nameEnd) {
    if (ExportRunning() || !document_.Header().Loaded)
        return;
    // The dialog starts from the chart's current on-screen size.
    imageDialog_->Prepare(englishTitle, chart->size());
    if (UserDialogs().Exec(imageDialog_) != QDialog::Accepted)
        return;
    const QSize size = imageDialog_->ImageSize();
    const QString path = ChooseTarget(
        englishTitle, Tr(QStringLiteral("PNG image (*.png);;SVG vector image (*.svg)")),
        QStringLiteral("png"), DefaultPath(nameEnd) + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    // An extension other than the two offered throws here, before anything is recorded or written.
    const std::optional<TImageFormat> format = ImageFormatOf(path);
    if (!format)
        fail(Tr(QStringLiteral("A chart is saved as a .png or .svg file, not as \"%1\"."))
                 .arg(DisplayFileName(path)));
    // The chart is drawn into the QPicture on the calling thread; the worker receives only the
    // recording, size, format and path, captured by value.
    const QPicture recording = RecordChart(*chart, size, *format);
    // The success note is built now, while the path and size are known; ShowPictureOutcome shows
    // it only when the task returns no error.
    pictureNote_ = Tr(QStringLiteral("Chart saved as \"%1\" (%2 by %3 pixels)."))
                       .arg(DisplayFileName(path), QString::number(size.width()),
                            QString::number(size.height()));
    // The task returns its error text instead of throwing. An out-of-memory condition becomes a
    // message naming the size, another std::exception becomes its what() text, and success returns
    // an empty string.
    pictureJob_.setFuture(QtConcurrent::run([recording, size, format, path] {
        try {
            WriteChartPicture(recording, size, *format, path);
        } catch (const std::bad_alloc&) {
            return Tr(QStringLiteral("There is not enough memory for a picture of %1 by %2 "
                                     "pixels."))
                .arg(size.width())
                .arg(size.height());
        } catch (const std::exception& e) {
            return QString::fromLocal8Bit(e.what());
        }
        return QString();
    }));
    emit exportRunningChanged(true);
    emit statusNote(Tr(QStringLiteral("Exporting to \"%1\"...")).arg(DisplayFileName(path)), 0);
}

void TExportCommands::ShowPictureOutcome() {
    emit exportRunningChanged(false);
    // The result is available because this runs on the watcher's finished signal.
    const QString error = pictureJob_.result();
    if (!error.isEmpty()) {
        emit statusNote(QString(), 0);
        ShowError(window_, error);
        return;
    }
    emit statusNote(pictureNote_, 10000);
}
