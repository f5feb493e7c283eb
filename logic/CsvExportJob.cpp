/*
 * Runs the CSV export on a pool thread. Start copies the document's header, column names and rows
 * into a shared snapshot on the calling thread, then hands it to QtConcurrent::run. There,
 * exportSnapshot rebuilds a table and its values and writes the file. Failures inside the worker
 * become the outcome's Error text rather than escaping as exceptions. The watcher's finished
 * signal, delivered on the job's thread, is passed on as the job's finished signal with the
 * outcome. The destructor waits, so the worker never outlives the watcher it reports to.
 */
#include "logic/CsvExportJob.h"

#include "core/FileNames.h"
#include "core/MeasurementHeader.h"
#include "core/SampleRows.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "core/Translation.h"
#include "logic/MeasurementDocument.h"
#include "logic/MeasurementExport.h"

#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// What the worker reads: a copy of the measurement as it was when the export started.
struct TSnapshot {
    TMeasurementHeader Header;
    QStringList ColumnNames;
    TSampleRows Rows;
};

QString noMemory(const QString& fileName) {
    return Tr(QStringLiteral("There is not enough memory to export the file \"%1\"."))
        .arg(DisplayFileName(fileName));
}

TCsvExportOutcome exportSnapshot(TSnapshot& snapshot, const std::optional<TTimeRange>& window,
                                 const QString& fileName) {
    TCsvExportOutcome outcome;
    outcome.FileName = fileName;
    try {
        TSampleTable table;
        // The rows are moved out of the snapshot rather than copied: once Start has returned, only
        // this worker reads the snapshot.
        table.Assign(snapshot.ColumnNames, std::move(snapshot.Rows));
        TSampleValues values(table);
        // The numbers as the file writes them, as the command line's export reads them.
        values.Update(snapshot.Header.Decimal.toLatin1());
        outcome.Rows = ExportMeasurementCsv(snapshot.Header, values, window, fileName);
    } catch (const std::bad_alloc&) {
        outcome.Error = noMemory(fileName);
    } catch (const std::exception& e) {
        outcome.Error = QString::fromLocal8Bit(e.what());
    }
    return outcome;
}

} // namespace

TCsvExportJob::TCsvExportJob(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        // The future has already finished when this runs, so result() returns at once on the job's
        // thread instead of blocking.
        const TCsvExportOutcome outcome = watcher_.result();
        emit finished(outcome);
    });
}

TCsvExportJob::~TCsvExportJob() {
    watcher_.waitForFinished();
}

bool TCsvExportJob::Start(const TMeasurementDocument& document,
                          const std::optional<TTimeRange>& window, const QString& fileName) {
    if (Running())
        return false;
    auto snapshot = std::make_shared<TSnapshot>();
    snapshot->Header = document.Header();
    const TSampleTable& table = document.Table();
    for (int c = 0; c < table.ColumnCount(); ++c)
        snapshot->ColumnNames.append(table.ColumnName(c));
    try {
        // Copying the rows is the large allocation made on the caller's thread. If memory runs
        // out, it is rethrown as a runtime_error with the user's message, and no export is
        // started.
        snapshot->Rows = table.Rows();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(noMemory(fileName).toLocal8Bit().toStdString());
    }
    watcher_.setFuture(QtConcurrent::run(
        [snapshot, window, fileName] { return exportSnapshot(*snapshot, window, fileName); }));
    return true;
}
