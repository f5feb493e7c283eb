// The query sequence against simulated loggers, driven by the program's own timers.

#include "SequenceFixture.h"

namespace {

class SequenceEndToEndTest : public SequenceFixture {};

TEST_F(SequenceEndToEndTest, InstantLoggerGetsTwentyOneCommandsAndCompletes) {
    TLoggerSimulator* logger = Start(3000);
    ASSERT_TRUE(WaitForHistory(kComplete, 5000));
    EXPECT_EQ(logger->received.size(), 21);
    ExpectComplete(logger);
    EXPECT_EQ(HistoryIndexOf(kRestart), -1);
    EXPECT_EQ(History().last(), kComplete);
    EXPECT_EQ(logger->state.seperator, QChar(';'));
    EXPECT_EQ(logger->state.decimal, QChar(','));
}

TEST_F(SequenceEndToEndTest, SilentLoggerIsAskedSixTimesThenRestarted) {
    TLoggerSimulator* logger = Start(1000, {.silent = true});
    QTest::qWait(800);
    EXPECT_EQ(logger->received, QStringList(6, QStringLiteral("GET SERIAL!")));
    EXPECT_EQ(PollStep, 2);
    EXPECT_FALSE(form->Timer1->isActive());
    ASSERT_TRUE(WaitForHistory(kRestart, 1000));
    EXPECT_EQ(ReplyCount, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->received.size() >= 7; }, 500));
    EXPECT_EQ(logger->received[6], QStringLiteral("GET SERIAL!"));
    EXPECT_FALSE(form->RealButton->isEnabled());
}

TEST_F(SequenceEndToEndTest, SlowLoggerIsAskedForItsSerialMoreThanOnce) {
    TLoggerSimulator* logger = Start(5000, {.replyDelayMs = 150});
    ASSERT_TRUE(QTest::qWaitFor([] { return PollStep >= 3; }, 2000));
    EXPECT_GE(logger->received.count(QStringLiteral("GET SERIAL!")), 2);
    EXPECT_EQ(ReplyCount, 2);
}

TEST_F(SequenceEndToEndTest, AnschlussButtonRestartsWithoutTouchingTheCount) {
    TLoggerSimulator* logger = Start(3000, {.silent = true});
    // The first round of six asks is over before the button is pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->received.size() == 6; }, 2500));
    ReplyCount = 9;
    form->Button5->click();
    EXPECT_EQ(PollStep, 1);
    EXPECT_EQ(PollRepeat, 0);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(ReplyCount, 9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logger->received.size() == 12; }, 2000));
}

TEST_F(SequenceEndToEndTest, BatteryPollIsParked) {
    TLoggerSimulator* logger = Start(3000);
    // As when the sequence is over.
    form->Timer1->stop();
    PollStep = 0;
    form->AkkuTimerTimer();
    EXPECT_EQ(PollStep, 30);
    QTest::qWait(300);
    EXPECT_EQ(PollStep, 31);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(logger->received.last(), QStringLiteral("GET AKKU!"));
}

} // namespace
