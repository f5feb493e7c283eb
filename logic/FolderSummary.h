#pragma once
// The summary of a folder of measurements: every measurement file in it (and in its
// subfolders, when asked) read on all cores and summed up, one TMeasurementSummary each,
// sorted by start. Files without the measurement mark are passed over, and measurement
// files that cannot be read are named with the reason; neither stops the others.
//
// No widgets: the command line runs it directly, the window on a worker thread.

#include "core/MeasurementSummary.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// A file that is left out of the summary, and why.
struct TLeftOutFile {
    QString File; // the path as the walk found it (the folder's path and the file's name)
    QString Reason;
};

struct TFolderSummaryResult {
    std::vector<TMeasurementSummary> Summaries; // sorted by start
    std::vector<TLeftOutFile> NotMeasurements;  // no measurement mark; in file-name order
    std::vector<TLeftOutFile> Unreadable;       // measurement files that did not read; same order
    bool Cancelled = false;
};

class TFolderSummary {
  public:
    // folder: the folder to summarise; recursive: its subfolders too.
    TFolderSummary(QString folder, bool recursive);

    // The files a run looks at: every regular file (or link to one) in the folder, hidden
    // ones left out (a save in progress writes a hidden temporary file), in file-name order.
    // Links to folders are not followed. Throws std::runtime_error when the folder is
    // missing or cannot be read.
    QStringList Files() const;

    // Leaves `file` out of Files(), by whichever name or link the walk reaches it: a summary
    // saved into the folder is not one of its measurements.
    void LeaveOut(const QString& file) { leftOut_.append(file); }

    // Reads and sums up `files` on all cores. progress, when given, is called from the
    // worker threads with the number of files done and the number in all. A file's
    // ShownFile is its path relative to the folder.
    TFolderSummaryResult Run(const QStringList& files,
                             const std::function<void(int done, int total)>& progress = {});
    // Run over Files().
    TFolderSummaryResult Run();

    // Asks a run on another thread to stop: files not yet begun are left out and the result
    // says Cancelled. A summary once cancelled stays so (also for a run not yet started).
    void Cancel() { cancelled_ = true; }

  private:
    QString folder_;
    bool recursive_ = false;
    QStringList leftOut_;
    std::atomic<bool> cancelled_{false};
};

// Saves the summaries as the CSV table (SummaryCsvText) to fileName, through a temporary
// file that replaces it only when whole. Nothing when saved, else why not (an existing file
// is then as it was).
std::optional<QString> SaveSummaryCsv(const std::vector<TMeasurementSummary>& summaries,
                                      const QString& fileName);
