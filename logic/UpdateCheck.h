#pragma once
// The firmware update check: compares the logger's firmware with the version on the update
// server and, when the user wants the newer one, fetches the package's logger file and
// checks that the whole package is in place. Both fetches run on the event loop; each step
// ends with a signal, and the window asks the user in between.

#include "core/UpdateRules.h"

#include <QObject>
#include <QString>

class TUpdateCheck : public QObject {
    Q_OBJECT

  public:
    explicit TUpdateCheck(QObject* parent = nullptr) : QObject(parent) {}

    // A check has started and not ended yet.
    bool Running() const { return running_; }
    // Starts a check (ignored while one runs): reads the server's version text and compares
    // it with the version in firmwareText ("Firmware: <version>").
    void Start(const QString& firmwareText);
    // After newFirmwareAvailable: replaces the package's logger file by the server's and
    // checks the package.
    void FetchPackage();
    // Ends the check without going on (the user said No).
    void End();

  signals:
    void runningChanged(bool running);
    // The server's version text as received (or "Status:" and why not).
    void versionTextRead(const QString& text);
    // The server's version or the logger's is no number: the check has ended.
    void failed(const QString& error);
    // The check ended: the logger's firmware is as new as the server's or newer.
    void noNewFirmware();
    // The server has a newer firmware; the check waits for FetchPackage or End.
    void newFirmwareAvailable();
    // The check ended: the package file could not be fetched or written (reason may be
    // empty), or files of the package are missing.
    void downloadFailed(const QString& reason);
    void packageIncomplete();
    // The check ended with the package complete: the logger can be handed over.
    void packageReady();

  private:
    void CompareVersions(const QString& versionText);
    void TakePackage(const THttpReply& reply);
    void SetRunning(bool running);

    bool running_ = false;
    QString firmwareText_;
};

// Writes the body of a fetch to fileName: false when the server did not deliver it (status
// other than 200) or the file could not be written, with the reason in reason when one is
// known. A failed write leaves no file behind.
bool SaveDownload(const THttpReply& reply, const QString& fileName, QString* reason = nullptr);

// The update server ("http://host"): LUMISOND_UPDATE_SERVER when set, else the maker's.
QString UpdateServer();
