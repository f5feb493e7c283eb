// Opening measurements from the logger's drive. The HID link cannot carry files: the logger
// names its drive by volume label and its newest file by path, and the file is read from
// the drive like any file on disk.

#include "core/RetrievalRules.h"
#include "core/Volumes.h"
#include "ui/Command.h"
#include "ui/Main.h"
#include "ui/UserDialogs.h"

#include <QPointer>
#include <QTimer>
#include <optional>

namespace {

// The wait of "Open from device" for the drive reply, while it runs; the reply or its
// time limit ends it, and the open dialog follows.
QPointer<QTimer> driveWait;

const QString NoDrive = QStringLiteral("NODRIVE");
const QString NoLastFile = QStringLiteral("\\");

} // namespace

void TMainForm::OpenLastClick() {
    // A drive found earlier is used again only while it still carries the logger's label:
    // after unplugging, the logger may come back under another root.
    if (!DriveLabel.isEmpty() && !DriveLetter.isEmpty() &&
        LabelFirstWord(VolumeLabelOf(MountedVolumes().Volumes(), DriveLetter)) == DriveLabel) {
        USB_Send(QStringLiteral("GET LAST!"));
        return;
    }
    FetchLastPending = true;
    USB_Send(QStringLiteral("GET DRIVE!"));
}

void TMainForm::DriveReply(const QString& v) {
    DriveLabel = LabelFirstWord(v);
    if (DriveLabel != NoDrive) {
        DriveLetter = FindDriveByLabel(MountedVolumes().Volumes(), DriveLabel);
        AddToHistory(QStringLiteral("WIN DRIVE:") +
                     (DriveLetter.isEmpty() ? QString() : DriveName(DriveLetter)));
        if (FetchLastPending && !DriveLetter.isEmpty())
            USB_Send(QStringLiteral("GET LAST!"));
    }
    if (driveWait && driveWait->isActive()) {
        driveWait->stop();
        // After this reply is handled, as every reply is handled before the dialog shows.
        QTimer::singleShot(0, this, &TMainForm::DriveWaitEnded);
    }
}

void TMainForm::LastReply(const QString& v) {
    LastFileName = v;
    // A name that leads off the logger's drive is refused like a missing file: the program
    // reads only what lies on the drive.
    const std::optional<QString> path =
        v == NoLastFile ? std::nullopt : FileOnDrive(DriveLetter, v);
    if (!path) {
        ShowInformation(nullptr, tr("Sorry, could not find the last file."));
        return;
    }
    OpenMeasurement(*path);
}

void TMainForm::OpenFlashClick() {
    if (driveWait && driveWait->isActive())
        return; // a click during the wait changes nothing
    FetchLastPending = false;
    if (!DriveLetter.isEmpty()) {
        ChooseAndOpenMeasurement();
        return;
    }
    USB_Send(QStringLiteral("GET DRIVE!"));
    // Replies, timers and other commands go on during the wait; it ends with the drive
    // reply or after a while without one.
    if (!driveWait) {
        driveWait = new QTimer(this);
        driveWait->setObjectName(QStringLiteral("DriveWait"));
        driveWait->setSingleShot(true);
        connect(driveWait, &QTimer::timeout, this, Guarded(this, &TMainForm::DriveWaitEnded));
    }
    driveWait->start(DriveWaitMs);
}

void TMainForm::DriveWaitEnded() {
    if (!isVisible())
        return; // the window was closed meanwhile
    ChooseAndOpenMeasurement();
}
