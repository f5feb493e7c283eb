// A logger served on a Unix-domain socket: plugged in while connected, unplugged when the
// connection closes, found again when it comes back.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"
#include "logic/SocketTransport.h"
#include "logic/sim/SimServer.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Each test gets its own temporary directory, so the socket path is fresh for every test.
class SocketTransportTest : public DeviceFixture {
  protected:
    QTemporaryDir dir;
    QString Path() const { return dir.filePath(QStringLiteral("logger.sock")); }
};

// The simulator's customer name must travel over the socket into the customer field, and the first
// two commands must be the serial query followed by the customer query.
TEST_F(SocketTransportTest, ConnectionIsTheLoggerBeingPluggedIn) {
    TLoggerSimulator logger;
    logger.state.customer = QStringLiteral("Socket Labor");
    TSimServer server(&logger);
    ASSERT_TRUE(server.Listen(Path()));
    StartProgram();
    form->LoggerLink().UseTransport(new TSocketTransport(Path()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->LoggerLink().Connected(); }, 3000));
    EXPECT_EQ(History().first(), QStringLiteral("Checking Lumisond (#logger.sock)"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Control<QLineEdit>("customer").text() == "Socket Labor"; }, 3000));
    EXPECT_EQ(logger.received.mid(0, 2),
              (QStringList{QStringLiteral("GET SERIAL!"), QStringLiteral("GET CUSTOMER!")}));

    // Closing the server drops the connection, which must count as unplugging: the link reports
    // disconnected and the setup box hides.
    server.Close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->LoggerLink().Connected(); }, 2000));
    EXPECT_TRUE(Control<QGroupBox>("setupBox").isHidden());

    // A server listening again on the same path must be found without any call from the test, and
    // the query sequence must get past step 2 on the new connection.
    ASSERT_TRUE(server.Listen(Path()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->LoggerLink().Connected(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() > 2; }, 3000));
}

TEST_F(SocketTransportTest, NoServerMeansNoLogger) {
    StartProgram();
    form->LoggerLink().UseTransport(new TSocketTransport(Path()));
    form->LoggerLink().DetectChange();
    // The short wait gives the failed connection attempt time to settle before the link is
    // checked.
    QTest::qWait(50);
    EXPECT_FALSE(form->LoggerLink().Connected());
    EXPECT_TRUE(Control<QPushButton>("openLastButton").isHidden());
}

// The program and lumisond-sim as separate processes, as a person runs them.
TEST_F(SocketTransportTest, ProgramAndSimulatorProcesses) {
    struct Case {
        const char* name;
        QStringList programArguments;
        bool withSimulator;
        // The wait below ends as soon as this text appears in the program's standard error.
        const char* seen; // a history line on standard error
    };
    const Case cases[] = {
        {"socket", {"--history", "--logger-socket", "SOCKET"}, true, "ACK:RTC SET"},
        {"in process", {"--simulate", "--history"}, false, "ACK:RTC SET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess simulator;
        if (c.withSimulator) {
            // The simulator gets the socket path as its argument, and its first output is awaited
            // before the program is started.
            simulator.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond-sim"), {Path()});
            ASSERT_TRUE(simulator.waitForReadyRead(5000));
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display, and the config and cache folders point into the
        // temporary directory, so the child program keeps its settings apart from the user's own.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path());
        program.setProcessEnvironment(env);
        QStringList arguments = c.programArguments;
        // The SOCKET placeholder becomes the real path only here, because the path depends on this
        // test's temporary directory.
        arguments.replaceInStrings(QStringLiteral("SOCKET"), Path());
        program.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), arguments);
        QByteArray errors;
        // Standard error is read in 50 ms slices and collected, so a line split across reads is
        // still found; the wait gives up after 8 seconds.
        const bool seen = QTest::qWaitFor(
            [&] {
                program.waitForReadyRead(50);
                errors += program.readAllStandardError();
                return errors.contains(c.seen);
            },
            8000);
        // Both processes are killed before the checks, so a failed expectation leaves neither
        // running; in the in-process case the simulator was never started.
        program.kill();
        program.waitForFinished();
        simulator.kill();
        simulator.waitForFinished();
        EXPECT_TRUE(seen) << errors.toStdString();
        // Whether the logger is the separate simulator or the built-in one, the serial query must
        // be sent.
        EXPECT_TRUE(errors.contains("send:GET SERIAL!"));
    }
}

} // namespace
