#pragma once
// The simulated logger's drive: a folder holding sample measurements in the program's file
// format. While it lives it is listed among the mounted volumes under the logger's drive
// label, and the logger names its newest file as the last one. The folder is left behind:
// the next simulated drive in it writes its measurements anew.

#include <QObject>
#include <QString>
#include <QStringList>

class TLoggerSimulator;

class TSimDrive : public QObject {
    Q_OBJECT
  public:
    // Writes the drive of logger into folder (created when missing), as the logger's child.
    TSimDrive(TLoggerSimulator* logger, const QString& folder);
    ~TSimDrive() override;

    // The folder and its measurements could be written.
    bool Valid() const { return valid_; }
    QString Root() const { return root_; }
    // The measurement files as the logger names them ("\" between folders), oldest first.
    QStringList Files() const { return files_; }

  private:
    QString root_;
    QStringList files_;
    bool valid_ = false;
};

// Where the program keeps the drive of its built-in simulator: in the user's cache.
QString SimulatedDriveFolder();
