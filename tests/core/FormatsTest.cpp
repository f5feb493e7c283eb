// Number and time texts, and reading numbers with the file's decimal character.

#include "core/Formats.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

TEST(FormatsTest, ResultHasTwoDecimalsAfterEightSignificantDigits) {
    struct Case {
        double value;
        char decimal;
        const char* text;
    };
    const Case cases[] = {
        {2468.137, '.', "2468.14"},
        {7654321.987, '.', "7654322.00"},
        {5, '.', "5.00"},
        {12.5, ',', "12,50"},
        {0, '.', "0.00"},
        {-0.001, '.', "0.00"}, // no "-0.00"
        {-1.234, '.', "-1.23"},
        {0.005, '.', "0.01"},
        {0.0049, '.', "0.00"},
        {1.005, '.', "1.01"},      // 1.0050000 at eight digits, then up
        {999.995, '.', "1000.00"}, // the carry adds a digit
        {99999999.4, '.', "99999999.00"},
        {99999999.996, '.', "1E8"}, // nine integer digits once rounded
        {123456789, '.', "1.2345679E8"},
        {-123456789.5, ',', "-1,2345679E8"},
        {100000000, '.', "1E8"},
        {1e9, '.', "1E9"},
        {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
        {-std::numeric_limits<double>::infinity(), '.', "-INF"},
    };
    // The decimal character is passed in, so a comma also appears inside exponent texts, as in
    // -1,2345679E8.
    for (const Case& c : cases)
        EXPECT_EQ(FormatResult(c.value, QChar(c.decimal)), QString::fromLatin1(c.text)) << c.value;
}

// FormatGeneral writes at most the given number of significant digits, with no trailing zeros.
// 1e-5 takes exponent form while 0.0001 stays fixed, and negative zero is written as 0.
TEST(FormatsTest, GeneralNotation) {
    struct Case {
        double value;
        int digits;
        char decimal;
        const char* text;
    };
    const Case cases[] = {
        {0.5, 15, ',', "0,5"},
        {2500, 15, '.', "2500"},
        {1e20, 15, '.', "1E20"},
        {0.00001, 15, '.', "1E-5"},
        {0.0001, 15, '.', "0.0001"},
        {-0.0, 15, '.', "0"},
        {123456789012345678.0, 15, '.', "1.23456789012346E17"},
        {0.1 + 0.2, 15, '.', "0.3"},
        {123456789, 8, '.', "1.2345679E8"},
        {12345678, 8, '.', "12345678"},
        {1.5e20, 15, 'E', "1E5e20"}, // the exponent mark differs from the decimal character
        {1.5e-20, 15, 'e', "1e5E-20"},
    };
    // When the decimal character is E or e, the exponent mark takes the other case, so 1.5e20 with
    // 'E' reads 1E5e20.
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.digits, QChar(c.decimal)), QString::fromLatin1(c.text))
            << c.value;
    EXPECT_EQ(FormatShortest(0.5, QChar(',')), QStringLiteral("0,5"));
    // The largest doubles are written so that the text reads back as a number.
    const double largest = std::numeric_limits<double>::max();
    // Each text of a near-maximal double must parse and then format back to the same text.
    for (double v : {largest, -largest, 1.797693134862312e308}) {
        const std::string text = FormatShortest(v, QChar('.')).toStdString();
        double back = 0;
        EXPECT_TRUE(TryParseNumber(text, '.', back)) << text;
        EXPECT_EQ(FormatShortest(back, QChar('.')).toStdString(), text);
    }
    // Rounding the largest double to fifteen digits would give 1.79769313486232E308, which lies
    // beyond the double range. The text keeps 1 as its last digit instead, so it still reads back.
    EXPECT_EQ(FormatShortest(-largest, QChar(',')), QStringLiteral("-1,79769313486231E308"));
}

// FormatDuration and FormatClockTime take fractions of a day. FormatCursorTime and FormatAxisTime
// take seconds, the axis text with the given number of decimals.
TEST(FormatsTest, TimeTexts) {
    const double second = 1.0 / 86400;
    struct Case {
        QString text;
        const char* expected;
    };
    // Durations run past 24 hours rather than wrapping. A clock time of 86399.9999 s rounds to the
    // next midnight and is shown as 00.00.00.
    const Case cases[] = {
        {FormatDuration(1500 * second, ':'), "00:25:00"},
        {FormatDuration(4 / 2.0 * second, ':'), "00:00:02"},
        {FormatDuration(1.5 * second, ':'), "00:00:01"},    // seconds are cut, not rounded
        {FormatDuration(1.9996 * second, ':'), "00:00:02"}, // but milliseconds are rounded
        {FormatDuration(25 * 3600 * second, ':'), "25:00:00"},
        {FormatClockTime(45366 + (10 * 3600 + 15 * 60) * second, ':'), "10:15:00"},
        {FormatClockTime(45366 + 86399.9999 * second, '.'), "00.00.00"},
        {FormatCursorTime(65.5, ':'), "00:01:05:500"},
        {FormatCursorTime(3725.25, ':'), "01:02:05:250"},
        {FormatCursorTime(3725.25, '.'), "01.02.05.250"},
        {FormatCursorTime(-1, ':'), "-00:00:01:000"},
        {FormatCursorTime(90000, ':'), "25:00:00:000"},
        {FormatAxisTime(0, 0), "0:00:00"},
        {FormatAxisTime(-5, 0), "-0:00:05"},
        {FormatAxisTime(3725, 0), "1:02:05"},
        {FormatAxisTime(0.25, 2), "0:00:00.25"},
        {FormatAxisTime(-1.5, 1), "-0:00:01.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromLatin1(c.expected));
}

// Only the given decimal character is accepted, along with surrounding spaces, a sign and an
// exponent. Hex, nan, inf, thousands separators and overflow are refused, and underflow reads as
// 0. Even a minus sign can be the decimal character: -5-25 reads -5.25.
TEST(FormatsTest, ReadsNumbersWithTheDecimalCharacter) {
    struct Case {
        std::string text;
        char decimal;
        bool ok;
        double value;
    };
    // 319 nines are near 1e319, beyond the double range, until an exponent of -300 brings them
    // down to about 1e19.
    const std::string digits319(319, '9');
    const Case cases[] = {
        {"1.5", '.', true, 1.5},
        {"1,5", ',', true, 1.5},
        {"1.5", ',', false, 0},
        {" -2.5e3 ", '.', true, -2500},
        {"+3", '.', true, 3},
        {".5", '.', true, 0.5},
        {"5,", ',', true, 5},
        {"1E-2", '.', true, 0.01},
        {"1e-400", '.', true, 0},
        {"", '.', false, 0},
        {" ", '.', false, 0},
        {"abc", '.', false, 0},
        {"1e", '.', false, 0},
        {"1,000.5", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {"1 2", '.', false, 0},
        {"1e400", '.', false, 0},
        {"nan", '.', false, 0},
        {"inf", '.', false, 0},
        {"0x10", '.', false, 0},
        {"-", '.', false, 0},
        // Texts of any length: no buffer to overflow, and the same reading as short ones.
        {digits319 + "e-", '.', false, 0},
        {digits319 + "e+", ',', false, 0},
        {digits319 + "E-", ',', false, 0},
        {digits319 + "e-300", '.', true, 1e19},
        {digits319, '.', false, 0}, // too large
        {"1" + std::string(315, '0') + "e-1", '.', false, 0},
        {"1" + std::string(400, '0') + "e-395", '.', true, 1e5},
        {std::string(10000, '0') + "1", '.', true, 1},
        {std::string(10000, '1'), '.', false, 0},
        {"-0," + std::string(10000, '0') + "1", ',', true, 0}, // too small: zero
        {"2,5" + std::string(10000, '0'), ',', true, 2.5},
        {"+2,5" + std::string(10000, '0') + "e-1", ',', true, 0.25},
        {"1e99999999999999999999", '.', false, 0},
        {"1e-99999999999999999999", '.', true, 0},
        {"0e99999999999999999999", '.', true, 0},
        {std::string(10000, '1') + "x", '.', false, 0},
        {"-5-25", '-', true, -5.25},
    };
    for (const Case& c : cases) {
        // -99 marks the value before parsing; it is compared only when parsing succeeds.
        double v = -99;
        // Long texts are shown cut to 40 characters, followed by their length.
        const std::string shown = c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + ")";
        EXPECT_EQ(TryParseNumber(c.text, c.decimal, v), c.ok) << shown;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << shown;
        }
    }
}

// ParseNumber throws std::runtime_error that names the text in single quotes. A long text appears
// as its first 60 characters followed by three dots.
TEST(FormatsTest, ConversionErrorNamesTheText) {
    try {
        ParseNumber("12a", '.');
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid floating point value");
    }
    EXPECT_EQ(ParseNumber("2,25", ','), 2.25);
    // A long text is cut in the message.
    try {
        ParseNumber(std::string(10000, '1'), '.');
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(60, '1') + "...' is not a valid floating point value");
    }
}

} // namespace
