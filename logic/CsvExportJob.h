#pragma once
// The CSV export of the open measurement (ExportMeasurementCsv) on a worker thread, so that
// the window stays responsive while ten million rows are written. The job works on its own
// copy of the measurement's cells, taken when it starts: the measurement may be closed or
// another one read meanwhile without touching what the worker reads.

#include "core/TimeWindow.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <optional>

class TMeasurementDocument;

// How an export ended: the rows written, or the message the user is shown.
struct TCsvExportOutcome {
    QString FileName;
    long long Rows = 0;
    QString Error; // empty when the file was written
};

class TCsvExportJob : public QObject {
    Q_OBJECT

  public:
    explicit TCsvExportJob(QObject* parent = nullptr);
    // Waits for a running export: its file is then whole or as it was.
    ~TCsvExportJob() override;

    // Starts writing the document's measurement (all of it, or the rows the zoom window
    // covers) to fileName; false (and nothing started) while another export runs.
    bool Start(const TMeasurementDocument& document, const std::optional<TTimeRange>& window,
               const QString& fileName);
    bool Running() const { return watcher_.isRunning(); }
    // Blocks until a running export has ended (its finished signal still follows).
    void Wait() { watcher_.waitForFinished(); }

  signals:
    void finished(const TCsvExportOutcome& outcome);

  private:
    QFutureWatcher<TCsvExportOutcome> watcher_;
};
