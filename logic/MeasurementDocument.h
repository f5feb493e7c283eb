#pragma once
// The open measurement as the program's document: its header, sample table and memo lines,
// the file name, modified flag and title that go with it, the read of a measurement file on
// a worker thread with progress and cancel, and the commands New, Open, Save and Save as
// with the questions they ask through the user prompts.
//
// A read replaces nothing by itself: only a read that completes hands its values over
// (readCompleted, TakeOverRead); a cancelled, failed or missing read leaves the open
// measurement, its file name, title and modified flag as they were.

#include "core/MeasurementHeader.h"
#include "core/SampleTable.h"
#include "core/SampleValues.h"
#include "logic/MeasurementReader.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;
class TUserPrompts;

class TMeasurementDocument : public QObject {
    Q_OBJECT

  public:
    // The prompts answer the questions of the commands below; they must outlive the document.
    explicit TMeasurementDocument(TUserPrompts& prompts, QObject* parent = nullptr);
    // Cancels a running read and waits for its worker.
    ~TMeasurementDocument() override;

    // Starts reading fileName off this thread; false (and nothing started) while another
    // read runs.
    bool StartRead(const QString& fileName);
    // Asks the running read to stop; it ends with readCancelled unless it already completed.
    void CancelRead();
    bool Reading() const { return worker_ != nullptr; }
    // Takes the read that completed over, from a readCompleted handler: header, sample
    // interval, memo lines and table (columns named columnNames). A file without samples is
    // said so and closes the measurement (false).
    bool TakeOverRead(const QStringList& columnNames);
    // The read measurement is shown: it takes the file's name and counts as unedited.
    void CompleteRead(const QString& fileName);
    // Called on the worker with each share done, after it was reported and before the read
    // goes on: lets a test hold a read at a known point. Applies to reads started later.
    void SetWorkerProgressHook(std::function<void(double)> hook) { hook_ = std::move(hook); }

    const TMeasurementHeader& Header() const { return header_; }
    void SetHeader(const TMeasurementHeader& header) { header_ = header; }
    // Seconds per sample; 0 before the first measurement.
    double SampleInterval() const { return sampleInterval_; }
    void SetSampleInterval(double seconds) { sampleInterval_ = seconds; }
    TSampleTable& Table() { return table_; }
    const TSampleTable& Table() const { return table_; }
    // The numbers of the table's value columns.
    TSampleValues& Values() { return values_; }
    QStringList MemoLines() const { return memo_; }
    // The memo lines as the user edited them: the measurement counts as modified.
    void EditMemo(const QStringList& lines);
    // The memo lines as the editor shows them after memoReplaced (an editor may split or
    // join lines that it cannot show as they were); not an edit. A save writes these.
    void SetShownMemo(const QStringList& lines) { memo_ = lines; }

    // Asks "File not saved. Save now?" when the memo was edited and saves on Yes; false when
    // the save was given up, so the caller must not replace the measurement.
    bool AskToSaveChanges();
    // Closes the measurement after the save question; nothing while a file is read.
    void New();
    // Opens a file as a command does (File > Open, the fetches from the logger): asks to
    // save edited memo lines first, then starts the read; false when nothing was started.
    // Throws while another file is read.
    bool Open(const QString& fileName);
    // The open dialog, starting in directory, then the read (which throws while another
    // file is read).
    void ChooseAndOpen(const QString& directory);
    // Save writes to the file name, Save as asks for one first (and for overwriting); both
    // do nothing while a file is read. They throw when the file cannot be written.
    void Save();
    void SaveAs();
    // Writes the open measurement; false when the user chose not to save memo text that the
    // 8-bit file cannot hold. Throws on I/O errors; the previous file then stays whole.
    bool SaveTo(const QString& fileName);
    // Closes the measurement without the save question.
    void Close();
    // The save question when the program ends, asked once; false when the user wanted the
    // memo saved and that failed (the question is then asked at the next attempt again).
    bool SaveBeforeShutdown();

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
    // The header of a read was taken over (before its table is checked for samples).
    void headerTakenOver();
    // The memo lines were replaced by a read or by closing (not by the user's edit).
    void memoReplaced(const QStringList& lines);
    // The measurement was closed; the document's state is empty already.
    void closed();
    void titleChanged(const QString& title);
    // The measurement was read from or written to the file (for the recent files).
    void fileUsed(const QString& fileName);

  private:
    struct TReadJob;
    void finishRead();

    QThread* worker_ = nullptr;
    std::shared_ptr<TReadJob> job_;
    TMeasurementRead completed_;
    std::function<void(double)> hook_;
    TUserPrompts& prompts_;
    TMeasurementHeader header_;
    double sampleInterval_ = 0;
    TSampleTable table_;
    TSampleValues values_{table_};
    QStringList memo_;
    QString fileName_;
    bool modified_ = false;
    bool shutdownAsked_ = false;
};
