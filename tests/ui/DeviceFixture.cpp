/*
 * Drives the program under test through a simulated USB transport. StartWithLink starts the
 * program and hands the form a fresh TSimTransport. MakeLogger creates unplugged loggers bound to
 * that transport, and PlugInAndWait attaches one. Receive and SetCounters put replies and sequence
 * positions straight into the form's logic, while the history helpers read the on-screen
 * communication list.
 */
#include "DeviceFixture.h"

#include "core/Protocol.h"
#include "logic/LoggerLink.h"
#include "logic/QuerySequence.h"

#include <QListWidget>
#include <QTest>

void DeviceFixture::TearDown() {
    FormFixture::TearDown();
    transport = nullptr;
}

// Call this before MakeLogger, which hands the current transport pointer to each new logger;
// before this call that pointer is null.
void DeviceFixture::StartWithLink() {
    StartProgram();
    transport = new TSimTransport;
    form->LoggerLink().UseTransport(transport);
}

TLoggerSimulator* DeviceFixture::MakeLogger(const QString& serial,
                                            const TSimulatorOptions& options) {
    auto* logger = new TLoggerSimulator(options, transport);
    logger->setObjectName(serial);
    return logger;
}

void DeviceFixture::PlugInAndWait(TLoggerSimulator* logger) {
    transport->PlugIn(logger);
    // Because this helper returns void, the ASSERT ends only the helper, not the calling test,
    // when the link isn't connected within 2000 ms.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->LoggerLink().Connected(); }, 2000));
}

void DeviceFixture::Receive(const QString& line) {
    // The bytes go straight to ReceiveReport without a transport, so this works after StartProgram
    // alone.
    const TReport r = InputReport(line);
    form->LoggerLink().ReceiveReport(
        QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size())));
}

void DeviceFixture::SetCounters(int step, int replyCount) {
    TPollState state = form->QuerySequence().State();
    state.PollStep = step;
    state.ReplyCount = replyCount;
    form->QuerySequence().SetState(state);
}

QStringList DeviceFixture::History() const {
    QStringList lines;
    for (int i = 0; i < Control<QListWidget>("history").count(); ++i)
        lines << Control<QListWidget>("history").item(i)->text();
    return lines;
}

int DeviceFixture::HistoryIndexOf(const QString& line) const {
    return static_cast<int>(History().indexOf(line));
}

bool DeviceFixture::WaitForHistory(const QString& line, int timeoutMs) {
    return QTest::qWaitFor([&] { return HistoryIndexOf(line) >= 0; }, timeoutMs);
}
