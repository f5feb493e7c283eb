/*
 * Keeps the open measurement and runs the file commands on it. A read runs on a QThread worker
 * that fills a shared TReadJob. The worker's finished signal brings finishRead back to this
 * object's thread, which deletes the worker and emits readEnded, then one outcome signal.
 * completed_ holds the read only while readCompleted is emitted, so TakeOverRead must run in that
 * handler and CompleteRead after it. Save, Save as, New and shutdown go through AskToSaveChanges
 * or SaveTo, and SaveTo asks about memo text before WriteMeasurement. Changes of name or modified
 * flag end in RefreshTitle.
 */
#include "logic/MeasurementDocument.h"

#include "core/FileNames.h"
#include "core/FileSource.h"
#include "core/Latin1.h"
#include "core/MeasurementFile.h"
#include "core/Translation.h"
#include "logic/MeasurementWriter.h"
#include "logic/UserPrompts.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

// Thrown from the reader's progress callback to leave a cancelled read at once.
struct TReadCancelled {};

// Adds ".csv" only when the name has no suffix at all: "run" becomes "run.csv", while "run.txt"
// stays as typed.
QString withSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
}

// Asks before a save that stores memo lines in another form than they were typed.
bool acceptMemoChanges(TUserPrompts& prompts, const QStringList& memo) {
    // lossy is set when any line holds a character that FitsInFile rejects. escaped is set when
    // any line's Latin-1 bytes are flagged by MemoLineIsEscaped. With neither, the save goes on
    // without a question.
    const bool lossy = !std::all_of(memo.begin(), memo.end(), FitsInFile);
    const bool escaped = std::any_of(memo.begin(), memo.end(), [](const QString& line) {
        return MemoLineIsEscaped(Latin1Bytes(line));
    });
    if (!lossy && !escaped)
        return true;
    QString text;
    // With only lossy lines the short warning stands alone. Once any line is escaped, the lossy
    // sentence (when needed), the escape note and the question are joined with spaces into one
    // text.
    if (!escaped) {
        text = Tr(QStringLiteral(
            "The memo holds characters that a measurement file cannot store; they will "
            "be saved as \"?\". Save anyway?"));
    } else {
        QStringList parts;
        if (lossy)
            parts << Tr(QStringLiteral(
                "The memo holds characters that a measurement file cannot store; they "
                "will be saved as \"?\"."));
        parts << Tr(QStringLiteral(
                     "A memo line that reads \"EOM\" (after any backslashes) would end the memo "
                     "in the file: it is saved with one more \"\\\" before it, which this program "
                     "takes away again when it reads the file."))
              << Tr(QStringLiteral("Save anyway?"));
        text = parts.join(QLatin1Char(' '));
    }
    // Yes lets the save go on; any other answer gives false and SaveTo writes nothing.
    return prompts.Ask(TUserPrompts::TQuestion::WarningYesNo, Tr(QStringLiteral("Warning")), text);
}

} // namespace

// The document and the worker lambda share this through a shared_ptr, so it stays alive while the
// worker runs even after finishRead has moved job_ out. end starts as Failed, so a catch that only
// sets error reports a failure. cancel is atomic because this thread sets it while the worker
// polls it.
struct TMeasurementDocument::TReadJob {
    enum class End { Completed, Missing, Failed, Cancelled };
    QString fileName;
    std::function<void(double)> hook;
    std::atomic<bool> cancel{false};
    End end = End::Failed;
    TMeasurementRead read;
    QString error;
};

TMeasurementDocument::TMeasurementDocument(TUserPrompts& prompts, QObject* parent)
    : QObject(parent), prompts_(prompts) {}

// Without a running read there is nothing to stop. Otherwise the flag makes the worker leave at
// its next check, and wait blocks until then, because the worker lambda captures this.
TMeasurementDocument::~TMeasurementDocument() {
    if (!worker_)
        return;
    job_->cancel = true;
    worker_->wait();
    delete worker_;
}

bool TMeasurementDocument::StartRead(const QString& fileName) {
    // One read at a time: while worker_ is set, a second call starts nothing.
    if (worker_)
        return false;
    auto job = std::make_shared<TReadJob>();
    job->fileName = fileName;
    // The hook is copied here, so a later SetWorkerProgressHook reaches only reads started after
    // it.
    job->hook = hook_;
    job_ = job;
    // Drops any earlier completed read; only finishRead fills completed_ again.
    completed_ = TMeasurementRead();
    // The worker reports whole percents only, so a long read does not flood the event queue.
    worker_ = QThread::create([this, job] {
        int shown = -1;
        const auto progress = [this, job, &shown](double share) {
            if (job->cancel)
                throw TReadCancelled{};
            // A share of 0.237 gives 23. A queued readProgress is posted only when the percent
            // differs from the last one posted.
            const int percent = static_cast<int>(share * 100);
            if (percent != shown) {
                shown = percent;
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit readProgress(percent); }, Qt::QueuedConnection);
            }
            // The hook runs on the worker after the report. cancel is checked again afterwards, so
            // a test that holds the read in the hook and then cancels ends it right here.
            if (job->hook) {
                job->hook(share);
                if (job->cancel)
                    throw TReadCancelled{};
            }
        };
        try {
            TFileSource file(job->fileName);
            // Catches a cancel that came before the first progress call.
            if (job->cancel)
                throw TReadCancelled{};
            // A missing file ends as Missing rather than as an error, so finishRead emits
            // readMissing and not readFailed.
            if (file.status() == TFileSource::Status::Missing) {
                job->end = TReadJob::End::Missing;
                return;
            }
            job->read = ReadMeasurement(file, job->fileName, progress);
            job->end = TReadJob::End::Completed;
        } catch (const TReadCancelled&) {
            job->end = TReadJob::End::Cancelled;
        } catch (const std::bad_alloc&) {
            job->error = Tr(QStringLiteral("There is not enough memory to read the file \"%1\"."))
                             .arg(DisplayFileName(job->fileName));
        } catch (const std::exception& e) {
            job->error = QString::fromLocal8Bit(e.what());
        } catch (...) {
            job->error = QStringLiteral("Unknown error");
        }
    });
    // The receiver is this object, so finishRead runs on its thread and not on the worker.
    connect(worker_, &QThread::finished, this, &TMeasurementDocument::finishRead);
    worker_->start();
    emit readStarted(fileName);
    return true;
}

void TMeasurementDocument::CancelRead() {
    if (job_)
        job_->cancel = true;
}

void TMeasurementDocument::finishRead() {
    // wait makes sure the thread has returned before delete. worker_ is cleared and job_ moved out
    // before any signal, so Reading() is false and a handler may start the next read.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    const std::shared_ptr<TReadJob> job = std::move(job_);
    emit readEnded();
    switch (job->end) {
    case TReadJob::End::Completed:
        // completed_ holds the read only while readCompleted is emitted. TakeOverRead, called from
        // a handler, moves it out; whatever is left is dropped right after.
        completed_ = std::move(job->read);
        emit readCompleted(job->fileName);
        completed_ = TMeasurementRead();
        break;
    case TReadJob::End::Missing:
        emit readMissing(job->fileName);
        break;
    case TReadJob::End::Failed:
        emit readFailed(job->fileName, job->error);
        break;
    case TReadJob::End::Cancelled:
        emit readCancelled(job->fileName);
        break;
    }
}

// Takes its values from completed_, which holds a read only inside a readCompleted handler.
bool TMeasurementDocument::TakeOverRead(const QStringList& columnNames) {
    TMeasurementRead read = std::move(completed_);
    TakeOverHead(header_, read.Head);
    // sampleRate is samples per second, so a rate of 10 gives 0.1 s per sample.
    sampleInterval_ = 1.0 / read.Head.sampleRate;
    emit headerTakenOver();
    memo_.clear();
    for (const std::string& line : read.Head.memo)
        memo_.append(Latin1Text(line));
    emit memoReplaced(memo_);
    // Counted before the rows are moved into the table.
    const int rows = static_cast<int>(read.Rows.RowCount());
    table_.Assign(columnNames, std::move(read.Rows));
    // With no rows the user is told, and Close empties everything, including the header just taken
    // over; headerTakenOver was already emitted.
    if (rows == 0) {
        modified_ = false;
        header_.Loaded = false;
        prompts_.Inform(Tr(QStringLiteral("File does not contain data!")));
        Close();
        return false;
    }
    header_.Loaded = true;
    // The duration is in days: rows divided by samples per day. For example, 864000 rows at 10 per
    // second give 864000 / (10 * 86400) = 1.0.
    header_.Duration = rows / (header_.SampleRate * 86400.0);
    return true;
}

void TMeasurementDocument::CompleteRead(const QString& fileName) {
    fileName_ = fileName;
    // SetModified also refreshes the title, which now names this file.
    SetModified(false);
    emit fileUsed(fileName);
}

void TMeasurementDocument::EditMemo(const QStringList& lines) {
    memo_ = lines;
    SetModified(true);
}

bool TMeasurementDocument::AskToSaveChanges() {
    // An unchanged measurement needs no question.
    if (!modified_)
        return true;
    // "No" also returns true: the edits are given up and the caller may go on.
    if (!prompts_.Ask(TUserPrompts::TQuestion::YesNo, Tr(QStringLiteral("Question")),
                      Tr(QStringLiteral("File not saved. Save now?"))))
        return true;
    // SaveAs returns nothing, so modified_ tells whether it saved. A cancelled dialog or a
    // declined memo question leaves it set and gives false.
    if (fileName_.isEmpty()) {
        SaveAs();
        return !modified_;
    }
    // SaveTo may throw; the exception passes on to the caller.
    if (!SaveTo(fileName_))
        return false;
    modified_ = false;
    RefreshTitle();
    return true;
}

void TMeasurementDocument::New() {
    // New and the save commands do nothing while a read runs; Open throws instead.
    if (Reading())
        return;
    if (!AskToSaveChanges())
        return;
    // Runs only after the changes were saved or given up.
    Close();
}

bool TMeasurementDocument::Open(const QString& fileName) {
    // Throws rather than returning false, so the caller can show the reason as text.
    if (Reading())
        throw std::runtime_error(
            Tr(QStringLiteral(
                   "A measurement file is being read. Please try again when it is shown."))
                .toLocal8Bit()
                .toStdString());
    // A missing file changes nothing, so there is nothing to save for it either.
    if (IsRegularFileName(fileName) && !AskToSaveChanges())
        return false;
    // The name is taken over only when the read completes: a later Save must never write the
    // open measurement into a file that failed to open.
    return StartRead(fileName);
}

void TMeasurementDocument::ChooseAndOpen(const QString& directory) {
    TFileDialogRequest request;
    request.caption = Tr(QStringLiteral("Open"));
    request.directory = directory;
    request.filter = Tr(QStringLiteral("Lumisond File")) + QStringLiteral(" (*.csv);;") +
                     Tr(QStringLiteral("All files")) + QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    // An empty name means the dialog was cancelled. Open's result is ignored: a refused save
    // question simply starts no read.
    const QString name = ResolveFileName(prompts_.ChooseFileToOpen(request));
    if (name.isEmpty())
        return;
    Open(name);
}

void TMeasurementDocument::Save() {
    if (Reading())
        return;
    if (fileName_.isEmpty()) {
        SaveAs();
        return;
    }
    if (!SaveTo(fileName_))
        return;
    modified_ = false;
    RefreshTitle();
}

void TMeasurementDocument::SaveAs() {
    if (Reading())
        return;
    TFileDialogRequest request;
    request.caption = Tr(QStringLiteral("Save as"));
    request.filter = Tr(QStringLiteral("CSV File")) + QStringLiteral(" (*.csv);;") +
                     Tr(QStringLiteral("All Files")) + QStringLiteral(" (*)");
    request.defaultSuffix = QStringLiteral("csv");
    // With a known name, the dialog starts at that file's folder and name.
    if (!fileName_.isEmpty()) {
        const QFileInfo current(fileName_);
        request.directory = current.absolutePath();
        request.fileName = current.fileName();
    }
    QString name;
    // Declining the overwrite question opens the dialog again. Cancelling the dialog leaves
    // without saving.
    for (;;) {
        name = prompts_.ChooseFileToSave(request);
        if (name.isEmpty())
            return;
        // The suffix is added before resolving, so the exists check sees the name that will be
        // written.
        name = ResolveFileName(withSuffix(name));
        if (!FileNameExists(name))
            break;
        if (prompts_.Ask(TUserPrompts::TQuestion::OkCancel, Tr(QStringLiteral("Question")),
                         Tr(QStringLiteral("File already exists. Overwrite?"))))
            break;
    }
    // The name is taken only with a successful save: after a failed one, the title and the
    // next Save still name the file the measurement belongs to.
    if (!SaveTo(name))
        return;
    fileName_ = name;
    modified_ = false;
    RefreshTitle();
}

bool TMeasurementDocument::SaveTo(const QString& fileName) {
    // The memo question comes before any write; a refusal returns false and leaves the file
    // untouched. fileUsed follows only when WriteMeasurement returned, since it throws on failure.
    if (!acceptMemoChanges(prompts_, memo_))
        return false;
    WriteMeasurement(fileName, header_, memo_, table_);
    emit fileUsed(fileName);
    return true;
}

void TMeasurementDocument::Close() {
    // Cleared directly, without modifiedChanged; the title is refreshed at the end.
    modified_ = false;
    table_.Clear();
    memo_.clear();
    emit memoReplaced(memo_);
    fileName_.clear();
    header_.DoseUnit.clear();
    header_.Unit.clear();
    header_.SerialNumber.clear();
    header_.SpectralRange.clear();
    // With Loaded false, Title returns the bare program name.
    header_.SampleRate = 1;
    header_.Decimal = header_.Separator = QLatin1Char(' ');
    header_.Loaded = false;
    emit closed();
    RefreshTitle();
}

bool TMeasurementDocument::SaveBeforeShutdown() {
    // shutdownAsked_ makes the question come once; later calls return true without asking.
    if (shutdownAsked_ || !modified_)
        return true;
    shutdownAsked_ = true;
    if (!prompts_.Ask(TUserPrompts::TQuestion::YesNo, Tr(QStringLiteral("Question")),
                      Tr(QStringLiteral("File not saved. Save now?"))))
        return true;
    // Errors are shown here, not thrown, so the shutdown code only ever gets true or false.
    try {
        if (SaveTo(fileName_)) {
            modified_ = false;
            return true;
        }
    } catch (const std::exception& e) {
        prompts_.ShowError(QString::fromLocal8Bit(e.what()));
    }
    // Cleared after a failed save, so the next attempt asks again.
    shutdownAsked_ = false;
    return false;
}
QString TMeasurementDocument::FileName() const {
    return fileName_;
}

void TMeasurementDocument::SetFileName(const QString& fileName) {
    // An unchanged name needs no title refresh.
    if (fileName_ == fileName)
        return;
    fileName_ = fileName;
    RefreshTitle();
}

bool TMeasurementDocument::Modified() const {
    return modified_;
}

void TMeasurementDocument::SetModified(bool modified) {
    // modifiedChanged is emitted only on a real change, but the title is refreshed every time.
    const bool changed = modified_ != modified;
    modified_ = modified;
    if (changed)
        emit modifiedChanged(modified);
    RefreshTitle();
}

QString TMeasurementDocument::Title() const {
    if (!header_.Loaded)
        return QStringLiteral("Lumisond");
    // A file named run1.csv with edited memo lines gives "Lumisond - run1.csv *".
    QString title =
        QStringLiteral("Lumisond - ") + DisplayFileName(QFileInfo(fileName_).fileName());
    if (modified_)
        title += QStringLiteral(" *");
    return title;
}

void TMeasurementDocument::RefreshTitle() {
    emit titleChanged(Title());
}
