#include "logic/MeasurementDocument.h"

#include "core/FileNames.h"
#include "core/FileSource.h"
#include "core/Measurement.h"
#include "core/Translation.h"

#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

// Thrown from the reader's progress callback to leave a cancelled read at once.
struct TReadCancelled {};

} // namespace

struct TMeasurementDocument::TReadJob {
    enum class End { Completed, Missing, Failed, Cancelled };
    QString fileName;
    std::function<void(double)> hook;
    std::atomic<bool> cancel{false};
    End end = End::Failed;
    TMeasurementRead read;
    QString error;
};

TMeasurementDocument::TMeasurementDocument(QObject* parent) : QObject(parent) {}

TMeasurementDocument::~TMeasurementDocument() {
    if (!worker_)
        return;
    job_->cancel = true;
    worker_->wait();
    delete worker_;
}

bool TMeasurementDocument::StartRead(const QString& fileName) {
    if (worker_)
        return false;
    auto job = std::make_shared<TReadJob>();
    job->fileName = fileName;
    job->hook = hook_;
    job_ = job;
    completed_ = TMeasurementRead();
    // The worker reports whole percents only, so a long read does not flood the event queue.
    worker_ = QThread::create([this, job] {
        int shown = -1;
        const auto progress = [this, job, &shown](double share) {
            if (job->cancel)
                throw TReadCancelled{};
            const int percent = static_cast<int>(share * 100);
            if (percent != shown) {
                shown = percent;
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit readProgress(percent); }, Qt::QueuedConnection);
            }
            if (job->hook) {
                job->hook(share);
                if (job->cancel)
                    throw TReadCancelled{};
            }
        };
        try {
            TFileBytes file = ReadFileBytes(job->fileName);
            if (job->cancel)
                throw TReadCancelled{};
            if (file.status == TFileBytes::Status::Missing) {
                job->end = TReadJob::End::Missing;
                return;
            }
            job->read = ReadMeasurement(std::move(file), job->fileName, progress);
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
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    const std::shared_ptr<TReadJob> job = std::move(job_);
    emit readEnded();
    switch (job->end) {
    case TReadJob::End::Completed:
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

TMeasurementRead TMeasurementDocument::TakeRead() {
    return std::move(completed_);
}

QString TMeasurementDocument::FileName() const {
    return CurrentFileName;
}

void TMeasurementDocument::SetFileName(const QString& fileName) {
    if (CurrentFileName == fileName)
        return;
    CurrentFileName = fileName;
    RefreshTitle();
}

bool TMeasurementDocument::Modified() const {
    return FileModified;
}

void TMeasurementDocument::SetModified(bool modified) {
    const bool changed = FileModified != modified;
    FileModified = modified;
    if (changed)
        emit modifiedChanged(modified);
    RefreshTitle();
}

QString TMeasurementDocument::Title() const {
    if (!MeasurementHeader.aktiv)
        return QStringLiteral("Lumisond");
    QString title =
        QStringLiteral("Lumisond - ") + DisplayFileName(QFileInfo(CurrentFileName).fileName());
    if (FileModified)
        title += QStringLiteral(" *");
    return title;
}

void TMeasurementDocument::RefreshTitle() {
    emit titleChanged(Title());
}
