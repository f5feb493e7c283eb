/*
 * Lists a folder's files and summarises each one on a pool of its own, sorting every file into
 * summarised, not a measurement, or unreadable. Files checks the folder, lists it, drops any file
 * whose canonical path matches an entry of leftOut_, and sorts what is left. Run maps the files in
 * parallel, and each worker checks cancelled_ before it begins. Outcomes are gathered by their
 * index in the file list. SaveSummaryCsv writes the summaries through a save target and returns
 * its error text if opening, writing, flushing or committing fails.
 */
#include "logic/FolderSummary.h"

#include "core/SaveTarget.h"
#include "logic/FileSummary.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

// What became of one file.
struct TFileOutcome {
    // NotBegun is the default. It stays set when a worker sees the cancel flag, and Run reads it
    // as a cancelled run.
    enum class Kind { Summarised, NotMeasurement, Unreadable, NotBegun };
    Kind kind = Kind::NotBegun;
    TMeasurementSummary summary;
    QString reason;
};

} // namespace

TFolderSummary::TFolderSummary(QString folder, bool recursive)
    : folder_(std::move(folder)), recursive_(recursive) {}

QStringList TFolderSummary::Files() const {
    const QFileInfo info(folder_);
    if (!info.exists())
        throw std::runtime_error(
            QStringLiteral("There is no folder \"%1\".").arg(folder_).toLocal8Bit().toStdString());
    if (!info.isDir())
        throw std::runtime_error(
            QStringLiteral("\"%1\" is not a folder.").arg(folder_).toLocal8Bit().toStdString());
    // Listing a folder needs read permission and, on Unix-like systems, execute permission on the
    // folder.
    if (!info.isReadable() || !info.isExecutable())
        throw std::runtime_error(QStringLiteral("The folder \"%1\" cannot be read.")
                                     .arg(folder_)
                                     .toLocal8Bit()
                                     .toStdString());
    QStringList files;
    QDirIterator it(folder_, QDir::Files | QDir::NoDotAndDotDot,
                    recursive_ ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files.append(it.next());
    // Left-out files are compared by canonical path, so a link to one or another spelling of its
    // path is dropped as well. A left-out path that does not exist gives an empty target and drops
    // nothing.
    for (const QString& leftOut : leftOut_) {
        const QString target = QFileInfo(leftOut).canonicalFilePath();
        if (!target.isEmpty())
            files.removeIf(
                [&](const QString& file) { return QFileInfo(file).canonicalFilePath() == target; });
    }
    // The directory iterator gives no fixed order, so sorting makes the file list, and the lists
    // built from it, the same on every run.
    files.sort();
    return files;
}

TFolderSummaryResult TFolderSummary::Run() {
    return Run(Files());
}

TFolderSummaryResult TFolderSummary::Run(const QStringList& files,
                                         const std::function<void(int, int)>& progress) {
    using Kind = TFileOutcome::Kind;
    const QDir folder(folder_);
    const int total = static_cast<int>(files.size());
    // progress is called from several pool threads, so it must tolerate concurrent calls. Each
    // call gets a distinct count n from 1 to total, though the calls may arrive out of order.
    std::atomic<int> done{0};
    const auto summarise = [&](const QString& file) {
        TFileOutcome outcome;
        // Once cancelled_ is set, the files not yet begun come back as NotBegun without being
        // opened. Files already being read run to the end.
        if (cancelled_)
            return outcome;
        try {
            // A file without the mark is reported without a full read. A file that cannot be
            // opened goes on to be read, so its read error becomes the reason.
            if (LacksMeasurementMark(file)) {
                outcome.kind = Kind::NotMeasurement;
                outcome.reason = QStringLiteral("not a measurement file (it does not begin with "
                                                "the line \"Lumisond Data File\")");
            } else {
                outcome.summary = SummariseMeasurementFile(file);
                // Against the absolute path: a path relative to the working folder would be
                // given back unchanged, folder name and all.
                outcome.summary.ShownFile =
                    folder.relativeFilePath(QFileInfo(file).absoluteFilePath());
                outcome.kind = Kind::Summarised;
            }
        } catch (const std::exception& e) {
            // Every std::exception, including the runtime_error texts from the evaluation, is
            // recorded as the file's reason instead of ending the run.
            outcome.kind = Kind::Unreadable;
            outcome.reason = QString::fromLocal8Bit(e.what());
        }
        const int n = ++done;
        if (progress)
            progress(n, total);
        return outcome;
    };

    // A pool of its own: the run may itself be on a thread of the global pool.
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    // blockingMapped keeps the input order, so outcomes[i] belongs to files[i].
    const QList<TFileOutcome> outcomes =
        QtConcurrent::blockingMapped<QList<TFileOutcome>>(&pool, files, summarise);

    TFolderSummaryResult result;
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        const TFileOutcome& outcome = outcomes[i];
        switch (outcome.kind) {
        case Kind::Summarised:
            result.Summaries.push_back(outcome.summary);
            break;
        case Kind::NotMeasurement:
            result.NotMeasurements.push_back({files[i], outcome.reason});
            break;
        case Kind::Unreadable:
            result.Unreadable.push_back({files[i], outcome.reason});
            break;
        case Kind::NotBegun:
            // A single file that was never begun marks the whole result as cancelled.
            result.Cancelled = true;
            break;
        }
    }
    // Summaries end up in start order, while the other lists keep the sorted file order.
    SortByStart(result.Summaries);
    return result;
}

std::optional<QString> SaveSummaryCsv(const std::vector<TMeasurementSummary>& summaries,
                                      const QString& fileName) {
    const std::unique_ptr<TSaveTarget> target = CreateSaveTarget(fileName);
    // The steps stop at the first failure and return its error text. No value means the file was
    // written and committed.
    if (!target->Open() || !target->Write(SummaryCsvText(summaries)) || !target->Flush() ||
        !target->Commit())
        return target->ErrorString();
    return std::nullopt;
}
