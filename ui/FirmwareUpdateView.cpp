/*
 * Connects the update check's signals to the window: the version text read goes to the service
 * page memo, and failures and results go to message boxes over the window. Start clears the memo
 * and begins a check. A newFirmwareAvailable signal leads to AskToInstall, which either ends the
 * check or fetches the package, and packageReady leads to HandOverToBootLoader, which asks twice
 * before it tells the logger to start its update. The check, commands, service page and settings
 * are held by reference, so they must outlive this object; the window owns it as its QObject
 * parent.
 */
#include "ui/FirmwareUpdateView.h"

#include "logic/LoggerCommands.h"
#include "logic/ProgramSettings.h"
#include "logic/UpdateCheck.h"
#include "ui/Command.h"
#include "ui/ServicePage.h"
#include "ui/Translate.h"
#include "ui/UserDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Each line is translated on its own, then the lines are joined with LF.
QString TrLines(std::initializer_list<const char*> lines) {
    // Each entry becomes one line of the message, so the empty entries the callers pass give blank
    // lines between paragraphs.
    QStringList translated;
    for (const char* line : lines)
        translated << Tr(QString::fromLatin1(line));
    return translated.join(QLatin1Char('\n'));
}

} // namespace

// With window as parent, the view is deleted with the window, and its connections end with it.
TFirmwareUpdateView::TFirmwareUpdateView(QWidget* window, TUpdateCheck& check,
                                         TLoggerCommands& commands, TServicePage& servicePage,
                                         const TProgramSettings& settings)
    : QObject(window), window_(window), check_(check), commands_(commands),
      servicePage_(servicePage), settings_(settings) {
    connect(&check_, &TUpdateCheck::versionTextRead, this,
            [this](const QString& text) { servicePage_.UpdateMemo()->setPlainText(text); });
    connect(&check_, &TUpdateCheck::failed, this,
            [this](const QString& error) { ShowError(window_, error); });
    connect(&check_, &TUpdateCheck::noNewFirmware, this,
            [this] { ShowInformation(window_, Tr(QStringLiteral("No new firmware available."))); });
    connect(&check_, &TUpdateCheck::newFirmwareAvailable, this, &TFirmwareUpdateView::AskToInstall);
    connect(&check_, &TUpdateCheck::downloadFailed, this, [this](const QString& reason) {
        // The reason, when there is one, on a line of its own below the message.
        QString text = Tr(QStringLiteral("Can't download the update file."));
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        ShowInformation(window_, text);
    });
    connect(&check_, &TUpdateCheck::packageIncomplete, this, [this] {
        ShowInformation(window_, Tr(QStringLiteral("Missing file(s) to do the update.")));
    });
    connect(&check_, &TUpdateCheck::packageReady, this,
            Guarded(this, &TFirmwareUpdateView::HandOverToBootLoader));
}

// The memo is cleared first, so text from an earlier check does not stay on the page while this
// one waits for the server.
void TFirmwareUpdateView::Start() {
    servicePage_.UpdateMemo()->clear();
    // In service mode any published version counts as newer.
    check_.Start(settings_.ServiceMode() ? QStringLiteral("Firmware: 0.01")
                                         : servicePage_.FirmwareLabel()->text());
}

void TFirmwareUpdateView::AskToInstall() {
    // Answering No ends the check through End; only Yes clears the memo and asks for the package.
    if (AskYesNo(window_, Tr(QStringLiteral("A new firmware is available. Install this version?")),
                 Tr(QStringLiteral("Question"))) != QMessageBox::Yes)
        return check_.End();
    servicePage_.UpdateMemo()->clear();
    check_.FetchPackage();
}

// Two warnings, then the logger is told to enter its boot loader.
void TFirmwareUpdateView::HandOverToBootLoader() {
    const QString warning = Tr(QStringLiteral("Warning"));
    const QString erase =
        TrLines({"Updating the firmware will erase the program memory of LumisondUSB.", "",
                 "Disconnecting the LumisondUSB during the update will mean,",
                 "that the LumisondUSB can no longer be used.", "", "Do you want to continue?"});
    // Declining either warning returns before any command reaches the logger.
    if (UserDialogs().MessageBox(window_, QMessageBox::Warning, warning, erase,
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
    if (UserDialogs().MessageBox(window_, QMessageBox::Warning, warning, reconnect,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // This is reached only when both warnings were answered Yes.
    commands_.StartFirmwareUpdate();
}
