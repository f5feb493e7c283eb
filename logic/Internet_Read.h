#pragma once
// HTTP fetches of the update check. They go through a seam, so that tests can answer
// them; the real one waits for the server with the event loop running and gives up after
// a time-out, so the window never hangs when the server or the network is away.

#include "core/UpdateRules.h"

#include <QString>

class THttpFetch {
  public:
    virtual ~THttpFetch() = default;
    // Fetches url (always from the server, never from a cache).
    virtual THttpReply Get(const QString& url) = 0;
};

// Fetches over Qt Network, following redirects, through the system's proxy settings.
class TNetworkFetch : public THttpFetch {
  public:
    explicit TNetworkFetch(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    THttpReply Get(const QString& url) override;

  private:
    int timeoutMs_;
};

// The fetch in use: the real one unless a test installed its own.
THttpFetch& HttpFetch();
void SetHttpFetch(THttpFetch* fetch);

// The text of url: the body for status 200 or 302, otherwise "Status:" and the status code
// (or the reason when no reply came).
QString ReadUrlText(const QString& url);

// Fetches url into the file fileName; false when the server did not deliver it or the file
// could not be written. A failed download leaves no file behind.
bool DownloadToFile(const QString& url, const QString& fileName);

// The update server ("http://host"): LUMISOND_UPDATE_SERVER when set, else the maker's.
QString UpdateServer();
