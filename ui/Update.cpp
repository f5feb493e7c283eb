// The firmware update check: compares the logger's firmware with the server's, fetches the
// package's logger file and hands the logger over to its boot loader.

#include "core/Formats.h"
#include "core/UpdateRules.h"
#include "core/global.h"
#include "logic/Internet_Read.h"
#include "logic/LoggerCommands.h"
#include "ui/Command.h"
#include "ui/Main.h"
#include "ui/ServicePage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

// Each line is translated on its own, then the lines are joined with LF.
QString TrLines(std::initializer_list<const char*> lines) {
    // Each line goes through Tr separately, so empty strings among the lines become blank lines in
    // the joined message.
    QStringList translated;
    for (const char* line : lines)
        translated << Tr(QString::fromLatin1(line));
    return translated.join(QLatin1Char('\n'));
}

double ParseVersion(const QString& text) {
    // The version is read with the decimal separator from FormatSettings, so the server's file and
    // the firmware text are parsed the same way.
    return ParseNumber(text.toStdString(), FormatSettings.DecimalSeparator.toLatin1());
}

} // namespace

void TMainForm::ConnectUpdate() {
    connect(Update, &QAction::triggered, this, Guarded(this, &TMainForm::UpdateClick));
}

void TMainForm::UpdateClick() {
    // The check waits for the server with the event loop running; a second start of the
    // command meanwhile is ignored.
    if (UpdateRunning)
        return;
    // UpdateRunning stays set while the server replies and the dialogs below run their event
    // loops; the scope guard clears it on every return path.
    UpdateRunning = true;
    const auto done = qScopeGuard([this] { UpdateRunning = false; });

    QPlainTextEdit* memo = ServicePage().UpdateMemo();
    memo->clear();
    // The server's version file is shown in the update memo, and only its first line is parsed as
    // the version.
    memo->setPlainText(
        ReadUrlText(UpdateServer() + QStringLiteral("/updates/lumisond/lumisond.version")));
    const double serverVersion = ParseVersion(FirstLine(memo->toPlainText()));

    const QString firmware =
        ServiceMode ? QStringLiteral("Firmware: 0.01") : ServicePage().FirmwareLabel()->text();
    // When no version can be taken from the firmware text, the check ends without a message.
    const std::optional<QString> versionText = FirmwareVersionText(firmware);
    if (!versionText)
        return;
    // An equal version counts as current, so only a strictly newer server version leads on to the
    // question.
    if (ParseVersion(*versionText) >= serverVersion) {
        ShowInformation(this, Tr(QStringLiteral("No new firmware available.")));
        return;
    }
    if (AskYesNo(this, Tr(QStringLiteral("A new firmware is available. Install this version?")),
                 Tr(QStringLiteral("Question"))) != QMessageBox::Yes)
        return;

    memo->clear();
    const QString downloaded = QString::fromLatin1(DownloadedPackageFile);
    // A package file left from an earlier run is removed first, so the file used afterwards is the
    // one fetched now.
    if (QFile::exists(downloaded))
        QFile::remove(downloaded);
    QString reason;
    if (!DownloadToFile(UpdateServer() + QStringLiteral("/updates/lumisond/LUMISOND.TXT"),
                        downloaded, &reason)) {
        // The reason, when there is one, on a line of its own below the message.
        QString text = Tr(QStringLiteral("Can't download the update file."));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        ShowInformation(this, text);
        return;
    }
    // Every file the update needs must be present in the current directory; any missing one stops
    // the update before the logger is touched.
    if (!MissingPackageFiles(QDir::currentPath()).isEmpty()) {
        ShowInformation(this, Tr(QStringLiteral("Missing file(s) to do the update.")));
        return;
    }

    const QString warning = Tr(QStringLiteral("Warning"));
    const QString erase =
        TrLines({"Updating the firmware will erase the program memory of LumisondUSB.", "",
                 "Disconnecting the LumisondUSB during the update will mean,",
                 "that the LumisondUSB can no longer be used.", "", "Do you want to continue?"});
    // Both warnings must be answered Yes; they go through UserDialogs, so tests can answer them.
    if (UserDialogs().MessageBox(this, QMessageBox::Warning, warning, erase,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString reconnect = TrLines(
        {"LumisondUSB will disconnect and reconnect as new hardware.", "",
         "This hardware will be installed by the OS. This process can take some minutes.", "",
         "After the installation the software will open a DOS prompt, which does the update.",
         "After the update the LumisondUSB will be reset and then ",
         "the LumisondUSB will be found by the software again.", "",
         "DON'T DISCONNECT THE LumisondUSB DURING UPDATE!", "",
         "DON'T CLOSE THIS SOFTWARE DURING THE UPDATE!", "",
         "DON'T CLOSE THE DOS PROMPT DURING THE UPDATE!", "", "Do you want to continue?"});
    if (UserDialogs().MessageBox(this, QMessageBox::Warning, warning, reconnect,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Only reached after the version check, the download, the file check and both confirmations.
    LoggerCommands().StartFirmwareUpdate();
}
