// The simulated logger answers in the forms the program's parser relies on, keeps what SET
// commands write, and misbehaves when told to.

#include "core/Protocol.h"
#include "core/Replies.h"
#include "logic/sim/LoggerSimulator.h"
#include "logic/sim/LoggerState.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using K = TReplyKind;
// A fixed clock passed to every answer, so replies that contain the time are repeatable.
const QDateTime kNow(QDate(2012, 3, 4), QTime(9, 5, 7));

// Answers one command against the state and parses the only line. Any other number of lines is a
// failure. An empty answer gives a default TReply, so the caller's checks fail instead of reading
// a missing line.
TReply only(TLoggerState& s, const QString& command) {
    const QStringList lines = LoggerAnswer(s, command, kNow);
    EXPECT_EQ(lines.size(), 1) << command.toStdString();
    return lines.isEmpty() ? TReply{} : ParseReply(lines.front());
}

// All commands run in turn against one state. Each must give exactly one line that parses to the
// listed kind and is valid; otherwise the parser's error text is printed.
TEST(LoggerState, EveryQueryIsAnsweredWithItsReply) {
    const std::pair<const char*, K> queries[] = {
        {"GET SERIAL!", K::Serial},
        {"GET CUSTOMER!", K::Customer},
        {"GET BUILDDATE!", K::BuildDate},
        {"GET CALDATE!", K::CalDate},
        {"GET RANGE!", K::Range},
        {"GET UNIT!", K::Unit},
        {"GET SENSOR!", K::Sensor},
        {"GET SAMPLE RATE!", K::SampleRate},
        {"GET DOSE!", K::DoseUnit},
        {"GET FIRM!", K::Firmware},
        {"GET THRES!", K::Schwelle},
        {"GET SAMPLETIME!", K::SampleTime},
        {"SET SEPERATOR:;!", K::Seperator},
        {"SET DECIMAL:,!", K::Decimal},
        {"GET BUILD!", K::Build},
        {"GET AKKU!", K::Battery},
        {"GET DEVICEDOSE!", K::DeviceDose},
        {"GET CALIBRATION!", K::CalFaktor},
        {"GET FIXED!", K::Fixed},
        {"TIME!", K::Time},
        {"SET RTC:20120304-0-090507!", K::RtcSet},
        {"GET DRIVE!", K::Drive},
        {"GET LAST!", K::Last},
    };
    TLoggerState s;
    for (auto [command, kind] : queries) {
        SCOPED_TRACE(command);
        const TReply r = only(s, QString::fromLatin1(command));
        EXPECT_EQ(r.kind, kind);
        EXPECT_TRUE(r.valid) << r.error.toStdString();
    }
}

// Each SET is followed by its query, and the reply is checked only by its ending, since the line
// carries text before the value. For the serial and the calibration date the expected ending
// includes a trailing '!'. SET SAMPLERATE is read back with GET SAMPLE RATE.
TEST(LoggerState, SettingsAreKeptAndEchoed) {
    TLoggerState s;
    struct Case {
        const char* command;
        const char* query;
        QString value;
    };
    const Case cases[] = {
        {"SET SERIAL:82 42 01 0007!", "GET SERIAL!", QStringLiteral("82 42 01 0007!")},
        {"SET CUSTOMER:Labor Nord!", "GET CUSTOMER!", QStringLiteral("Labor Nord")},
        {"SET BUILD:04.11.2011!", "GET BUILDDATE!", QStringLiteral("04.11.2011")},
        {"SET CALDATE:14.03.2012!", "GET CALDATE!", QStringLiteral("14.03.2012!")},
        {"SET RANGE:5000!", "GET RANGE!", QStringLiteral("5000")},
        {"SET UNIT:mW/cm2!", "GET UNIT!", QStringLiteral("mW/cm2")},
        {"SET SENSOR:VISL!", "GET SENSOR!", QStringLiteral("VISL")},
        {"SET DOSE:mJ/cm2!", "GET DOSE!", QStringLiteral("mJ/cm2")},
        {"SET THRES:12.5!", "GET THRES!", QStringLiteral("12.5")},
        {"SET SAMPLETIME:180!", "GET SAMPLETIME!", QStringLiteral("180")},
        {"SET SAMPLERATE:50!", "GET SAMPLE RATE!", QStringLiteral("50")},
        {"SET CalFaktor:1.07!", "GET CALIBRATION!", QStringLiteral("1.07")},
        {"SET DEVICEDOSE:0!", "GET DEVICEDOSE!", QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        LoggerAnswer(s, QString::fromLatin1(c.command), kNow);
        // value(0) gives an empty string when there is no reply, so a missing answer fails the
        // endsWith check instead of reading out of range.
        const QString line = LoggerAnswer(s, QString::fromLatin1(c.query), kNow).value(0);
        EXPECT_TRUE(line.endsWith(c.value)) << line.toStdString();
    }
}

// The clock is set to 08:00:00 while kNow is 09:05:07, then read 60 s later. The expected 08:01:00
// shows the time runs on from the setting, not from the host clock.
TEST(LoggerState, ClockFollowsTheLastSetting) {
    TLoggerState s;
    LoggerAnswer(s, QStringLiteral("SET RTC:20120304-0-080000!"), kNow);
    EXPECT_EQ(LoggerAnswer(s, QStringLiteral("TIME!"), kNow.addSecs(60)),
              QStringList{QStringLiteral("TIME:2012-03-04 08:01:00")});
}

TEST(LoggerState, RealTimeModeAndDriveWithoutLabel) {
    TLoggerState s;
    // START REAL gives no reply line but turns realTime on. RealTimeLine then builds a line from
    // the state that parses as kind Real.
    EXPECT_TRUE(LoggerAnswer(s, QStringLiteral("START REAL!"), kNow).isEmpty());
    EXPECT_TRUE(s.realTime);
    EXPECT_EQ(ParseReply(RealTimeLine(s)).kind, K::Real);
    LoggerAnswer(s, QStringLiteral("STOP REAL!"), kNow);
    EXPECT_FALSE(s.realTime);
    // hasDrive is changed on the state directly, to get the NODRIVE answer without a command.
    s.hasDrive = false;
    EXPECT_EQ(only(s, QStringLiteral("GET DRIVE!")).value, QStringLiteral("NODRIVE"));
}

// Turns each emitted Report into a text line. The first byte of each report is skipped and the
// rest is passed to DecodeInputReport.
QStringList lines(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& call : spy) {
        const QByteArray r = call.at(0).toByteArray();
        out << DecodeInputReport(reinterpret_cast<const std::uint8_t*>(r.constData()) + 1,
                                 static_cast<std::size_t>(r.size()) - 1);
    }
    return out;
}

// Three queries are sent per case. Dropping reply 2 leaves 2 reports; repeating reply 3 gives 4;
// repeating all gives 6; silent gives none. In every case received still counts all three
// commands.
TEST(LoggerSimulator, DropsRepeatsOrHoldsBackReplies) {
    struct Case {
        const char* name;
        TSimulatorOptions options;
        int replies; // after GET SERIAL!, GET CUSTOMER!, GET RANGE!
    };
    TSimulatorOptions drop;
    drop.dropReplyTo = 2;
    TSimulatorOptions repeat;
    repeat.repeatReplyTo = 3;
    TSimulatorOptions all;
    all.repeatAll = true;
    TSimulatorOptions silent;
    silent.silent = true;
    const Case cases[] = {{"normal", {}, 3},
                          {"drop", drop, 2},
                          {"repeat", repeat, 4},
                          {"repeat all", all, 6},
                          {"silent", silent, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator for each case, so options and counts do not carry over.
        TLoggerSimulator logger(c.options);
        QSignalSpy spy(&logger, &TLoggerSimulator::Report);
        for (const char* command : {"GET SERIAL!", "GET CUSTOMER!", "GET RANGE!"})
            logger.Receive(ToByteArray(CommandReport(QString::fromLatin1(command))));
        // Lets replies that are queued or timed come out before counting.
        QTest::qWait(20);
        EXPECT_EQ(spy.size(), c.replies);
        EXPECT_EQ(logger.received.size(), 3);
    }
}

// Both replies are held back 60 ms. None may be out after 30 ms, and when both have arrived they
// keep the order of their commands.
TEST(LoggerSimulator, DelayedRepliesKeepTheirOrder) {
    TSimulatorOptions o;
    o.replyDelayMs = 60;
    TLoggerSimulator logger(o);
    QSignalSpy spy(&logger, &TLoggerSimulator::Report);
    logger.Receive(ToByteArray(CommandReport(QStringLiteral("GET SERIAL!"))));
    logger.Receive(ToByteArray(CommandReport(QStringLiteral("GET CUSTOMER!"))));
    QTest::qWait(30);
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.size() == 2; }, 1000));
    const QStringList got = lines(spy);
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("ACK:SERIAL")));
    EXPECT_TRUE(got[1].startsWith(QStringLiteral("ACK:CUSTOMER")));
}

// With a 10 ms interval, at least three Real lines are expected within a second. After STOP REAL,
// a 5 ms wait lets a value already on its way arrive; after that the count must not grow for 40
// ms.
TEST(LoggerSimulator, StreamsRealTimeValuesUntilStopped) {
    TSimulatorOptions o;
    o.realIntervalMs = 10;
    TLoggerSimulator logger(o);
    QSignalSpy spy(&logger, &TLoggerSimulator::Report);
    logger.Receive(ToByteArray(CommandReport(QStringLiteral("START REAL!"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 3; }, 1000));
    for (const QString& line : lines(spy))
        EXPECT_EQ(ParseReply(line).kind, K::Real);
    logger.Receive(ToByteArray(CommandReport(QStringLiteral("STOP REAL!"))));
    QTest::qWait(5);
    const qsizetype stopped = spy.size();
    QTest::qWait(40);
    EXPECT_EQ(spy.size(), stopped);
}

} // namespace
