// The query sequence against simulated loggers, driven by the program's own timers.

#include "SequenceFixture.h"

namespace {

// Adds nothing to SequenceFixture.
class SequenceEndToEndTest : public SequenceFixture {};

TEST_F(SequenceEndToEndTest, InstantLoggerGetsTwentyOneCommandsAndCompletes) {
    // 3000 ms watchdog; the logger answers at once, so the sequence completes without the watchdog
    // firing.
    TLoggerSimulator* logger = Start(3000);
    ASSERT_TRUE(WaitForHistory(kComplete, 5000));
    EXPECT_EQ(logger->received.size(), 21);
    ExpectComplete(logger);
    EXPECT_EQ(HistoryIndexOf(kRestart), -1);
    EXPECT_EQ(History().last(), kComplete);
    // The logger took ';' and ',' from the SET commands, matching the separators Start set.
    EXPECT_EQ(logger->state.seperator, QChar(';'));
    EXPECT_EQ(logger->state.decimal, QChar(','));
}

TEST_F(SequenceEndToEndTest, SilentLoggerIsAskedSixTimesThenRestarted) {
    // A silent logger with a 1000 ms watchdog.
    TLoggerSimulator* logger = Start(1000, {.silent = true});
    QTest::qWait(800);
    // By 800 ms only GET SERIAL! has gone out, six times, at step 2, with the step timer stopped
    // until the watchdog restarts.
    EXPECT_EQ(logger->received, QStringList(6, QStringLiteral("GET SERIAL!")));
    EXPECT_EQ(form->QuerySequence().Step(), 2);
    EXPECT_FALSE(Control<QTimer>("stepTimer").isActive());
    ASSERT_TRUE(WaitForHistory(kRestart, 1000));
    // The restart resets the reply count, and the sequence begins again with GET SERIAL! as the
    // seventh command.
    EXPECT_EQ(form->QuerySequence().State().ReplyCount, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->received.size() >= 7; }, 500));
    EXPECT_EQ(logger->received[6], QStringLiteral("GET SERIAL!"));
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());
}

TEST_F(SequenceEndToEndTest, SlowLoggerIsAskedForItsSerialMoreThanOnce) {
    // Each reply arrives 150 ms late.
    TLoggerSimulator* logger = Start(5000, {.replyDelayMs = 150});
    // Waits for step 3, then expects at least two serial asks and two counted replies.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() >= 3; }, 2000));
    EXPECT_GE(logger->received.count(QStringLiteral("GET SERIAL!")), 2);
    EXPECT_EQ(form->QuerySequence().State().ReplyCount, 2);
}

TEST_F(SequenceEndToEndTest, AnschlussButtonRestartsWithoutTouchingTheCount) {
    TLoggerSimulator* logger = Start(3000, {.silent = true});
    // The first round of six asks is over before the button is pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->received.size() == 6; }, 2500));
    // Keeps the current step and sets the reply count to 9, so it can be seen that the button
    // leaves the count alone.
    SetCounters(form->QuerySequence().Step(), 9);
    Control<QPushButton>("restartQueryButton").click();
    // The button resets step and poll repeats and restarts the step timer; six more asks follow,
    // reaching twelve.
    EXPECT_EQ(form->QuerySequence().Step(), 1);
    EXPECT_EQ(form->QuerySequence().State().PollRepeat, 0);
    EXPECT_TRUE(Control<QTimer>("stepTimer").isActive());
    EXPECT_EQ(form->QuerySequence().State().ReplyCount, 9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logger->received.size() == 12; }, 2000));
}

TEST_F(SequenceEndToEndTest, BatteryPollIsParked) {
    TLoggerSimulator* logger = Start(3000);
    // As when the sequence is over.
    Control<QTimer>("stepTimer").stop();
    form->QuerySequence().SetStep(0);
    form->QuerySequence().AskBattery();
    // AskBattery sets step 30; after 300 ms it is 31 with the step timer still off, and GET AKKU!
    // was the last command.
    EXPECT_EQ(form->QuerySequence().Step(), 30);
    QTest::qWait(300);
    EXPECT_EQ(form->QuerySequence().Step(), 31);
    EXPECT_FALSE(Control<QTimer>("stepTimer").isActive());
    EXPECT_EQ(logger->received.last(), QStringLiteral("GET AKKU!"));
}

} // namespace
