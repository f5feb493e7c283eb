#include "logic/Internet_Read.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The proxies the operating system is set up to use.
class TSystemProxies : public QNetworkProxyFactory {
  public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

THttpFetch* installedFetch = nullptr;
constexpr int MaxRedirects = 5;
constexpr qint64 ReadChunkBytes = 64 * 1024;

} // namespace

THttpReply TNetworkFetch::Get(const QString& url, qint64 maxBytes) {
    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxies); // the manager owns it
    // Redirects are followed here rather than by Qt, which drops the body of a redirect
    // reply that names no new place (such a reply is read like any other), and so that
    // each new place can be checked before it is asked.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QElapsedTimer clock;
    clock.start();
    QUrl target(url);
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));
        // Qt keeps at most one chunk unread; the body is taken as it arrives, so a body
        // past the limit is refused without ever being held whole.
        reply->setReadBufferSize(ReadChunkBytes);

        // The window goes on painting and answering while the server is waited for; the
        // caller keeps its own command from running again meanwhile.
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool timedOut = false;
        std::optional<QString> refused;
        QByteArray body;
        const auto refuse = [&](const QString& reason) {
            if (!refused) {
                refused = reason;
                reply->abort();
            }
        };
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes)
                refuse(TooLargeReason(maxBytes));
        });
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            body += reply->readAll();
            if (body.size() > maxBytes)
                refuse(TooLargeReason(maxBytes));
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(std::max<qint64>(0, timeoutMs_ - clock.elapsed()));
        if (!reply->isFinished())
            loop.exec();
        deadline.stop();

        THttpReply result;
        if (timedOut) {
            result.error = QStringLiteral("no reply within %1 s").arg(timeoutMs_ / 1000.0);
            return result;
        }
        if (!refused) {
            body += reply->readAll();
            if (body.size() > maxBytes)
                refused = TooLargeReason(maxBytes);
        }
        if (refused) {
            result.error = *refused;
            return result;
        }
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (result.status == 0) {
            result.error = reply->errorString();
            return result;
        }
        const QUrl next = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (next.isEmpty() || redirects == MaxRedirects) {
            result.body = body;
            return result;
        }
        const QUrl resolved = target.resolved(next);
        if (const std::optional<QString> reason = RedirectRefusal(target, resolved)) {
            result.status = 0;
            result.error = *reason;
            return result;
        }
        target = resolved;
    }
}

THttpFetch& HttpFetch() {
    static TNetworkFetch network;
    return installedFetch ? *installedFetch : network;
}

void SetHttpFetch(THttpFetch* fetch) {
    installedFetch = fetch;
}

QString ReadUrlText(const QString& url, qint64 maxBytes) {
    return HttpReplyText(HttpFetch().Get(CompleteUrl(url), maxBytes));
}

bool DownloadToFile(const QString& url, const QString& fileName, QString* reason, qint64 maxBytes) {
    const THttpReply reply = HttpFetch().Get(CompleteUrl(url), maxBytes);
    if (reply.status != 200) {
        if (reason)
            *reason = reply.error;
        return false;
    }
    // Written beside its place and renamed over it only when complete.
    QSaveFile file(fileName);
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
