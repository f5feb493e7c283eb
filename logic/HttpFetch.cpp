#include "logic/HttpFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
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

// One fetch with its redirects. It lives as a child of the caller's context, so that it
// ends (and aborts its request) when the caller goes away.
class THttpTransfer : public QObject {
  public:
    THttpTransfer(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject* context,
                  THttpFetch::TDone done)
        : QObject(context), target_(url), maxBytes_(maxBytes), timeoutMs_(timeoutMs),
          done_(std::move(done)) {
        manager_ = new QNetworkAccessManager(this);
        manager_->setProxyFactory(new TSystemProxies); // the manager owns it
        // Redirects are followed here rather than by Qt, which drops the body of a redirect
        // reply that names no new place (such a reply is read like any other), and so that
        // each new place can be checked before it is asked.
        manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            timedOut_ = true;
            reply_->abort();
        });
        deadline_.start(timeoutMs_);
        Send();
    }

  private:
    void Send() {
        QNetworkRequest request(target_);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("InetURL:/1.0"));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        body_.clear();
        refused_.reset();
        reply_ = manager_->get(request);
        // Qt keeps at most one chunk unread; the body is taken as it arrives, so a body past
        // the limit is refused without ever being held whole.
        reply_->setReadBufferSize(ReadChunkBytes);
        connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBytes_)
                Refuse(TooLargeReason(maxBytes_));
        });
        connect(reply_, &QNetworkReply::readyRead, this, [this] {
            body_ += reply_->readAll();
            if (body_.size() > maxBytes_)
                Refuse(TooLargeReason(maxBytes_));
        });
        connect(reply_, &QNetworkReply::finished, this, &THttpTransfer::Finished);
    }

    void Refuse(const QString& reason) {
        if (!refused_) {
            refused_ = reason;
            reply_->abort();
        }
    }

    void Finished() {
        THttpReply result;
        if (timedOut_) {
            result.error = QStringLiteral("no reply within %1 s").arg(timeoutMs_ / 1000.0);
            return Deliver(result);
        }
        if (!refused_) {
            body_ += reply_->readAll();
            if (body_.size() > maxBytes_)
                refused_ = TooLargeReason(maxBytes_);
        }
        if (refused_) {
            result.error = *refused_;
            return Deliver(result);
        }
        result.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (result.status == 0) {
            result.error = reply_->errorString();
            return Deliver(result);
        }
        const QUrl next = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (next.isEmpty() || redirects_ == MaxRedirects) {
            result.body = body_;
            return Deliver(result);
        }
        const QUrl resolved = target_.resolved(next);
        if (const std::optional<QString> reason = RedirectRefusal(target_, resolved)) {
            result.status = 0;
            result.error = *reason;
            return Deliver(result);
        }
        ++redirects_;
        target_ = resolved;
        reply_->deleteLater();
        Send();
    }

    // The caller hears of the result from the event loop, after the reply has finished its
    // signal: whatever the caller then does (even destroying its context) cannot pull the
    // reply away under Qt.
    void Deliver(const THttpReply& result) {
        deadline_.stop();
        reply_->disconnect(this);
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                const THttpFetch::TDone done = std::move(done_);
                setParent(nullptr);
                deleteLater();
                done(result);
            },
            Qt::QueuedConnection);
    }

    QUrl target_;
    qint64 maxBytes_;
    int timeoutMs_;
    THttpFetch::TDone done_;
    QNetworkAccessManager* manager_{};
    QNetworkReply* reply_{};
    QTimer deadline_;
    QByteArray body_;
    std::optional<QString> refused_;
    bool timedOut_ = false;
    int redirects_ = 0;
};

} // namespace

void TNetworkFetch::Get(const QString& url, qint64 maxBytes, QObject* context, TDone done) {
    new THttpTransfer(QUrl(url), maxBytes, timeoutMs_, context, std::move(done));
}

THttpFetch& HttpFetch() {
    static TNetworkFetch network;
    return installedFetch ? *installedFetch : network;
}

void SetHttpFetch(THttpFetch* fetch) {
    installedFetch = fetch;
}
