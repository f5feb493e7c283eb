// The window's side of the firmware update check: it starts the check with the logger's
// firmware text, shows the server's reply, asks the user at each step and finally hands the
// logger over to its boot loader.

#include "core/UpdateRules.h"
#include "logic/LoggerCommands.h"
#include "logic/ProgramSettings.h"
#include "logic/UpdateCheck.h"
#include "ui/Command.h"
#include "ui/Main.h"
#include "ui/ServicePage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Each line is translated on its own, then the lines are joined with LF.
QString TrLines(std::initializer_list<const char*> lines) {
    QStringList translated;
    for (const char* line : lines)
        translated << Tr(QString::fromLatin1(line));
    return translated.join(QLatin1Char('\n'));
}

} // namespace

void TMainForm::ConnectFirmwareUpdate() {
    updateCheck_ = new TUpdateCheck(this);
    connect(Update, &QAction::triggered, this, Guarded(this, &TMainForm::CheckForFirmwareUpdate));
    // The command cannot start a second check while one waits for the server.
    connect(updateCheck_, &TUpdateCheck::runningChanged, this,
            [this](bool running) { Update->setEnabled(updateAllowed_ && !running); });
    connect(updateCheck_, &TUpdateCheck::versionTextRead, this,
            [this](const QString& text) { ServicePage().UpdateMemo()->setPlainText(text); });
    connect(updateCheck_, &TUpdateCheck::failed, this,
            [this](const QString& error) { ShowError(this, error); });
    connect(updateCheck_, &TUpdateCheck::noNewFirmware, this,
            [this] { ShowInformation(this, Tr(QStringLiteral("No new firmware available."))); });
    connect(updateCheck_, &TUpdateCheck::newFirmwareAvailable, this, [this] {
        if (AskYesNo(this, Tr(QStringLiteral("A new firmware is available. Install this version?")),
                     Tr(QStringLiteral("Question"))) != QMessageBox::Yes)
            return updateCheck_->End();
        ServicePage().UpdateMemo()->clear();
        updateCheck_->FetchPackage();
    });
    connect(updateCheck_, &TUpdateCheck::downloadFailed, this, [this](const QString& reason) {
        // The reason, when there is one, on a line of its own below the message.
        QString text = Tr(QStringLiteral("Can't download the update file."));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        ShowInformation(this, text);
    });
    connect(updateCheck_, &TUpdateCheck::packageIncomplete, this, [this] {
        ShowInformation(this, Tr(QStringLiteral("Missing file(s) to do the update.")));
    });
    connect(updateCheck_, &TUpdateCheck::packageReady, this,
            Guarded(this, &TMainForm::HandOverToBootLoader));
}

void TMainForm::AllowFirmwareUpdate(bool allowed) {
    updateAllowed_ = allowed;
    Update->setEnabled(allowed && !updateCheck_->Running());
}

void TMainForm::CheckForFirmwareUpdate() {
    ServicePage().UpdateMemo()->clear();
    // In service mode any published version counts as newer.
    updateCheck_->Start(settings_->ServiceMode() ? QStringLiteral("Firmware: 0.01")
                                                 : ServicePage().FirmwareLabel()->text());
}

// Two warnings, then the logger is told to enter its boot loader.
void TMainForm::HandOverToBootLoader() {
    const QString warning = Tr(QStringLiteral("Warning"));
    const QString erase =
        TrLines({"Updating the firmware will erase the program memory of LumisondUSB.", "",
                 "Disconnecting the LumisondUSB during the update will mean,",
                 "that the LumisondUSB can no longer be used.", "", "Do you want to continue?"});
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
    LoggerCommands().StartFirmwareUpdate();
}
