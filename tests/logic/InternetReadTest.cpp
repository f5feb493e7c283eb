// The real HTTP fetch against a small HTTP responder on the loopback interface.

#include "support/QtPrinters.h"
#include "logic/Internet_Read.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers "/ok" with a body, "/moved" with a 302 that names no new place, "/elsewhere"
// with a redirect to "/ok", anything else with 404; "/silent" is never answered.
class TResponder : public QObject {
  public:
    // Listens on the loopback address at a free port and wires each accepted socket's readyRead to
    // Answer.
    TResponder() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }
    QString Url(const char* path) const {
        return QStringLiteral("127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    QByteArray lastRequest;

  private:
    // Bytes gather per socket until the blank line that ends the request head has arrived; only
    // then is a reply written.
    void Answer(QTcpSocket* socket) {
        QByteArray& request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        lastRequest = request;
        // The path is the second word of the request line; a missing one falls through to 404.
        const QByteArray path = lastRequest.split(' ').value(1);
        // Left unanswered and open, so only the fetch's own wait can end the request.
        if (path == "/silent")
            return;
        QByteArray status = "404 Not Found", body = "missing", headers;
        if (path == "/ok")
            status = "200 OK", body = "1.05\r\n";
        else if (path == "/moved")
            status = "302 Found", body = "2.00";
        else if (path == "/elsewhere")
            status = "302 Found", body = "see /ok", headers = "Location: /ok\r\n";
        // Every reply here carries Content-Length and closes the connection once the bytes are
        // written.
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};

// Installs this test's fetch before each test and clears it afterwards, so no test uses another
// fixture's fetch.
class InternetReadTest : public ::testing::Test {
  protected:
    void SetUp() override { SetHttpFetch(&network); }
    void TearDown() override { SetHttpFetch(nullptr); }
    TNetworkFetch network{2000};
    TResponder responder;
};

TEST_F(InternetReadTest, ReadsBodiesAndReportsOtherStatusCodes) {
    EXPECT_EQ(ReadUrlText(responder.Url("/ok")), QStringLiteral("1.05\r\n"));
    EXPECT_TRUE(responder.lastRequest.contains("User-Agent: InetURL:/1.0"));
    EXPECT_EQ(ReadUrlText(responder.Url("/moved")), QStringLiteral("2.00"));
    EXPECT_EQ(ReadUrlText(responder.Url("/elsewhere")), QStringLiteral("1.05\r\n"));
    // Given with its scheme; a 404 is reported as "Status:404".
    EXPECT_EQ(ReadUrlText(QStringLiteral("http://") + responder.Url("/nothing")),
              QStringLiteral("Status:404"));
}

TEST_F(InternetReadTest, DownloadWritesTheFileOnlyWhenTheServerDeliversIt) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("upd.txt"));
    // A 404 must leave no file at all, not an empty one.
    EXPECT_FALSE(DownloadToFile(responder.Url("/nothing"), file));
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_TRUE(DownloadToFile(responder.Url("/ok"), file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("1.05\r\n"));
}

TEST_F(InternetReadTest, NoReplyEndsInAStatusTextWithTheReason) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // The port was bound and released, so nothing listens there and the connection is refused.
    const QString refused = ReadUrlText(QStringLiteral("127.0.0.1:%1/x").arg(port));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Status:"))) << refused.toStdString();
    EXPECT_GT(refused.size(), 7) << "the reason is missing";

    // A server that accepts the request and never answers.
    TNetworkFetch impatient(300); // the product waits 10 s
    // Stays in use until TearDown clears it.
    SetHttpFetch(&impatient);
    QElapsedTimer clock;
    clock.start();
    const QString text = ReadUrlText(responder.Url("/silent"));
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Status:"))) << text.toStdString();
    // Fails against the silent server and must return instead of waiting.
    EXPECT_FALSE(DownloadToFile(responder.Url("/silent"), QStringLiteral("/nonexistent/x")));
}

TEST(UpdateRulesTest, UrlsGetTheirProtocol) {
    EXPECT_EQ(CompleteUrl(QStringLiteral("host/a")), QStringLiteral("http://host/a"));
    EXPECT_EQ(CompleteUrl(QStringLiteral("HTTP://host/a")), QStringLiteral("HTTP://host/a"));
    EXPECT_EQ(CompleteUrl(QStringLiteral("https://host/a")), QStringLiteral("https://host/a"));
}

} // namespace
