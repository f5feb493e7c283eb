// Report bytes to and from the logger and the word operations of the reply parser.

#include "core/Protocol.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds n characters that cycle through A to Z, so repeated(28) ends in "ZAB"; the changing
// letters make a byte copied to the wrong place show up in the comparisons.
QString repeated(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('A' + i % 26);
    return s;
}

// The cases cover a short command, exactly 62 characters that fill bytes 2 to 63, 70 characters,
// and an empty command. The 70-character command gets length byte 62 and only 61 copied
// characters, with "!" in the last byte. The empty command leaves every byte after the id at zero.
TEST(CommandReport, BytesOfShortExactAndLongCommands) {
    struct Case {
        QString command;
        int lengthByte;
        int textBytes; // bytes 2.. that carry characters
        bool marked;   // byte 63 is "!" in place of a character
    };
    const Case cases[] = {
        {QStringLiteral("GET SERIAL!"), 11, 11, false},
        {repeated(62), 62, 62, false},
        {repeated(70), 62, 61, true},
        {QString(), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        const TReport r = CommandReport(c.command);
        EXPECT_EQ(r[0], 0x3F);
        EXPECT_EQ(r[1], c.lengthByte);
        // ASSERT stops at the first wrong character, so a shifted copy reports one index instead
        // of dozens.
        for (int i = 0; i < c.textBytes; ++i)
            ASSERT_EQ(r[2 + i], c.command[i].unicode()) << i;
        for (std::size_t i = 2 + c.textBytes; i < ReportSize; ++i) {
            if (c.marked && i == ReportSize - 1)
                EXPECT_EQ(r[i], '!');
            else
                ASSERT_EQ(r[i], 0) << i;
        }
    }
}

// Characters above U+00FF are neither refused nor encoded in several bytes; the euro sign 0x20AC
// keeps only 0xAC.
TEST(CommandReport, CharactersTravelAsTheLowByteOfTheirCode) {
    const TReport r = CommandReport(QStringLiteral("\u00b5\u00e4\u20ac"));
    EXPECT_EQ(r[2], 0xB5);
    EXPECT_EQ(r[3], 0xE4);
    EXPECT_EQ(r[4], 0xAC); // U+20AC: only its low 8 bits
}

// The cases show how the decoder reads its input. It ignores the length byte and returns nothing
// when the first text byte is 0. It stops at 0x0D, keeps other control codes such as 0x1F, and
// reads bytes as Windows-1252, so 0x80 becomes the euro sign.
TEST(InputReport, DecodedLines) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data; // after the report id: length byte, text
        QString line;
    };
    const Case cases[] = {
        {"first text byte 0", {5, 0, 'A', 'B'}, QString()},
        {"0x1F stays",
         {3, 'A', 0x1F, 'B'},
         QStringLiteral("A\x1F"
                        "B")},
        {"0x0D ends", {9, 'A', 'B', 0x0D, 'C'}, QStringLiteral("AB")},
        {"length byte ignored", {1, 'S', 'E', 'R'}, QStringLiteral("SER")},
        {"Windows-1252", {0, 0xB5, 'W', 0x80, 0xE4}, QStringLiteral("\u00b5W\u20ac\u00e4")},
        {"only the length byte", {7}, QString()},
        {"nothing", {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeInputReport(c.data.data(), c.data.size()), c.line);
    }
}

// r.data() + 1 skips the report id. Without a 0x0D, all 62 characters of a full report come back.
TEST(InputReport, WholeReportWithoutEndCarries62Characters) {
    const TReport r = InputReport(repeated(62));
    EXPECT_EQ(DecodeInputReport(r.data() + 1, r.size() - 1), repeated(62));
}

// CommandText takes the whole report, id included. The round trip holds for the µ sign because it
// fits in one byte.
TEST(CommandText, IsWhatTheLoggerReadsFromACommandReport) {
    for (const QString& c :
         {QStringLiteral("GET SERIAL!"), QStringLiteral("SET UNIT:\u00b5W/cm2!")}) {
        const TReport r = CommandReport(c);
        EXPECT_EQ(CommandText(r.data(), r.size()), c);
    }
}

// FirstWordLength is the index of the first blank, or -1 without one. With no blank, FirstWord is
// empty and DropFirstWord returns its input unchanged. Otherwise DropFirstWord returns the text
// after the first blank only, so "a  b" keeps " b".
TEST(Words, DropFirstWordAndFirstWordLength) {
    struct Case {
        QString s;
        QString dropped;
        int firstLength;
        QString first;
    };
    const Case cases[] = {
        {QStringLiteral("Sample Rate: 25"), QStringLiteral("Rate: 25"), 6,
         QStringLiteral("Sample")},
        {QStringLiteral("NOBLANK"), QStringLiteral("NOBLANK"), -1, QString()},
        {QStringLiteral(" lead"), QStringLiteral("lead"), 0, QString()},
        {QStringLiteral("end "), QString(), 3, QStringLiteral("end")},
        {QString(), QString(), -1, QString()},
        {QStringLiteral("a  b"), QStringLiteral(" b"), 1, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(DropFirstWord(c.s), c.dropped);
        EXPECT_EQ(FirstWordLength(c.s), c.firstLength);
        EXPECT_EQ(FirstWord(c.s), c.first);
    }
}

} // namespace
