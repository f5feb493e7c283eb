// The link without a window: sending, the history lines it gives out, transport errors and
// the names of loggers.

#include "logic/LoggerLink.h"
#include "logic/SimTransport.h"
#include "logic/sim/LoggerSimulator.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects every history line the link gives out, in order, into history.
class LoggerLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QObject::connect(&link, &TLoggerLink::historyLine,
                         [this](const QString& line) { history.append(line); });
    }
    // A simulated USB link; the logger, when given, is plugged in and attached.
    void StartWithLink(TLoggerSimulator* logger = nullptr) {
        // A fresh simulated transport for each call. With no logger the link has a transport but
        // nothing plugged in.
        transport = new TSimTransport;
        link.UseTransport(transport);
        if (!logger)
            return;
        // Parented to the transport, so Qt deletes the logger along with it.
        logger->setParent(transport);
        transport->PlugIn(logger);
        // Plugging in completes through events, so this waits up to 2 s for the link to report the
        // connection.
        ASSERT_TRUE(QTest::qWaitFor([this] { return link.Connected(); }, 2000));
    }

    TLoggerLink link;
    TSimTransport* transport = nullptr;
    QStringList history;
};

TEST_F(LoggerLinkTest, SendingWithoutLoggerOnlyLogs) {
    StartWithLink();
    // 13 + 57 + 1 gives a 71-character command. With no logger, it shows up only as a "send:"
    // line.
    const QString longCommand =
        QStringLiteral("SET CUSTOMER:") + QString(57, QLatin1Char('k')) + '!';
    link.Send(longCommand);
    EXPECT_EQ(history, QStringList{QStringLiteral("send:") + longCommand});
}

TEST_F(LoggerLinkTest, WriteAndReadErrorsGoToTheHistory) {
    StartWithLink(new TLoggerSimulator({.silent = true}));
    // Set before Send, so the write fails. The codes appear in hex in the history: 31 as 1f and 32
    // as 20.
    transport->writeFailure = {QStringLiteral("Input/output error"), 31};
    link.Send(QStringLiteral("GET FIRM!"));
    transport->FailRead({QStringLiteral("Broken pipe"), 32});
    ASSERT_GE(history.size(), 4);
    EXPECT_EQ(history.mid(history.size() - 4),
              (QStringList{QStringLiteral("send:GET FIRM!"), QStringLiteral("GET FIRM!"),
                           QStringLiteral("WRITE ERROR: Input/output error (1f)"),
                           QStringLiteral("READ ERROR: Broken pipe (20)")}));
    // Neither error drops the connection or detaches the logger.
    EXPECT_TRUE(link.Connected());
    EXPECT_TRUE(link.Attached());
}

TEST(LoggerLink, DeviceNames) {
    struct Case {
        TDeviceInfo info;
        const char* name;
    };
    // Each code is padded to four hex digits, for example 0x12 gives 0012. A serial adds "
    // (#serial)", and a name replaces the VID/PID text.
    const Case cases[] = {
        {{QStringLiteral("Lumisond"), QStringLiteral("A17"), 0x2047, 0x09AE}, "Lumisond (#A17)"},
        {{QStringLiteral("Lumisond"), QString(), 0x2047, 0x09AE}, "Lumisond"},
        {{QString(), QStringLiteral("7"), 0x2047, 0x09AE}, "Device VID=2047 PID=09ae (#7)"},
        {{QString(), QString(), 0x12, 0xAB}, "Device VID=0012 PID=00ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLoggerLink::DeviceName(c.info), QString::fromLatin1(c.name));
}

} // namespace
