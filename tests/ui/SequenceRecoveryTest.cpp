// A sequence that lost or doubled a reply is restarted by its watchdog and completes.

#include "SequenceFixture.h"

namespace {

// The watchdog keeps the product's 5 s, so that the restarted sequence completes well
// before its next tick even on a busy machine.
class SequenceRecoveryTest : public SequenceFixture {};

TEST_F(SequenceRecoveryTest, LostReplyIsRecoveredByTheWatchdog) {
    TLoggerSimulator* logger = Start(5000, {.dropReplyTo = 5}); // GET RANGE!
    ASSERT_TRUE(WaitForHistory(kRestart, 7000));
    EXPECT_EQ(logger->received.size(), 5);
    ASSERT_TRUE(WaitForHistory(kComplete, 7000));
    EXPECT_EQ(logger->received.size(), 5 + 21);
    ExpectComplete(logger);
}

TEST_F(SequenceRecoveryTest, DuplicatedReplySkipsAStepAndTheWatchdogRestarts) {
    // "Sample Rate" twice: step 8 moves on to 10, which sends nothing, and the sequence
    // waits there with 9 counted replies.
    TLoggerSimulator* logger = Start(5000, {.repeatReplyTo = 8});
    ASSERT_TRUE(WaitForHistory(kRestart, 7000));
    EXPECT_EQ(logger->received.size(), 8);
    ASSERT_TRUE(WaitForHistory(kComplete, 7000));
    EXPECT_EQ(logger->received.size(), 8 + 21);
    ExpectComplete(logger);
}

} // namespace
