/*
 * Drives the update check through two network fetches, with the running flag as its only state.
 * Start reads the server version, and CompareVersions either ends the check with a signal or
 * leaves it running after newFirmwareAvailable. FetchPackage goes on only while the check runs,
 * and TakePackage ends it. SetRunning signals only real changes, so End may be called more than
 * once.
 */
#include "logic/UpdateCheck.h"

#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "logic/HttpFetch.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <exception>

namespace {

const QString VersionPath = QStringLiteral("/updates/lumisond/lumisond.version");
const QString PackagePath = QStringLiteral("/updates/lumisond/LUMISOND.TXT");

// In the number format in force, as the version file has always been read.
double ParseVersion(const QString& text) {
    // The decimal separator comes from the current format settings, so the same version text can
    // parse differently under another separator.
    return ParseNumber(text.toStdString(), FormatSettings.DecimalSeparator.toLatin1());
}

} // namespace

void TUpdateCheck::Start(const QString& firmwareText) {
    // A second Start while one runs is dropped and keeps the first firmware text.
    if (running_)
        return;
    firmwareText_ = firmwareText;
    SetRunning(true);
    HttpFetch().Get(CompleteUrl(UpdateServer() + VersionPath), MaxVersionTextBytes, this,
                    [this](const THttpReply& reply) { CompareVersions(HttpReplyText(reply)); });
}

void TUpdateCheck::CompareVersions(const QString& versionText) {
    // Sent before any parsing, so the text reaches the window even when the check then fails.
    emit versionTextRead(versionText);
    double serverVersion = 0;
    double loggerVersion = 0;
    try {
        serverVersion = ParseVersion(FirstLine(versionText));
        const std::optional<QString> loggerText = FirmwareVersionText(firmwareText_);
        if (!loggerText)
            return End(); // no firmware version known: nothing to compare, nothing said
        loggerVersion = ParseVersion(*loggerText);
    } catch (const std::exception& error) {
        End();
        emit failed(QString::fromStdString(error.what()));
        return;
    }
    // Equal versions count as nothing new: 1.05 against 1.05 ends with noNewFirmware.
    if (loggerVersion >= serverVersion) {
        End();
        emit noNewFirmware();
        return;
    }
    // The check stays running here, waiting for FetchPackage or End.
    emit newFirmwareAvailable();
}

void TUpdateCheck::FetchPackage() {
    if (!running_)
        return;
    const QString downloaded = QString::fromLatin1(DownloadedPackageFile);
    if (QFile::exists(downloaded))
        QFile::remove(downloaded);
    HttpFetch().Get(CompleteUrl(UpdateServer() + PackagePath), MaxPackageFileBytes, this,
                    [this](const THttpReply& reply) { TakePackage(reply); });
}

void TUpdateCheck::TakePackage(const THttpReply& reply) {
    QString reason;
    const bool saved = SaveDownload(reply, QString::fromLatin1(DownloadedPackageFile), &reason);
    // Ending before the signals lets their receivers already see Running() false and start a new
    // check.
    End();
    if (!saved)
        emit downloadFailed(reason);
    else if (!MissingPackageFiles(QDir::currentPath()).isEmpty())
        emit packageIncomplete();
    else
        emit packageReady();
}

void TUpdateCheck::End() {
    SetRunning(false);
}

void TUpdateCheck::SetRunning(bool running) {
    if (running_ == running)
        return;
    running_ = running;
    emit runningChanged(running);
}

bool SaveDownload(const THttpReply& reply, const QString& fileName, QString* reason) {
    if (reply.status != 200) {
        if (reason)
            *reason = reply.error;
        return false;
    }
    // Written beside its place and renamed over it only when complete.
    QSaveFile file(fileName);
    // A short write fails too; without commit QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() ||
        !file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

QString UpdateServer() {
    const QString configured = qEnvironmentVariable("LUMISOND_UPDATE_SERVER");
    return configured.isEmpty() ? QStringLiteral("http://www.vantoria.com") : configured;
}
