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

} // namespace

THttpReply TNetworkFetch::Get(const QString& url) {
    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxies); // the manager owns it
    // Redirects are followed here rather than by Qt, which drops the body of a redirect
    // reply that names no new place; such a reply is read like any other.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QElapsedTimer clock;
    clock.start();
    QUrl target(url);
    THttpReply result;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest request(target);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        const std::unique_ptr<QNetworkReply> reply(manager.get(request));

        // The window goes on painting and answering while the server is waited for; the
        // caller keeps its own command from running again meanwhile.
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool timedOut = false;
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(std::max<qint64>(0, timeoutMs_ - clock.elapsed()));
        if (!reply->isFinished())
            loop.exec();
        deadline.stop();

        result = {};
        if (timedOut) {
            result.error = QStringLiteral("no reply within %1 s").arg(timeoutMs_ / 1000.0);
            return result;
        }
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (result.status == 0) {
            result.error = reply->errorString();
            return result;
        }
        const QUrl next = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (next.isEmpty() || redirects == MaxRedirects) {
            result.body = reply->readAll();
            return result;
        }
        target = target.resolved(next);
    }
}

THttpFetch& HttpFetch() {
    static TNetworkFetch network;
    return installedFetch ? *installedFetch : network;
}

void SetHttpFetch(THttpFetch* fetch) {
    installedFetch = fetch;
}

QString ReadUrlText(const QString& url) {
    return HttpReplyText(HttpFetch().Get(CompleteUrl(url)));
}

bool DownloadToFile(const QString& url, const QString& fileName) {
    const THttpReply reply = HttpFetch().Get(CompleteUrl(url));
    if (reply.status != 200)
        return false;
    // Written beside its place and renamed over it only when complete.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reply.body);
    return file.commit();
}

QString UpdateServer() {
    const QString configured = qEnvironmentVariable("LUMISOND_UPDATE_SERVER");
    return configured.isEmpty() ? QStringLiteral("http://www.vantoria.com") : configured;
}
