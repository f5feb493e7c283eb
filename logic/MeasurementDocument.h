#pragma once
// The open measurement as the program's document: the read of a measurement file on a worker
// thread, with progress and cancel, and the file name, modified flag and title that go with
// the open measurement.
//
// A read replaces nothing by itself: only a read that completes hands its values over
// (readCompleted, TakeRead); a cancelled, failed or missing read leaves the open measurement,
// its file name, title and modified flag as they were.

#include "logic/MeasurementReader.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;

class TMeasurementDocument : public QObject {
    Q_OBJECT

  public:
    explicit TMeasurementDocument(QObject* parent = nullptr);
    // Cancels a running read and waits for its worker.
    ~TMeasurementDocument() override;

    // Starts reading fileName off this thread; false (and nothing started) while another
    // read runs.
    bool StartRead(const QString& fileName);
    // Asks the running read to stop; it ends with readCancelled unless it already completed.
    void CancelRead();
    bool Reading() const { return worker_ != nullptr; }
    // The values of the read that completed; call it from a readCompleted handler.
    TMeasurementRead TakeRead();
    // Called on the worker with each share done, after it was reported and before the read
    // goes on: lets a test hold a read at a known point. Applies to reads started later.
    void SetWorkerProgressHook(std::function<void(double)> hook) { hook_ = std::move(hook); }

    QString FileName() const;
    void SetFileName(const QString& fileName);
    bool Modified() const;
    void SetModified(bool modified);
    // "Lumisond" without a measurement, else "Lumisond - " and the file's name, with " *"
    // while the memo was edited since reading or saving.
    QString Title() const;
    // Tells the window the title again (after the measurement was opened or closed).
    void RefreshTitle();

  signals:
    void readStarted(const QString& fileName);
    void readProgress(int percent); // 0 … 100
    // The read ended, however; the specific signal follows.
    void readEnded();
    void readCompleted(const QString& fileName);
    void readMissing(const QString& fileName);
    void readFailed(const QString& fileName, const QString& message);
    void readCancelled(const QString& fileName);
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);

  private:
    struct TReadJob;
    void finishRead();

    QThread* worker_ = nullptr;
    std::shared_ptr<TReadJob> job_;
    TMeasurementRead completed_;
    std::function<void(double)> hook_;
};
