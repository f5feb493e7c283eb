#pragma once
// HTTP fetches of the update check. They go through a seam, so that tests can answer
// them; the real one waits for the server with the event loop running and gives up after
// a time-out, so the window never hangs when the server or the network is away.

#include "core/UpdateRules.h"

#include <QString>

class THttpFetch {
  public:
    virtual ~THttpFetch() = default;
    // Fetches url (always from the server, never from a cache). A body longer than maxBytes
    // is refused: the reply then has no status and says why.
    virtual THttpReply Get(const QString& url, qint64 maxBytes) = 0;
};

// Fetches over Qt Network through the system's proxy settings, following the redirects that
// RedirectRefusal allows and refusing the others with their reason.
class TNetworkFetch : public THttpFetch {
  public:
    explicit TNetworkFetch(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    THttpReply Get(const QString& url, qint64 maxBytes) override;

  private:
    int timeoutMs_;
};

// The fetch in use: the real one unless a test installed its own.
THttpFetch& HttpFetch();
void SetHttpFetch(THttpFetch* fetch);

// The text of url: the body for status 200 or 302, otherwise "Status:" and the status code
// (or the reason when no reply came or it was refused).
QString ReadUrlText(const QString& url, qint64 maxBytes = MaxVersionTextBytes);

// Fetches url into the file fileName; false when the server did not deliver it or the file
// could not be written, with the reason in reason when one is known. A failed download
// leaves no file behind.
bool DownloadToFile(const QString& url, const QString& fileName, QString* reason = nullptr,
                    qint64 maxBytes = MaxPackageFileBytes);

// The update server ("http://host"): LUMISOND_UPDATE_SERVER when set, else the maker's.
QString UpdateServer();
