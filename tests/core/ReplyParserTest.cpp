// Recognition of reply lines and the value rule of every keyword.

#include "core/Replies.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using K = TReplyKind;

// Keywords follow "ACK:", except TIME:, BATTERY and Real:, which begin the line. The value is the
// text after the keyword's blank, trailing blanks kept. Unit and Sensor drop one more leading
// blank, so three blanks leave one. Sample Rate and Dose Unit take an optional colon. Seperator
// keeps only its first character. BATTERY skips blanks and keeps the first word.
TEST(ReplyParser, KeywordsAndValues) {
    struct Case {
        QString line;
        K kind;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("ACK:CUSTOMER Labor  Nord "), K::Customer, QStringLiteral("Labor  Nord ")},
        {QStringLiteral("ACK:Range 2500"), K::Range, QStringLiteral("2500")},
        {QStringLiteral("ACK:Fixed true"), K::Fixed, QStringLiteral("true")},
        {QStringLiteral("ACK:Unit  \u00b5W/cm2"), K::Unit, QStringLiteral("\u00b5W/cm2")},
        {QStringLiteral("ACK:Unit   \u00b5W/cm2"), K::Unit, QStringLiteral(" \u00b5W/cm2")},
        {QStringLiteral("ACK:Unit mW/cm2"), K::Unit, QStringLiteral("mW/cm2")},
        {QStringLiteral("ACK:Sample Rate: 25"), K::SampleRate, QStringLiteral("25")},
        {QStringLiteral("ACK:Sample Rate 25"), K::SampleRate, QStringLiteral("25")},
        {QStringLiteral("ACK:Dose Unit: \u00b5J/cm2"), K::DoseUnit, QStringLiteral("\u00b5J/cm2")},
        {QStringLiteral("ACK:Schwelle 12.5"), K::Schwelle, QStringLiteral("12.5")},
        {QStringLiteral("ACK:Sample Time: 5"), K::SampleTime, QStringLiteral("5")},
        {QStringLiteral("ACK:Device Dose: 123.4"), K::DeviceDose, QStringLiteral("123.4")},
        {QStringLiteral("ACK:CalFaktor 1.25"), K::CalFaktor, QStringLiteral("1.25")},
        {QStringLiteral("ACK:Seperator ;x"), K::Seperator, QStringLiteral(";")},
        {QStringLiteral("ACK:Decimal ,"), K::Decimal, QStringLiteral(",")},
        {QStringLiteral("ACK:Build: Mar 14 2012"), K::Build, QStringLiteral("Mar 14 2012")},
        {QStringLiteral("ACK:DRIVE LUMI SOND"), K::Drive, QStringLiteral("LUMI SOND")},
        {QStringLiteral("ACK:LAST MESS\\M 1.CSV"), K::Last, QStringLiteral("MESS\\M 1.CSV")},
        {QStringLiteral("ACK:RTC SET"), K::RtcSet, QString()},
        {QStringLiteral("TIME:2012-03-04 09:05:07"), K::Time,
         QStringLiteral("2012-03-04 09:05:07")},
        {QStringLiteral("BATTERY   930 mV"), K::Battery, QStringLiteral("930")},
        {QStringLiteral("Real: 12.5 \u00b5W/cm2"), K::Real, QStringLiteral("12.5 \u00b5W/cm2")},
        // Keywords compare case-sensitively; unknown and empty lines are ignored.
        {QStringLiteral("ACK:serial 82 42 01 0041!"), K::Ignored, QString()},
        {QStringLiteral("ack:SERIAL 82 42 01 0041!"), K::Ignored, QString()},
        {QStringLiteral("Time:2012-03-04 09:05:07"), K::Ignored, QString()},
        {QStringLiteral("ACK:RTC CAL 16"), K::Ignored, QString()},
        {QStringLiteral("ACK:Rang"), K::Ignored, QString()},
        {QStringLiteral("ACK:"), K::Ignored, QString()},
        {QString(), K::Ignored, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const TReply r = ParseReply(c.line);
        EXPECT_EQ(r.kind, c.kind);
        // Ignored lines also come back valid; valid is false only for a recognised keyword whose
        // value cannot be used.
        EXPECT_TRUE(r.valid) << r.error.toStdString();
        EXPECT_EQ(r.value, c.value);
    }
}

// Range, CalFaktor and BATTERY give a double, and Sample Rate gives an integer that allows leading
// zeros. Dates are read as day.month.year with one- or two-digit day and month.
TEST(ReplyParser, ConvertedNumbersAndDates) {
    EXPECT_DOUBLE_EQ(ParseReply(QStringLiteral("ACK:Range 2500.5")).number, 2500.5);
    EXPECT_DOUBLE_EQ(ParseReply(QStringLiteral("ACK:CalFaktor 999")).number, 999);
    EXPECT_DOUBLE_EQ(ParseReply(QStringLiteral("BATTERY 1250 mV")).number, 1250);
    EXPECT_EQ(ParseReply(QStringLiteral("ACK:Sample Rate: 025")).whole, 25);
    EXPECT_EQ(ParseReply(QStringLiteral("ACK:BuildDate 24.11.2011")).date, QDate(2011, 11, 24));
    // The calibration date is followed by one closing character.
    EXPECT_EQ(ParseReply(QStringLiteral("ACK:CALDATE 14.03.2012!")).date, QDate(2012, 3, 14));
    EXPECT_EQ(ParseReply(QStringLiteral("ACK:BuildDate 1.2.2012")).date, QDate(2012, 2, 1));
}

// Each line names a known keyword, so its kind is set, yet its value fails. The values here are: a
// comma decimal, inf, two points, a fraction or an oversized number where an integer is read, 31
// February, year-first order, a CALDATE without its closing character, a battery number with no
// blank after it, or nothing where the first character is needed.
TEST(ReplyParser, UnusableValuesMakeTheReplyInvalid) {
    const QString lines[] = {
        // numbers and dates that do not convert
        QStringLiteral("ACK:Range abc"),
        QStringLiteral("ACK:Range 2,5"),
        QStringLiteral("ACK:Range inf"),
        QStringLiteral("ACK:Schwelle"),
        QStringLiteral("ACK:CalFaktor 1.2.3"),
        QStringLiteral("ACK:Sample Rate: 2.5"),
        QStringLiteral("ACK:Sample Time: many"),
        QStringLiteral("ACK:Sample Time: 99999999999"),
        QStringLiteral("ACK:BuildDate 31.02.2012"),
        QStringLiteral("ACK:BuildDate 2012-03-14"),
        QStringLiteral("ACK:CALDATE 14.03.2012"), // no closing character: year cut short
        QStringLiteral("BATTERY 930"),            // the number must be followed by a blank
        // empty values where the first character counts
        QStringLiteral("BATTERY "),
        QStringLiteral("BATTERY    "),
        QStringLiteral("ACK:Unit "),
        QStringLiteral("ACK:SENSOR "),
        QStringLiteral("ACK:Seperator "),
        QStringLiteral("ACK:Decimal "),
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const TReply r = ParseReply(line);
        EXPECT_NE(r.kind, K::Ignored);
        EXPECT_FALSE(r.valid);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

// The serial is the text before the closing "!". Its last four characters are the digits and the
// rest is the prefix, and "XXXX" sets noSerial. A two-character serial gets an empty prefix.
TEST(ReplyParser, SerialWithAndWithoutNumber) {
    const TReply known = ParseReply(QStringLiteral("ACK:SERIAL 82 42 01 0041!"));
    EXPECT_EQ(known.kind, K::Serial);
    EXPECT_EQ(known.serial, QStringLiteral("82 42 01 0041"));
    EXPECT_EQ(known.serialPrefix, QStringLiteral("82 42 01 "));
    EXPECT_EQ(known.serialDigits, QStringLiteral("0041"));
    EXPECT_FALSE(known.noSerial);

    const TReply none = ParseReply(QStringLiteral("ACK:SERIAL 82 42 01 XXXX!"));
    EXPECT_EQ(none.serial, QStringLiteral("82 42 01 XXXX"));
    EXPECT_TRUE(none.noSerial);

    const TReply shortOne = ParseReply(QStringLiteral("ACK:SERIAL 12!"));
    EXPECT_EQ(shortOne.serial, QStringLiteral("12"));
    EXPECT_EQ(shortOne.serialPrefix, QString());
    EXPECT_FALSE(shortOne.noSerial);
}

// Here UV-B gives index 1, VISBG 5, and "UV-A " with its trailing blank 2. "UV-A !", "Quartz 2"
// and lower-case "uv-b" all give 6. The shown value keeps the reply's text as it stands after the
// leading blanks.
TEST(ReplyParser, SensorNamesAndUserText) {
    struct Case {
        QString line;
        QString shown;
        int index;
    };
    const Case cases[] = {
        {QStringLiteral("ACK:SENSOR  UV-B"), QStringLiteral("UV-B"), 1},
        {QStringLiteral("ACK:SENSOR VISBG"), QStringLiteral("VISBG"), 5},
        // a blank after the first character: the last character is a mark, not the name
        {QStringLiteral("ACK:SENSOR UV-A "), QStringLiteral("UV-A "), 2},
        {QStringLiteral("ACK:SENSOR UV-A !"), QStringLiteral("UV-A !"), 6},
        {QStringLiteral("ACK:SENSOR  Quartz 2"), QStringLiteral("Quartz 2"), 6},
        {QStringLiteral("ACK:SENSOR uv-b"), QStringLiteral("uv-b"), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const TReply r = ParseReply(c.line);
        EXPECT_EQ(r.kind, K::Sensor);
        EXPECT_EQ(r.value, c.shown);
        EXPECT_EQ(r.sensorIndex, c.index);
    }
}

// A value of several words splits after the first: firmware 1.05, hardware "HW 2". A single word
// becomes the hardware and leaves the firmware empty.
TEST(ReplyParser, FirmwareWithOneAndTwoWordHardware) {
    const TReply two = ParseReply(QStringLiteral("ACK:FIRMWARE 1.05 HW 2"));
    EXPECT_EQ(two.firmware, QStringLiteral("1.05"));
    EXPECT_EQ(two.hardware, QStringLiteral("HW 2"));
    const TReply one = ParseReply(QStringLiteral("ACK:FIRMWARE 1.05"));
    EXPECT_EQ(one.firmware, QString());
    EXPECT_EQ(one.hardware, QStringLiteral("1.05"));
}

// fixedRate is a case-sensitive prefix test, so "trueish" counts and "TRUE" or an empty value do
// not.
TEST(ReplyParser, FixedOnlyWhenTheValueBeginsWithTrue) {
    EXPECT_TRUE(ParseReply(QStringLiteral("ACK:Fixed true")).fixedRate);
    EXPECT_TRUE(ParseReply(QStringLiteral("ACK:Fixed trueish")).fixedRate);
    EXPECT_FALSE(ParseReply(QStringLiteral("ACK:Fixed false")).fixedRate);
    EXPECT_FALSE(ParseReply(QStringLiteral("ACK:Fixed TRUE")).fixedRate);
    EXPECT_FALSE(ParseReply(QStringLiteral("ACK:Fixed ")).fixedRate);
}

// buildLine keeps the keyword and its colon, unlike value, which starts after them.
TEST(ReplyParser, BuildKeepsTheWholeLineAfterAck) {
    const TReply r = ParseReply(QStringLiteral("ACK:Build: Mar 14 2012"));
    EXPECT_EQ(r.buildLine, QStringLiteral("Build: Mar 14 2012"));
}

} // namespace
