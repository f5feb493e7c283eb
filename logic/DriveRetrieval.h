#pragma once
// Opening measurements from the logger's drive. The link cannot carry files: the logger
// names its drive by volume label and its newest file by path, and the file is read from
// the drive like any file on disk. The window opens what this asks for.

#include <QObject>
#include <QString>

class QTimer;
class TLoggerLink;
class TQuerySequence;

class TDriveRetrieval : public QObject {
    Q_OBJECT
  public:
    TDriveRetrieval(TLoggerLink& link, TQuerySequence& sequence, QObject* parent = nullptr);

    // "Open last measurement": the logger's newest file.
    void OpenLastMeasurement();
    // "Open from device": the open dialog on the logger's drive, once the drive is known or
    // the wait for it has passed.
    void OpenFromDevice();

    QString DriveLabel() const { return driveLabel_; }
    QString DriveRoot() const { return driveRoot_; }
    QString LastFileName() const { return lastFileName_; }
    bool FetchLastPending() const { return fetchLastPending_; }
    // Takes a drive as found before (label and root).
    void UseDrive(const QString& label, const QString& root);
    void SetFetchLastPending(bool pending) { fetchLastPending_ = pending; }
    void SetDriveWaitMs(int ms) { driveWaitMs_ = ms; }

  Q_SIGNALS:
    void openFileRequested(const QString& path);
    void chooseFileRequested();
    void lastFileMissing();

  private:
    void ShowDrive(const QString& label);
    void OpenLastFile(const QString& name);

    TLoggerLink& link_;
    QString driveLabel_;            // first word of the volume label the logger last reported
    QString driveRoot_;             // root of the drive found carrying it; empty: none
    QString lastFileName_;          // the last file as the logger named it, below its drive
    bool fetchLastPending_ = false; // the drive reply goes on with asking for the last file
    int driveWaitMs_ = 3000;        // how long Open from device waits for the drive
    // The wait of "Open from device" for the drive reply, while it runs.
    QTimer* driveWait_{};
};
