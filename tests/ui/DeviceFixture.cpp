#include "DeviceFixture.h"

#include "core/Protocol.h"
#include "core/global.h"

#include <QListWidget>
#include <QTest>

void DeviceFixture::SetUp() {
    FormFixture::SetUp();
    PollStep = PollRepeat = ReplyCount = 0;
    CalFactor = 0;
}

void DeviceFixture::TearDown() {
    FormFixture::TearDown();
    transport = nullptr;
}

void DeviceFixture::StartWithLink() {
    StartProgram();
    transport = new TSimTransport;
    form->UseLoggerTransport(transport);
}

TLoggerSimulator* DeviceFixture::MakeLogger(const QString& serial,
                                            const TSimulatorOptions& options) {
    auto* logger = new TLoggerSimulator(options, transport);
    logger->setObjectName(serial);
    return logger;
}

void DeviceFixture::PlugInAndWait(TLoggerSimulator* logger) {
    transport->PlugIn(logger);
    ASSERT_TRUE(QTest::qWaitFor([] { return DeviceConnected; }, 2000));
}

void DeviceFixture::Receive(const QString& line) {
    const TReport r = InputReport(line);
    form->ShowRead(r[0], QByteArray(reinterpret_cast<const char*>(r.data()) + 1,
                                    static_cast<qsizetype>(r.size()) - 1));
}

QStringList DeviceFixture::History() const {
    QStringList lines;
    for (int i = 0; i < form->HistoryListBox->count(); ++i)
        lines << form->HistoryListBox->item(i)->text();
    return lines;
}

int DeviceFixture::HistoryIndexOf(const QString& line) const {
    return static_cast<int>(History().indexOf(line));
}

bool DeviceFixture::WaitForHistory(const QString& line, int timeoutMs) {
    return QTest::qWaitFor([&] { return HistoryIndexOf(line) >= 0; }, timeoutMs);
}
