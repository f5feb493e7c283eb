// The real HTTP fetch against a small HTTP responder on the loopback interface.

#include "logic/HttpFetch.h"
#include "logic/UpdateCheck.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Answers "/ok" with a body, "/moved" with a 302 that names no new place, "/elsewhere"
// with a redirect to "/ok", "/sized/N" with N bytes and their length, "/streamed/N" with N
// bytes and no length, "/away" with a redirect to another host name of this server,
// "/local" with a redirect to a local file, anything else with 404; "/silent" is never
// answered.
class TResponder : public QObject {
  public:
    // Listens on the loopback address at whatever free port the system gives. Each accepted socket
    // gets its readyRead wired to Answer.
    TResponder() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // taken here.
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }
    QString Url(const char* path) const {
        return QStringLiteral("127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    // The raw head of the most recent complete request, kept so tests can check the headers the
    // fetch sent.
    QByteArray lastRequest;

  private:
    // A request head can arrive over several readyRead signals, so bytes gather per socket until
    // the blank line that ends the head is seen.
    void Answer(QTcpSocket* socket) {
        QByteArray& request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        lastRequest = request;
        // The request line "GET /ok HTTP/1.1" split at spaces has the path at index 1. value(1)
        // gives an empty path when there is none, and an empty path ends in 404.
        const QByteArray path = lastRequest.split(' ').value(1);
        // Neither writes nor closes, so the fetch can only end by its own wait running out.
        if (path == "/silent")
            return;
        QByteArray status = "404 Not Found", body = "missing", headers;
        // Whether a Content-Length header is sent. Without one, the body ends only when the
        // connection closes.
        bool announced = true;
        if (path == "/ok") {
            status = "200 OK", body = "1.05\r\n";
        } else if (path == "/moved") {
            status = "302 Found", body = "2.00";
        } else if (path == "/elsewhere") {
            status = "302 Found", body = "see /ok", headers = "Location: /ok\r\n";
        } else if (path == "/away") {
            // "localhost" reaches this same server under another host name, so a refusal here must
            // come from comparing host names, not addresses.
            status = "302 Found", body = "see localhost";
            headers =
                "Location: http://localhost:" + QByteArray::number(server.serverPort()) + "/ok\r\n";
        } else if (path == "/local") {
            status = "302 Found", body = "see file", headers = "Location: file:///etc/hostname\r\n";
        } else if (path.startsWith("/sized/") || path.startsWith("/streamed/")) {
            status = "200 OK";
            // The count is the digits after the last slash: "/sized/10" gives ten 'x' bytes.
            body = QByteArray(path.mid(path.lastIndexOf('/') + 1).toLongLong(), 'x');
            announced = path.startsWith("/sized/");
        }
        if (announced)
            headers += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        // disconnectFromHost waits for the written bytes to go out before closing, so the whole
        // reply is delivered.
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer server;
    // The partial request of each socket, keyed by the socket pointer.
    QHash<QTcpSocket*, QByteArray> pending;
};

// Runs a fetch of the fetch in use to its end.
THttpReply Fetch(const QString& url, qint64 maxBytes) {
    // An empty optional marks "no answer yet", which an empty reply could not show.
    std::optional<THttpReply> result;
    // Stays alive until the wait below ends, so the fetch is never cut short by its caller going
    // away.
    QObject caller;
    HttpFetch().Get(CompleteUrl(url), maxBytes, &caller,
                    [&](const THttpReply& reply) { result = reply; });
    // The reply comes through the event loop, so events are processed in 50 ms slices for up to 30
    // s. Without that the callback would never run.
    const QDeadlineTimer deadline(30000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A fetch that never ends records a failure and yields an empty reply, so the test goes on
    // instead of hanging.
    if (!result)
        ADD_FAILURE() << "the fetch of " << url.toStdString() << " did not end";
    return result.value_or(THttpReply{});
}

// The version text as the update check reads it.
QString ReadUrlText(const QString& url, qint64 maxBytes = MaxVersionTextBytes) {
    // Uses the version text limit unless the caller passes another one.
    return HttpReplyText(Fetch(url, maxBytes));
}

// The package file as the update check fetches and writes it.
bool DownloadToFile(const QString& url, const QString& fileName, QString* reason = nullptr,
                    qint64 maxBytes = MaxPackageFileBytes) {
    // Writes the file only through SaveDownload, which gets the finished reply and reports the
    // reason for a refusal.
    return SaveDownload(Fetch(url, maxBytes), fileName, reason);
}

// Each test installs its own fetch and clears it again in TearDown, so no later test reaches this
// fixture's fetch after it is destroyed.
class HttpFetchTest : public ::testing::Test {
  protected:
    void SetUp() override { SetHttpFetch(&network); }
    void TearDown() override { SetHttpFetch(nullptr); }
    TNetworkFetch network{2000};
    TResponder responder;
};

TEST_F(HttpFetchTest, ReadsBodiesAndReportsOtherStatusCodes) {
    EXPECT_EQ(ReadUrlText(responder.Url("/ok")), QStringLiteral("1.05\r\n"));
    // The fetch must identify itself with this User-Agent header.
    EXPECT_TRUE(responder.lastRequest.contains("User-Agent: InetURL:/1.0"));
    // A 302 with no Location cannot be followed, so its body comes back as it is.
    EXPECT_EQ(ReadUrlText(responder.Url("/moved")), QStringLiteral("2.00"));
    // A relative Location on the same host is followed, and the body of "/ok" is returned.
    EXPECT_EQ(ReadUrlText(responder.Url("/elsewhere")), QStringLiteral("1.05\r\n"));
    // A status other than success is turned into the text "Status:" followed by the code.
    EXPECT_EQ(ReadUrlText(QStringLiteral("http://") + responder.Url("/nothing")),
              QStringLiteral("Status:404"));
}

TEST_F(HttpFetchTest, DownloadWritesTheFileOnlyWhenTheServerDeliversIt) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("upd.txt"));
    // A 404 writes nothing, so no file is left behind.
    EXPECT_FALSE(DownloadToFile(responder.Url("/nothing"), file));
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_TRUE(DownloadToFile(responder.Url("/ok"), file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("1.05\r\n"));
}

TEST_F(HttpFetchTest, BodiesPastTheLimitAreRefused) {
    // The refusal text as HttpReplyText reports it; it names the byte limit.
    const QString tooLarge = QStringLiteral("Status:reply larger than 65536 bytes refused");
    struct Case {
        const char* kind;
        qint64 size;
        bool delivered;
    } cases[] = {
        {"sized", MaxVersionTextBytes, true},
        {"sized", MaxVersionTextBytes + 1, false},
        {"streamed", MaxVersionTextBytes, true},
        {"streamed", MaxVersionTextBytes + 1, false},
    };
    // Each case sits at the limit or one byte past it, with and without a Content-Length header. A
    // body exactly at the limit must still pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.size));
        const QByteArray path = "/" + QByteArray(c.kind) + "/" + QByteArray::number(c.size);
        const QString text = ReadUrlText(responder.Url(path.constData()));
        if (c.delivered)
            EXPECT_EQ(text, QString(c.size, QLatin1Char('x')));
        else
            EXPECT_EQ(text, tooLarge);
    }

    // The package file has a limit of its own; a refused download leaves no file.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("upd.txt"));
    // A body exactly the size of the package limit is written in full.
    const QByteArray atLimit = "/sized/" + QByteArray::number(MaxPackageFileBytes);
    ASSERT_TRUE(DownloadToFile(responder.Url(atLimit.constData()), file));
    EXPECT_EQ(QFileInfo(file).size(), MaxPackageFileBytes);
    // Removed so the next check shows whether a refused download leaves a file.
    QFile::remove(file);
    const QByteArray past = "/streamed/" + QByteArray::number(MaxPackageFileBytes + 1);
    QString reason;
    EXPECT_FALSE(DownloadToFile(responder.Url(past.constData()), file, &reason));
    EXPECT_EQ(reason, QStringLiteral("reply larger than 16777216 bytes refused"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(HttpFetchTest, RedirectsToAnotherHostOrAFileAreRefused) {
    EXPECT_EQ(ReadUrlText(responder.Url("/away")),
              QStringLiteral("Status:redirect to another host refused"));
    EXPECT_EQ(ReadUrlText(responder.Url("/local")),
              QStringLiteral("Status:redirect to a non-http address refused"));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("upd.txt"));
    QString reason;
    // The download reports the same refusal, without the "Status:" prefix, and writes nothing.
    EXPECT_FALSE(DownloadToFile(responder.Url("/away"), file, &reason));
    EXPECT_EQ(reason, QStringLiteral("redirect to another host refused"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(HttpFetchTest, NoReplyEndsInAStatusTextWithTheReason) {
    // Binds a free port and then closes it, so a connection to that port finds no listener.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const QString refused = ReadUrlText(QStringLiteral("127.0.0.1:%1/x").arg(port));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Status:"))) << refused.toStdString();
    // Longer than the 7 characters of "Status:", so some reason text follows the prefix.
    EXPECT_GT(refused.size(), 7) << "the reason is missing";

    // A server that accepts the request and never answers.
    TNetworkFetch impatient(300); // the product waits 10 s
    // Replaces the fixture's fetch for the rest of this test; TearDown still clears it.
    SetHttpFetch(&impatient);
    QElapsedTimer clock;
    clock.start();
    const QString text = ReadUrlText(responder.Url("/silent"));
    // Must end well before 1500 ms, far sooner than the fixture's 2000 would allow.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Status:"))) << text.toStdString();
    // The silent server makes this fail whatever the target path, and the call must return rather
    // than wait.
    EXPECT_FALSE(DownloadToFile(responder.Url("/silent"), QStringLiteral("/nonexistent/x")));
}

TEST_F(HttpFetchTest, AFetchEndsWithItsCallerAndNeverAnswersAfterIt) {
    bool answered = false;
    {
        QObject caller;
        HttpFetch().Get(CompleteUrl(responder.Url("/ok")), MaxVersionTextBytes, &caller,
                        [&](const THttpReply&) { answered = true; });
    }
    // Keeps events flowing for 300 ms, so a late reply would have had time to reach the callback.
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(answered);
    // The server is still answered by the next fetch.
    EXPECT_EQ(ReadUrlText(responder.Url("/ok")), QStringLiteral("1.05\r\n"));
}

// RedirectRefusal gives no value when the redirect is followed. These cases show several rules:
// host names compare without case, an explicit :80 equals the http default, and http may move to
// https even on another port. A port change within http and any move from https to http are
// refused.
TEST(UpdateRulesTest, RedirectsStayOnTheHostAndNeverLeaveHttps) {
    const QString host = QStringLiteral("redirect to another host refused");
    const QString downgrade = QStringLiteral("redirect from https to http refused");
    const QString port = QStringLiteral("redirect to another port refused");
    const QString scheme = QStringLiteral("redirect to a non-http address refused");
    struct Case {
        const char* from;
        const char* to;
        QString refusal; // empty: followed
    } cases[] = {
        {"http://h/a", "http://h/b", {}},
        {"http://H/a", "http://h:80/b", {}},
        {"http://h/a", "https://h/b", {}},
        {"http://h:8080/a", "https://h:8443/b", {}},
        {"https://h/a", "https://h/b", {}},
        {"http://h/a", "http://other/b", host},
        {"https://h/a", "https://h.other/b", host},
        {"https://h/a", "http://h/b", downgrade},
        {"http://h:8080/a", "http://h:9090/b", port},
        {"http://h/a", "ftp://h/b", scheme},
        {"http://h/a", "file:///etc/passwd", scheme},
    };
    for (const Case& c : cases) {
        const std::optional<QString> refusal =
            RedirectRefusal(QUrl(QLatin1String(c.from)), QUrl(QLatin1String(c.to)));
        // value_or maps "followed" to an empty string, matching the cases written as {}.
        EXPECT_EQ(refusal.value_or(QString()), c.refusal) << c.from << " -> " << c.to;
    }
}

TEST(UpdateRulesTest, UrlsGetTheirProtocol) {
    EXPECT_EQ(CompleteUrl(QStringLiteral("host/a")), QStringLiteral("http://host/a"));
    EXPECT_EQ(CompleteUrl(QStringLiteral("HTTP://host/a")), QStringLiteral("HTTP://host/a"));
    EXPECT_EQ(CompleteUrl(QStringLiteral("https://host/a")), QStringLiteral("https://host/a"));
}

} // namespace
