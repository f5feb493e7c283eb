#include "logic/DriveRetrieval.h"

#include "core/RetrievalRules.h"
#include "core/Volumes.h"
#include "logic/LoggerLink.h"
#include "logic/QuerySequence.h"

#include <QTimer>
#include <optional>

namespace {

const QString NoDrive = QStringLiteral("NODRIVE");
const QString NoLastFile = QStringLiteral("\\");

} // namespace

TDriveRetrieval::TDriveRetrieval(TLoggerLink& link, TQuerySequence& sequence, QObject* parent)
    : QObject(parent), link_(link) {
    driveWait_ = new QTimer(this);
    driveWait_->setObjectName(QStringLiteral("driveWait"));
    driveWait_->setSingleShot(true);
    connect(driveWait_, &QTimer::timeout, this, &TDriveRetrieval::chooseFileRequested);
    connect(&sequence, &TQuerySequence::driveReported, this, &TDriveRetrieval::ShowDrive);
    connect(&sequence, &TQuerySequence::lastFileReported, this, &TDriveRetrieval::OpenLastFile);
}

void TDriveRetrieval::UseDrive(const QString& label, const QString& root) {
    driveLabel_ = label;
    driveRoot_ = root;
}

void TDriveRetrieval::OpenLastMeasurement() {
    // A drive found earlier is used again only while it still carries the logger's label:
    // after unplugging, the logger may come back under another root.
    if (!driveLabel_.isEmpty() && !driveRoot_.isEmpty() &&
        LabelFirstWord(VolumeLabelOf(MountedVolumes().Volumes(), driveRoot_)) == driveLabel_) {
        link_.Send(QStringLiteral("GET LAST!"));
        return;
    }
    fetchLastPending_ = true;
    link_.Send(QStringLiteral("GET DRIVE!"));
}

void TDriveRetrieval::ShowDrive(const QString& label) {
    driveLabel_ = LabelFirstWord(label);
    if (driveLabel_ != NoDrive) {
        driveRoot_ = FindDriveByLabel(MountedVolumes().Volumes(), driveLabel_);
        link_.AddHistory(QStringLiteral("WIN DRIVE:") +
                         (driveRoot_.isEmpty() ? QString() : DriveName(driveRoot_)));
        if (fetchLastPending_ && !driveRoot_.isEmpty())
            link_.Send(QStringLiteral("GET LAST!"));
    }
    if (driveWait_->isActive()) {
        driveWait_->stop();
        // After this reply is handled, as every reply is handled before the dialog shows.
        QTimer::singleShot(0, this, &TDriveRetrieval::chooseFileRequested);
    }
}

void TDriveRetrieval::OpenLastFile(const QString& name) {
    lastFileName_ = name;
    // A name that leads off the logger's drive is refused like a missing file: the program
    // reads only what lies on the drive.
    const std::optional<QString> path =
        name == NoLastFile ? std::nullopt : FileOnDrive(driveRoot_, name);
    if (!path) {
        emit lastFileMissing();
        return;
    }
    emit openFileRequested(*path);
}

void TDriveRetrieval::OpenFromDevice() {
    if (driveWait_->isActive())
        return; // a click during the wait changes nothing
    fetchLastPending_ = false;
    if (!driveRoot_.isEmpty()) {
        emit chooseFileRequested();
        return;
    }
    link_.Send(QStringLiteral("GET DRIVE!"));
    // Replies, timers and other commands go on during the wait; it ends with the drive
    // reply or after a while without one.
    driveWait_->start(driveWaitMs_);
}
