/*
 * Summarises the measurement files in a chosen folder, optionally with its subfolders, in a window
 * of its own. Run builds a TFolderSummary and hands the listing and reading to a QtConcurrent
 * worker. The worker writes the file count and its progress into shared atomics, which a timer
 * polls, and takeOutcome moves the finished result into result_. fillTable, showLeftOut and
 * showTrend build the table, the list of files left out and the trend chart from result_. The
 * table and chart are both addressed by row, so choosing either one selects both and emits
 * openRequested.
 */
#include "ui/FolderSummaryWindow.h"

#include "core/FileNames.h"
#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "core/SummaryTrend.h"
#include "core/Translation.h"
#include "ui/Named.h"
#include "ui/TrendChart.h"
#include "ui/UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

namespace {

// The table's columns, those of the CSV table.
enum Column {
    // This order is the order of columnTitles and of the cell array in fillTable; a new column
    // must be added in all three places.
    FileColumn,
    SerialColumn,
    SensorColumn,
    StartColumn,
    DurationColumn,
    SampleRateColumn,
    UnitColumn,
    DoseColumn,
    DoseUnitColumn,
    MaxColumn,
    AverageColumn,
    MinColumn,
    PassesColumn,
    // This is not a column but the number of columns, used for the table size and the cell array.
    ColumnCount
};

QStringList columnTitles() {
    return {Tr(QStringLiteral("File")),      Tr(QStringLiteral("Serial number")),
            Tr(QStringLiteral("Sensor")),    Tr(QStringLiteral("Start")),
            Tr(QStringLiteral("Duration")),  Tr(QStringLiteral("Sample rate")),
            Tr(QStringLiteral("Unit")),      Tr(QStringLiteral("Dose")),
            Tr(QStringLiteral("Dose unit")), Tr(QStringLiteral("Max")),
            Tr(QStringLiteral("Average")),   Tr(QStringLiteral("Min")),
            Tr(QStringLiteral("Passes"))};
}

// Cells can be selected but not edited; numbers are aligned to the right.
QTableWidgetItem* cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The start as the information page shows it: the date in the system's short form and the
// clock time.
QString startText(const TMeasurementSummary& s) {
    // StartDate is a count of days added to the fixed base day; the cast drops any fraction, so
    // 2.7 gives the base day plus 2.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(s.StartDate));
    return QLocale::system().toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
           FormatClockTime(s.StartTime, FormatSettings.TimeSeparator);
}

} // namespace

// done_ and total_ live in shared pointers so that the worker's lambda can hold its own copies.
TFolderSummaryWindow::TFolderSummaryWindow(QWidget* parent, std::function<QChar()> decimal)
    : QWidget(parent, Qt::Window), decimal_(std::move(decimal)),
      done_(std::make_shared<std::atomic<int>>(0)), total_(std::make_shared<std::atomic<int>>(0)) {
    setObjectName(QStringLiteral("folderSummaryWindow"));
    setMinimumSize(800, 660);
    resize(960, 720);

    folderLabel_ = Named(new QLabel(this), "folderLabel");
    folderEdit_ = Named(new QLineEdit(this), "folderEdit");
    folderLabel_->setBuddy(folderEdit_);
    chooseFolderButton_ = Named(new QPushButton(this), "chooseFolderButton");
    subfoldersCheck_ = Named(new QCheckBox(this), "subfoldersCheck");
    runButton_ = Named(new QPushButton(this), "runButton");
    runButton_->setDefault(true);
    cancelButton_ = Named(new QPushButton(this), "cancelButton");
    progressBar_ = Named(new QProgressBar(this), "progressBar");
    resultNote_ = Named(new QLabel(this), "resultNote");
    resultNote_->setWordWrap(true);

    summaryTable_ = Named(new QTableWidget(0, ColumnCount, this), "summaryTable");
    summaryTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    summaryTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    summaryTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summaryTable_->verticalHeader()->setVisible(false);
    summaryTable_->verticalHeader()->setDefaultSectionSize(summaryTable_->fontMetrics().height() +
                                                           6);
    summaryTable_->setWordWrap(false);
    leftOutLabel_ = Named(new QLabel(this), "leftOutLabel");
    leftOutList_ = Named(new QPlainTextEdit(this), "leftOutList");
    leftOutList_->setReadOnly(true);
    leftOutList_->setLineWrapMode(QPlainTextEdit::NoWrap);
    trendChart_ = new TTrendChart(this);
    unitNote_ = Named(new QLabel(this), "unitNote");
    unitNote_->setWordWrap(true);
    unitNote_->setVisible(false);
    saveCsvButton_ = Named(new QPushButton(this), "saveCsvButton");
    closeButton_ = Named(new QPushButton(this), "closeButton");
    progressTimer_ = Named(new QTimer(this), "progressTimer");
    // While a run goes on, progress is read every 100 ms (see showProgress).
    progressTimer_->setInterval(100);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel_);
    folderRow->addWidget(folderEdit_, 1);
    folderRow->addWidget(chooseFolderButton_);
    folderRow->addWidget(subfoldersCheck_);
    folderRow->addWidget(runButton_);
    folderRow->addWidget(cancelButton_);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar_, 1);
    progressRow->addWidget(resultNote_, 2);

    // The table with the files left out under it, and the chart: the user shares the height
    // between them.
    auto* tableBox = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(summaryTable_, 1);
    tableLayout->addWidget(leftOutLabel_);
    tableLayout->addWidget(leftOutList_);
    auto* chartBox = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addWidget(trendChart_, 1);
    chartLayout->addWidget(unitNote_);
    auto* splitter = Named(new QSplitter(Qt::Vertical, this), "summarySplitter");
    splitter->addWidget(tableBox);
    splitter->addWidget(chartBox);
    // Neither part can be collapsed to nothing, and both take an equal share of any extra height.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(saveCsvButton_);
    buttonRow->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(progressRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttonRow);

    connect(chooseFolderButton_, &QPushButton::clicked, this, [this] { ChooseFolder(Folder()); });
    connect(runButton_, &QPushButton::clicked, this, &TFolderSummaryWindow::Run);
    // Return starts a run only when none is going.
    connect(folderEdit_, &QLineEdit::returnPressed, this, [this] {
        if (!Running())
            Run();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &TFolderSummaryWindow::Cancel);
    connect(saveCsvButton_, &QPushButton::clicked, this, &TFolderSummaryWindow::SaveCsv);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(progressTimer_, &QTimer::timeout, this, &TFolderSummaryWindow::showProgress);
    connect(&watcher_, &QFutureWatcher<TRunOutcome>::finished, this,
            &TFolderSummaryWindow::takeOutcome);
    connect(summaryTable_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ChooseMeasurement(row); });
    connect(summaryTable_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = summaryTable_->selectedItems();
        trendChart_->Highlight(chosen.isEmpty() ? -1 : chosen.front()->row());
    });
    connect(trendChart_, &TTrendChart::pointChosen, this, &TFolderSummaryWindow::ChooseMeasurement);

    // The texts, an empty chart and the idle state of the controls are set before the window is
    // first shown.
    Retranslate();
    showTrend();
    showRunning(false);
}

TFolderSummaryWindow::~TFolderSummaryWindow() {
    // The run's worker must not outlive the window it reports to.
    Cancel();
    // Cancel only asks the summary to stop; waitForFinished blocks until the worker has returned.
    watcher_.waitForFinished();
}

void TFolderSummaryWindow::Open(const QString& startFolder) {
    show();
    raise();
    activateWindow();
    // The folder dialog opens by itself only when no folder is set and no run is going.
    if (Folder().isEmpty() && !Running())
        ChooseFolder(startFolder);
}

void TFolderSummaryWindow::ChooseFolder(const QString& startFolder) {
    if (Running())
        return;
    TFileDialogRequest request;
    request.caption = Tr(QStringLiteral("Summarise a folder"));
    request.directory = startFolder;
    const QString folder = UserDialogs().FolderName(this, request);
    // An empty answer leaves the folder and any earlier result unchanged.
    if (folder.isEmpty())
        return;
    SetFolder(folder);
    // Choosing a folder starts the run at once.
    Run();
}

void TFolderSummaryWindow::SetFolder(const QString& folder) {
    folderEdit_->setText(QDir::toNativeSeparators(folder));
}

QString TFolderSummaryWindow::Folder() const {
    // Surrounding spaces are dropped and native separators become forward slashes, so "C:\data "
    // gives "C:/data".
    return QDir::fromNativeSeparators(folderEdit_->text().trimmed());
}

void TFolderSummaryWindow::Run() {
    if (Running())
        return;
    const QString folder = Folder();
    // With no folder typed, the chooser opens instead; a folder chosen there calls Run again.
    if (folder.isEmpty()) {
        ChooseFolder({});
        return;
    }
    summary_ = std::make_shared<TFolderSummary>(folder, subfoldersCheck_->isChecked());
    // Every CSV file saved from this window so far is passed to LeaveOut.
    for (const QString& saved : savedSummaries_)
        summary_->LeaveOut(saved);
    // The table and chart of an earlier run go: they need not be of this folder.
    result_ = {};
    hasResult_ = false;
    fillTable();
    showLeftOut();
    showTrend();
    *done_ = 0;
    *total_ = 0;
    showRunning(true);
    // The listing runs on the worker too: a folder on a slow drive must not hold the window.
    watcher_.setFuture(
        QtConcurrent::run([summary = summary_, done = done_, total = total_]() -> TRunOutcome {
            TRunOutcome outcome;
            QStringList files;
            // A listing error ends the run with only the error set; takeOutcome shows it.
            try {
                files = summary->Files();
            } catch (const std::exception& e) {
                outcome.error = QString::fromLocal8Bit(e.what());
                return outcome;
            }
            outcome.files = static_cast<int>(files.size());
            *total = outcome.files;
            outcome.result = summary->Run(files, [done](int n, int) {
                // Several workers report; the count only grows.
                int seen = done->load();
                // On failure, compare_exchange_weak reloads seen, so the loop stops once done
                // holds n or more; with done at 7, a late report of 5 leaves it at 7.
                while (seen < n && !done->compare_exchange_weak(seen, n)) {
                }
            });
            return outcome;
        }));
}

void TFolderSummaryWindow::Cancel() {
    // Without a run there is nothing to stop.
    if (summary_ && Running())
        summary_->Cancel();
}

bool TFolderSummaryWindow::Running() const {
    return watcher_.isRunning();
}

void TFolderSummaryWindow::showRunning(bool running) {
    for (QWidget* w :
         {static_cast<QWidget*>(folderEdit_), static_cast<QWidget*>(chooseFolderButton_),
          static_cast<QWidget*>(subfoldersCheck_), static_cast<QWidget*>(runButton_)})
        w->setEnabled(!running);
    cancelButton_->setEnabled(running);
    // Saving needs a finished run that was not cancelled and found at least one measurement.
    saveCsvButton_->setEnabled(!running && hasResult_ && !result_.Cancelled &&
                               !result_.Summaries.empty());
    progressBar_->setVisible(running);
    if (running) {
        progressBar_->setRange(0, 0); // busy until the files are listed
        resultNote_->setText(Tr(QStringLiteral("Looking for files…")));
        progressTimer_->start();
    } else {
        progressTimer_->stop();
    }
}

void TFolderSummaryWindow::showProgress() {
    const int total = total_->load();
    // Until the files are listed, total is 0 and the bar stays busy; a folder with no files keeps
    // it busy until the run ends.
    if (total <= 0)
        return;
    const int done = done_->load();
    progressBar_->setRange(0, total);
    progressBar_->setValue(done);
    resultNote_->setText(Tr(QStringLiteral("%1 of %2 files read")).arg(done).arg(total));
}

void TFolderSummaryWindow::takeOutcome() {
    // This runs on the watcher's finished signal, in the window's thread.
    TRunOutcome outcome = watcher_.result();
    // Only the window's reference goes; Cancel has nothing to stop until the next Run.
    summary_.reset();
    // On an error, result_ stays as Run cleared it and hasResult_ stays false, so Save as CSV
    // stays disabled.
    if (!outcome.error.isEmpty()) {
        showRunning(false);
        resultNote_->setText(outcome.error);
        ShowError(this, outcome.error);
        // runEnded is emitted on both the error path and the success path.
        emit runEnded();
        return;
    }
    result_ = std::move(outcome.result);
    resultFiles_ = outcome.files;
    hasResult_ = true;
    showRunning(false);
    showResult();
    emit runEnded();
}

void TFolderSummaryWindow::showResult() {
    if (!hasResult_)
        return;
    fillTable();
    showLeftOut();
    showTrend();
    const int summarised = static_cast<int>(result_.Summaries.size());
    QString note;
    // read counts the files in all three lists: 12 summarised, 3 not measurements and 1 unreadable
    // give 16, shown against resultFiles_, the number listed.
    const auto read = static_cast<int>(result_.Summaries.size() + result_.NotMeasurements.size() +
                                       result_.Unreadable.size());
    if (result_.Cancelled)
        note =
            Tr(QStringLiteral("Cancelled: %1 of %2 files were read.")).arg(read).arg(resultFiles_);
    else if (summarised == 0)
        note = Tr(QStringLiteral("There are no measurement files in the folder."));
    else
        note = Tr(QStringLiteral("Measurements summarised: %1")).arg(summarised);
    resultNote_->setText(note);
}

void TFolderSummaryWindow::fillTable() {
    const QChar decimal = decimal_();
    // Signals are blocked so that clearing and refilling the table does not fire
    // itemSelectionChanged and move the chart's highlight.
    const QSignalBlocker block(summaryTable_);
    summaryTable_->clearContents();
    // Row i shows result_.Summaries[i]; ChooseMeasurement and the chart's highlight depend on this
    // order.
    summaryTable_->setRowCount(static_cast<int>(result_.Summaries.size()));
    const auto number = [decimal](double value) { return FormatResult(value, decimal); };
    int row = 0;
    for (const TMeasurementSummary& s : result_.Summaries) {
        const QString cells[ColumnCount] = {
            s.ShownFile,
            s.Serial,
            s.Sensor,
            startText(s),
            FormatDuration(s.DurationS / 86400.0, FormatSettings.TimeSeparator),
            QString::number(s.SampleRate),
            s.Unit,
            number(s.Dose),
            s.DoseUnit,
            number(s.Max),
            s.Average ? number(*s.Average) : QString(),
            s.Min ? number(*s.Min) : QString(),
            QString::number(s.Passes),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            const bool numeric = c == DurationColumn || c == SampleRateColumn || c == DoseColumn ||
                                 c == MaxColumn || c == AverageColumn || c == MinColumn ||
                                 c == PassesColumn;
            summaryTable_->setItem(row, c, cell(cells[c], numeric));
        }
        // The cell shows ShownFile, and the tooltip shows the full path.
        summaryTable_->item(row, FileColumn)->setToolTip(QDir::toNativeSeparators(s.File));
        ++row;
    }
    summaryTable_->resizeColumnsToContents();
}

void TFolderSummaryWindow::showLeftOut() {
    QStringList lines;
    // Paths are shown relative to the folder now in the edit field.
    const QDir folder(Folder());
    for (const TLeftOutFile& f : result_.NotMeasurements)
        lines.append(Tr(QStringLiteral("%1: not a measurement file"))
                         .arg(QDir::toNativeSeparators(folder.relativeFilePath(f.File))));
    for (const TLeftOutFile& f : result_.Unreadable)
        lines.append(QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(folder.relativeFilePath(f.File)), f.Reason));
    leftOutList_->setPlainText(lines.join(QLatin1Char('\n')));
    // Up to four lines high; more scroll.
    const auto shown = std::clamp(static_cast<int>(lines.size()), 1, 4);
    // The height covers the lines, the frame and the document margin on both sides, and room for
    // the horizontal scroll bar; with no lines it is one line high, but hidden.
    leftOutList_->setFixedHeight(leftOutList_->fontMetrics().lineSpacing() * shown +
                                 2 * leftOutList_->frameWidth() +
                                 static_cast<int>(2 * leftOutList_->document()->documentMargin()) +
                                 leftOutList_->horizontalScrollBar()->sizeHint().height());
    leftOutLabel_->setText(
        Tr(QStringLiteral("Files left out of the summary: %1")).arg(lines.size()));
    leftOutLabel_->setVisible(!lines.isEmpty());
    leftOutList_->setVisible(!lines.isEmpty());
}

void TFolderSummaryWindow::showTrend() {
    // The chart and its notes are built from the same summaries as the table.
    const TSummaryTrend trend = SummaryTrend(result_.Summaries);
    trendChart_->ShowTrend(trend, Tr(QStringLiteral("Dose")), Tr(QStringLiteral("Peak")),
                           decimal_());
    QStringList notes;
    if (trend.Converted)
        notes.append(Tr(QStringLiteral("The measurements have different units; the chart "
                                       "shows them converted to %1 and %2."))
                         .arg(trend.DoseUnit, trend.PeakUnit));
    if (!trend.LeftOut.isEmpty())
        notes.append(
            Tr(QStringLiteral("Not in the chart, as their units cannot be converted "
                              "to %1 and %2: %3"))
                .arg(trend.DoseUnit, trend.PeakUnit, trend.LeftOut.join(QStringLiteral(", "))));
    unitNote_->setText(notes.join(QLatin1Char(' ')));
    unitNote_->setVisible(!notes.isEmpty());
    // No chart without a point to draw; the note may still tell why.
    trendChart_->setVisible(!trend.Points.empty());
    // The whole chart box, note included, is hidden when there is neither a point nor a note.
    trendChart_->parentWidget()->setVisible(!trend.Points.empty() || !notes.isEmpty());
}

void TFolderSummaryWindow::ChooseMeasurement(int row) {
    // Rows outside the summaries, such as -1, are ignored.
    if (row < 0 || row >= static_cast<int>(result_.Summaries.size()))
        return;
    {
        // Otherwise selecting the row would fire itemSelectionChanged; the chart is highlighted
        // directly below instead.
        const QSignalBlocker block(summaryTable_);
        summaryTable_->selectRow(row);
    }
    summaryTable_->scrollToItem(summaryTable_->item(row, FileColumn));
    trendChart_->Highlight(row);
    // The full path of the file is sent, not the name shown in the table.
    emit openRequested(result_.Summaries[static_cast<std::size_t>(row)].File);
}

void TFolderSummaryWindow::SaveCsv() {
    if (!hasResult_ || Running())
        return;
    TFileDialogRequest request;
    request.caption = Tr(QStringLiteral("Save as CSV"));
    const QFileInfo folder(Folder());
    request.directory = folder.absoluteFilePath();
    // The suggested file is named after the folder and placed inside it: for C:/data/run1 it is
    // C:/data/run1/run1 summary.csv.
    request.fileName = QDir(folder.absoluteFilePath())
                           .filePath(folder.fileName() + QStringLiteral(" summary.csv"));
    request.filter = Tr(QStringLiteral("CSV file")) + QStringLiteral(" (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = UserDialogs().SaveFileName(this, request);
    if (path.isEmpty())
        return;
    // An existing file is overwritten only after an explicit OK.
    if (QFileInfo::exists(path) &&
        UserDialogs().MessageBox(this, QMessageBox::NoIcon, Tr(QStringLiteral("Question")),
                                 Tr(QStringLiteral("File already exists. Overwrite?")),
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (const std::optional<QString> reason = SaveSummaryCsv(result_.Summaries, path)) {
        ShowError(this, Tr(QStringLiteral("Cannot write the file \"%1\": %2"))
                            .arg(DisplayFileName(path), *reason));
        return;
    }
    // The path is kept so that later runs pass it to LeaveOut.
    savedSummaries_.append(path);
    resultNote_->setText(Tr(QStringLiteral("Saved as \"%1\".")).arg(DisplayFileName(path)));
}

void TFolderSummaryWindow::Retranslate() {
    setWindowTitle(Tr(QStringLiteral("Folder summary")));
    folderLabel_->setText(Tr(QStringLiteral("Folder:")));
    chooseFolderButton_->setText(Tr(QStringLiteral("Choose…")));
    subfoldersCheck_->setText(Tr(QStringLiteral("Subfolders too")));
    runButton_->setText(Tr(QStringLiteral("Run")));
    cancelButton_->setText(Tr(QStringLiteral("Cancel")));
    saveCsvButton_->setText(Tr(QStringLiteral("Save as CSV…")));
    closeButton_->setText(Tr(QStringLiteral("Close")));
    summaryTable_->setHorizontalHeaderLabels(columnTitles());
    // showResult rewrites the notes in the new language; without a finished result, only the
    // left-out label needs new text.
    if (hasResult_ && !Running())
        showResult();
    else
        showLeftOut();
}

void TFolderSummaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The decimal character may have changed while the window was hidden.
    if (hasResult_ && !Running())
        showResult();
}

// Closing asks a running summary to stop.
void TFolderSummaryWindow::closeEvent(QCloseEvent* event) {
    Cancel();
    QWidget::closeEvent(event);
}
