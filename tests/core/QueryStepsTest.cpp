// The step table, the counters and the battery display of the query sequence.

#include "core/QuerySteps.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Gives every value the SET steps write. HardwareVersion "01" and SerialNumber 7 become "82 42 01
// 0007" in step 11, and the dates appear as day.month.year in steps 13 and 14.
TStepFields fields() {
    TStepFields f;
    f.HardwareVersion = QStringLiteral("01");
    f.SerialNumber = 7;
    f.Customer = QStringLiteral("Labor Nord");
    f.BuildDate = QDate(2011, 11, 4);
    f.CalDate = QDate(2012, 3, 14);
    f.Range = QStringLiteral("2500");
    f.Unit = QStringLiteral("\u00b5W/cm2");
    f.Sensor = QStringLiteral("UV-B");
    f.DoseUnit = QStringLiteral("\u00b5J/cm2");
    f.Seperator = ';';
    f.Decimal = ',';
    return f;
}

// Steps 0, 10, 31 and an unknown step such as 999 send an empty command. Step 18 reads the sample
// rate although it lies among the SET steps. Only step 30 asks for the clock to be set.
TEST(QuerySteps, CommandOfEveryStep) {
    const std::pair<int, const char*> steps[] = {
        {0, ""},
        {1, "GET SERIAL!"},
        {2, "GET CUSTOMER!"},
        {3, "GET BUILDDATE!"},
        {4, "GET CALDATE!"},
        {5, "GET RANGE!"},
        {6, "GET UNIT!"},
        {7, "GET SENSOR!"},
        {8, "GET SAMPLE RATE!"},
        {9, "GET DOSE!"},
        {10, ""},
        {11, "SET SERIAL:82 42 01 0007!"},
        {12, "SET CUSTOMER:Labor Nord!"},
        {13, "SET BUILD:04.11.2011!"},
        {14, "SET CALDATE:14.03.2012!"},
        {15, "SET RANGE:2500!"},
        {16, "SET UNIT:\u00b5W/cm2!"},
        {17, "SET SENSOR:UV-B!"},
        {18, "GET SAMPLE RATE!"},
        {19, "SET DOSE:\u00b5J/cm2!"},
        {20, "GET FIRM!"},
        {21, "GET THRES!"},
        {22, "GET SAMPLETIME!"},
        {23, "SET SEPERATOR:;!"},
        {24, "SET DECIMAL:,!"},
        {25, "GET BUILD!"},
        {26, "GET AKKU!"},
        {27, "GET DEVICEDOSE!"},
        {28, "GET CALIBRATION!"},
        {29, "GET FIXED!"},
        {30, "TIME!"},
        {31, ""},
        {999, ""},
    };
    // Each step starts with no repeats and no replies, so the step alone decides the tick.
    for (auto [step, command] : steps) {
        SCOPED_TRACE(step);
        TPollState s{step, 0, 0};
        const TStepTick tick = Timer1Step(s, fields());
        EXPECT_EQ(tick.command, QString::fromUtf8(command));
        EXPECT_EQ(tick.setClock, step == 30);
        // Only step 29 moves itself on; only steps 1 and 30 keep the timer going.
        EXPECT_EQ(s.PollStep, step == 29 ? 30 : step);
        EXPECT_EQ(tick.keepRunning, step == 1 || step == 30 || step == 29);
    }
}

// Starting at step 1 with 3 replies, five ticks resend GET SERIAL! and raise PollRepeat from 1 to
// 5. The sixth tick still sends it, then moves to step 2, clears PollRepeat and lets the timer
// stop, leaving ReplyCount at 3.
TEST(QuerySteps, FirstStepGivesUpAfterSixTries) {
    TPollState s{1, 0, 3};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Timer1Step(s, fields()).command, QStringLiteral("GET SERIAL!"));
        EXPECT_EQ(s.PollStep, 1);
        EXPECT_EQ(s.PollRepeat, i);
    }
    const TStepTick sixth = Timer1Step(s, fields());
    EXPECT_EQ(sixth.command, QStringLiteral("GET SERIAL!"));
    EXPECT_EQ(s.PollStep, 2);
    EXPECT_EQ(s.PollRepeat, 0);
    EXPECT_FALSE(sixth.keepRunning);
    EXPECT_EQ(s.ReplyCount, 3);
}

// Counted moves one step and adds a reply. Serial restarts at step 2 with a count of 1, or at step
// 12 during a factory transfer. DoseUnit jumps to step 20 from any step and counts. Uncounted
// moves without counting. RtcSet ends at step 0 and stops the timer. None changes nothing.
TEST(QuerySteps, RepliesMoveTheSequence) {
    using E = TSequenceEffect;
    struct Case {
        const char* name;
        TPollState before;
        E effect;
        bool factoryTransfer;
        TPollState after; // PollRepeat is never touched
        TTimerChange timer;
    };
    const Case cases[] = {
        {"counted", {5, 0, 4}, E::Counted, false, {6, 0, 5}, TTimerChange::Start},
        {"serial", {7, 0, 9}, E::Serial, false, {2, 0, 1}, TTimerChange::Start},
        {"serial during transfer", {11, 0, 9}, E::Serial, true, {12, 0, 1}, TTimerChange::Start},
        {"dose unit", {19, 0, 8}, E::DoseUnit, false, {20, 0, 9}, TTimerChange::Start},
        {"dose unit from anywhere", {3, 0, 2}, E::DoseUnit, false, {20, 0, 3}, TTimerChange::Start},
        {"threshold or battery",
         {21, 0, 10},
         E::Uncounted,
         false,
         {22, 0, 10},
         TTimerChange::Start},
        {"parked", {30, 0, 17}, E::Counted, false, {31, 0, 18}, TTimerChange::Start},
        {"clock set", {30, 0, 16}, E::RtcSet, false, {0, 0, 17}, TTimerChange::Stop},
        {"fixed", {30, 0, 16}, E::None, false, {30, 0, 16}, TTimerChange::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPollState s = c.before;
        EXPECT_EQ(AdvanceSequence(s, c.effect, c.factoryTransfer), c.timer);
        EXPECT_EQ(s.PollStep, c.after.PollStep);
        EXPECT_EQ(s.ReplyCount, c.after.ReplyCount);
        // Every starting state has PollRepeat 0, so this only shows that no effect raises it.
        EXPECT_EQ(s.PollRepeat, 0);
    }
}

// The read sequence after attachment: step by step with a logger that answers each command
// before the next tick, the counted replies add up to exactly 17.
TEST(QuerySteps, ReadSequenceCountsSeventeen) {
    using E = TSequenceEffect;
    // Stands in for the logger's answers. Step 1 replies with its serial and step 9 with the dose
    // unit. Steps 21 and 26 give uncounted replies, step 29's reply changes nothing, and step 30
    // confirms the clock.
    auto effectOf = [](int step) {
        switch (step) {
        case 1:
            return E::Serial;
        case 9:
            return E::DoseUnit;
        case 21:
        case 26:
            return E::Uncounted;
        case 29:
            return E::None;
        case 30:
            return E::RtcSet;
        default:
            return E::Counted;
        }
    };
    // The loop alternates one tick with one reply until the sequence returns to step 0.
    TPollState s;
    RestartSequence(s);
    QStringList sent;
    // The guard of 40 ticks makes a sequence that never reaches step 0 fail instead of hanging.
    for (int guard = 0; guard < 40 && s.PollStep != 0; ++guard) {
        const int step = s.PollStep;
        const TStepTick tick = Timer1Step(s, fields());
        sent << tick.command;
        if (tick.setClock)
            sent << QStringLiteral("SET RTC");
        if (step != 29) // the fixed reply does not move the step, it moved itself
            AdvanceSequence(s, effectOf(step), false);
    }
    // Steps 1 to 9 and 20 to 30 send 20 commands, and step 30 adds SET RTC, giving 21. The count
    // reaches 17 as follows: the serial reply sets 1, steps 2 to 9 add 8, and steps 20, 22 to 25,
    // 27, 28 and 30 add 8 more.
    EXPECT_EQ(sent.size(), 21);
    EXPECT_EQ(s.ReplyCount, CompleteReplyCount);
    // Entries 8 and 9 come from steps 9 and 20, showing that the dose-unit reply skips steps 10 to
    // 19.
    EXPECT_EQ(sent.mid(8, 2), (QStringList{"GET DOSE!", "GET FIRM!"}));
}

// The format is "SET RTC:", then yyyyMMdd, a dash, the weekday with Sunday 0 and Saturday 6, a
// dash, HHmmss, and "!".
TEST(QuerySteps, ClockCommand) {
    // Sunday, 4 March 2012, 09:05:07
    EXPECT_EQ(ClockCommand(QDateTime(QDate(2012, 3, 4), QTime(9, 5, 7))),
              QStringLiteral("SET RTC:20120304-0-090507!"));
    // Saturday afternoon
    EXPECT_EQ(ClockCommand(QDateTime(QDate(2012, 3, 10), QTime(23, 59, 59))),
              QStringLiteral("SET RTC:20120310-6-235959!"));
    EXPECT_EQ(ClockCommand(QDateTime(QDate(2012, 3, 5), QTime(0, 0, 0))),
              QStringLiteral("SET RTC:20120305-1-000000!"));
}

// The percent is value / 12.5 clamped to 0..100: 930 gives 74.4, 2000 gives 100, and -50 gives 0.
// The text shows one decimal with the given separator. The colours follow the integer part: 33 and
// below red to yellow, 34 to 66 yellow to lime, 67 and above green to lime.
TEST(BatteryDisplay, PercentTextAndColours) {
    constexpr std::uint32_t red = 0xFF0000, yellow = 0xFFFF00, lime = 0x00FF00, green = 0x008000;
    struct Case {
        double value;
        double percent;
        const char* text;
        std::uint32_t min, max;
    };
    const Case cases[] = {
        {1250, 100, "100.0%", green, lime},
        {2000, 100, "100.0%", green, lime},
        {400, 32, "32.0%", red, yellow},
        {412.5, 33, "33.0%", red, yellow}, // the low band's upper edge
        {930, 74.4, "74.4%", green, lime},
        {425, 34, "34.0%", yellow, lime},
        {837.5, 67, "67.0%", green, lime},
        {837.4, 66.992, "67.0%", yellow, lime}, // the band follows the integer part
        {0, 0, "0.0%", red, yellow},
        {-50, 0, "0.0%", red, yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const TBatteryDisplay d = BatteryDisplay(c.value, '.');
        EXPECT_NEAR(d.percent, c.percent, 1e-9);
        EXPECT_EQ(d.text, QString::fromLatin1(c.text));
        // ASSERT, because the lines below dereference both optional colours.
        ASSERT_TRUE(d.minColor && d.maxColor);
        EXPECT_EQ(*d.minColor, c.min);
        EXPECT_EQ(*d.maxColor, c.max);
    }
    EXPECT_EQ(BatteryDisplay(400, ',').text, QStringLiteral("32,0%"));
}

} // namespace
