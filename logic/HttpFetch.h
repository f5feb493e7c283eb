#pragma once
// HTTP fetches of the update check. They go through a seam, so that tests can answer them;
// the real one runs on the event loop and gives up after its time limit, so the window
// never waits for the server or the network.

#include "core/UpdateRules.h"

#include <QString>
#include <functional>

class QObject;

class THttpFetch {
  public:
    using TDone = std::function<void(const THttpReply&)>;
    virtual ~THttpFetch() = default;
    // Starts fetching url (always from the server, never from a cache) and returns at once.
    // done is called once, later, from the event loop; when context is destroyed first, the
    // fetch ends without calling it. A body longer than maxBytes is refused: the reply then
    // has no status and says why.
    virtual void Get(const QString& url, qint64 maxBytes, QObject* context, TDone done) = 0;
};

// Fetches over Qt Network through the system's proxy settings, following the redirects that
// RedirectRefusal allows and refusing the others with their reason. timeoutMs limits the
// whole fetch, redirects included.
class TNetworkFetch : public THttpFetch {
  public:
    explicit TNetworkFetch(int timeoutMs = 10000) : timeoutMs_(timeoutMs) {}
    void Get(const QString& url, qint64 maxBytes, QObject* context, TDone done) override;

  private:
    int timeoutMs_;
};

// The fetch in use: the real one unless a test installed its own.
THttpFetch& HttpFetch();
void SetHttpFetch(THttpFetch* fetch);
