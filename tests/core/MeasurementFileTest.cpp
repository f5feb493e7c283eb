// The rules of the measurement file: header lines, memo block, table pass and the written
// layout, without a window.

#include "core/MeasurementFile.h"
#include "core/Formats.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Kind = TFileFormatError::Kind;

// The 12 header lines of the logger's file in the worked example (without line ends).
std::vector<std::string> exampleHeader() {
    // The tests replace entries by 1-based line number (index line - 1), so this order is the
    // layout the reader expects; the units carry an 8-bit byte, which must come back unchanged.
    return {"Lumisond Data File",
            "",
            "Lumisond SN 12 34 56 7890",
            "Filename: 20240315\\101500.csv",
            "Measurement range: 20",
            "Spectral range: UV-A",
            "Unit: \xb5W/cm2",
            "Dose Unit: \xb5J/cm2",
            "Trigger threshold: 0,5",
            "Sample Rate: 2 Samples per Second",
            "Decimal: ,",
            "Seperator: ;"};
}

// A table pass on its own: the header row is not a data row, the trailing separator adds no third
// column, the empty value in "1,0;;" reads back as "0", and the BATTERY line ends the table.
const std::string kExampleTable = "Time;Irradiance;\r\n"
                                  "0,0;1,25;\r\n"
                                  "0,5;1,5;\r\n"
                                  "1,0;;\r\n"
                                  "1,5;2;\r\n"
                                  "BATTERY: 80%\r\n";

std::string joined(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string text;
    for (const std::string& l : lines)
        text += l + eol;
    return text;
}

// ReadFileHead throws TFileFormatError for a bad header (see HeaderErrors), so a call through this
// helper can throw.
TFileHead head(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadFileHead(in);
}

using Rows = std::vector<std::vector<std::string>>;

// Rows are compared as the cell texts read back through Cell, row by row, not as parsed numbers.
Rows rowsOf(const TSampleRows& rows) {
    Rows out;
    for (std::size_t r = 0; r < rows.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < rows.ColumnCount(); ++c)
            cells.emplace_back(rows.Cell(r, c));
        out.push_back(cells);
    }
    return out;
}

// The decimal is fixed at ','; the bytes must begin at the table pass, since no header is read
// here.
Rows tableRows(const std::string& bytes, char separator = ';') {
    std::istringstream in(bytes);
    return rowsOf(ReadSampleRows(in, separator, ','));
}

// Date and time come from the digits of the Filename line, "20240315" as year, month, day and
// "101500" as hour, minute, second.
TEST(MeasurementFile, WorkedExampleHeader) {
    const TFileHead h = head(joined(exampleHeader()) + kExampleTable);
    EXPECT_EQ(h.serial, "12 34 56 7890");
    EXPECT_EQ(h.date, *EncodeDate(2024, 3, 15));
    EXPECT_EQ(h.time, *EncodeTime(10, 15, 0));
    // Numbers are read with the file's own decimal: "0,5" gives 0.5, and "2 Samples per Second"
    // gives the rate 2.
    EXPECT_EQ(h.range, 20.0);
    EXPECT_EQ(h.spectralRange, std::optional<std::string>("UV-A"));
    EXPECT_EQ(h.unit, "\xb5W/cm2");
    EXPECT_EQ(h.doseUnit, "\xb5J/cm2");
    EXPECT_EQ(h.threshold, 0.5);
    EXPECT_EQ(h.sampleRate, 2);
    EXPECT_EQ(h.decimal, ',');
    EXPECT_EQ(h.separator, ';');
    EXPECT_FALSE(h.memoBlock);
    EXPECT_TRUE(h.memo.empty());
    // Without a memo block the table pass begins at line 13.
    EXPECT_EQ(h.tableStart, static_cast<std::int64_t>(joined(exampleHeader()).size()));
}

// Of 6 lines after the header row, 4 become rows: "1,0;;" gives {"1,0", "0"} and the BATTERY line
// ends the pass.
TEST(MeasurementFile, WorkedExampleTable) {
    EXPECT_EQ(tableRows(kExampleTable),
              (Rows{{"0,0", "1,25"}, {"0,5", "1,5"}, {"1,0", "0"}, {"1,5", "2"}}));
}

// check runs on the head read from the example header with one line replaced by text.
struct LineCase {
    const char* name;
    int line; // 1-based line of the example header replaced
    std::string text;
    std::function<void(const TFileHead&)> check;
};

TEST(MeasurementFile, HeaderLineRules) {
    const LineCase cases[] = {
        {"one character after the serial prefix gives no serial", 3, "Lumisond SN 7",
         [](const TFileHead& h) { EXPECT_EQ(h.serial, ""); }},
        {"two characters make a serial", 3, "Lumisond SN 12",
         [](const TFileHead& h) { EXPECT_EQ(h.serial, "12"); }},
        {"leading blanks of the serial go", 3, "Lumisond SN    12 34",
         [](const TFileHead& h) { EXPECT_EQ(h.serial, "12 34"); }},
        {"another line 3 gives no serial", 3, "Logger 1234",
         [](const TFileHead& h) { EXPECT_EQ(h.serial, ""); }},
        {"any character may stand between date and time", 4, "Filename: 20240315/101500.csv",
         [](const TFileHead& h) {
             EXPECT_EQ(h.date, *EncodeDate(2024, 3, 15));
             EXPECT_EQ(h.time, *EncodeTime(10, 15, 0));
         }},
        {"an empty spectral range keeps the present one", 6,
         "Spectral range: ", [](const TFileHead& h) { EXPECT_FALSE(h.spectralRange); }},
        {"one blank after the unit label is dropped", 7, "Unit:  W/m2",
         [](const TFileHead& h) { EXPECT_EQ(h.unit, "W/m2"); }},
        {"an empty dose unit comes from the unit", 8,
         "Dose Unit: ", [](const TFileHead& h) { EXPECT_EQ(h.doseUnit, "\xb5J/cm2"); }},
        {"exponent and sign in the range", 5, "Measurement range: +2,5E1",
         [](const TFileHead& h) { EXPECT_EQ(h.range, 25.0); }},
        {"the exponent form the writer uses for tiny values", 9, "Trigger threshold: 1E-6",
         [](const TFileHead& h) { EXPECT_EQ(h.threshold, 1e-6); }},
        {"the decimal character is taken by position", 11, "Dezimal:\t,",
         [](const TFileHead& h) { EXPECT_EQ(h.decimal, ','); }},
        {"the separator character is taken by position", 12, "Trennzeich\t,",
         [](const TFileHead& h) { EXPECT_EQ(h.separator, ','); }},
    };
    // Each case starts from a fresh copy of the header, so replacements never add up across cases;
    // SCOPED_TRACE names the failing case.
    for (const LineCase& c : cases) {
        std::vector<std::string> lines = exampleHeader();
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        SCOPED_TRACE(c.name);
        c.check(head(joined(lines)));
    }
}

TEST(MeasurementFile, DoseUnitDerivedFromEveryW) {
    std::vector<std::string> lines = exampleHeader();
    lines[6] = "Unit: W/m2 w";
    lines[7] = "Dose Unit: ";
    EXPECT_EQ(head(joined(lines)).doseUnit, "J/m2 J");
}

// For this one serial an empty spectral range still yields "UVBB", while for the example serial it
// leaves the range unset.
TEST(MeasurementFile, SpecialLoggerHasItsSpectralRange) {
    std::vector<std::string> lines = exampleHeader();
    lines[2] = "Lumisond SN 82 42 01 0041";
    lines[5] = "Spectral range: ";
    EXPECT_EQ(head(joined(lines)).spectralRange, std::optional<std::string>("UVBB"));
}

// errorLine is the 1-based file line the exception is expected to report.
struct ErrorCase {
    const char* name;
    int line;
    std::string text;
    Kind kind;
    int errorLine;
};

// Worked cases: 2023 has no 29 February, so BadDate; "106000" has minute 60, so BadTime;
// "Filename: 20240315" lacks the time digits, so NotInteger; "Sample Rate: 10" has no blank after
// the number, so NotInteger too.
TEST(MeasurementFile, HeaderErrors) {
    const ErrorCase cases[] = {
        {"date part not a number", 4, "Filename: 2024O315\\101500.csv", Kind::NotInteger, 4},
        {"date does not exist", 4, "Filename: 20230229\\101500.csv", Kind::BadDate, 4},
        {"time does not exist", 4, "Filename: 20240315\\106000.csv", Kind::BadTime, 4},
        {"name too short", 4, "Filename: 20240315", Kind::NotInteger, 4},
        {"range with the other decimal character", 5, "Measurement range: 2.5", Kind::NotNumber, 5},
        {"threshold with a thousands separator", 9, "Trigger threshold: 1.000,5", Kind::NotNumber,
         9},
        {"rate without a blank after it", 10, "Sample Rate: 10", Kind::NotInteger, 10},
        {"rate not a number", 10, "Sample Rate: two Samples per Second", Kind::NotInteger, 10},
        {"rate 0", 10, "Sample Rate: 0 Samples per Second", Kind::RateNotPositive, 10},
        {"negative rate", 10, "Sample Rate: -2 Samples per Second", Kind::RateNotPositive, 10},
        {"line 11 too short", 11, "Decimal:", Kind::NoCharacter, 11},
        {"line 12 too short", 12, "Seperator: ", Kind::NoCharacter, 12},
        // Numbers and quoted cells could not be read or written faithfully with these.
        {"a digit as the decimal character", 11, "Decimal: 5", Kind::UnusableCharacter, 11},
        {"the quote as the separator", 12, "Seperator: \"", Kind::UnusableCharacter, 12},
    };
    for (const ErrorCase& c : cases) {
        std::vector<std::string> lines = exampleHeader();
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        // ADD_FAILURE is reached only when no exception comes; otherwise both the kind and the
        // reported line are checked.
        try {
            head(joined(lines));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TFileFormatError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.name;
            EXPECT_EQ(e.line, c.errorLine) << c.name;
        }
    }
    // An empty input is refused as well; its line is not checked.
    EXPECT_THROW(head(""), TFileFormatError);
}

TEST(MeasurementFile, MemoBlock) {
    const std::string header = joined(exampleHeader());
    struct MemoCase {
        const char* name;
        std::string block;
        std::vector<std::string> memo;
        std::string rest; // where the table pass begins
    };
    const MemoCase cases[] = {
        {"lines up to EOM",
         "SOM:\r\nfirst\r\n\"quoted\r\nEOM\r\n\r\nTime;I;\r\n",
         {"first", "\"quoted"},
         "\r\nTime;I;\r\n"},
        {"an empty memo", "SOM:\r\nEOM\r\n\r\nTime;I;\r\n", {}, "\r\nTime;I;\r\n"},
        {"without EOM every line is memo", "SOM:\r\na\r\nTime;I;\r\n", {"a", "Time;I;"}, ""},
        {"LF and lone CR end lines too", "SOM:\na\rb\r\nEOM\nrest", {"a", "b"}, "rest"},
        {"8-bit bytes pass unchanged",
         "SOM:\r\n\xb5\x80\xff\t\x01\r\nEOM\r\n",
         {"\xb5\x80\xff\t\x01"},
         ""},
    };
    for (const MemoCase& c : cases) {
        const std::string file = header + c.block;
        const TFileHead h = head(file);
        EXPECT_TRUE(h.memoBlock) << c.name;
        EXPECT_EQ(h.memo, c.memo) << c.name;
        // tableStart is a byte offset into the whole file, so CR LF counts as two bytes; checking
        // the remaining text pins the offset exactly.
        EXPECT_EQ(file.substr(static_cast<std::size_t>(h.tableStart)), c.rest) << c.name;
    }
}

// LF-only line ends give the same header as CR LF.
TEST(MeasurementFile, HeaderWithLfLineEnds) {
    const TFileHead h = head(joined(exampleHeader(), "\n") + "Time;I;\n");
    EXPECT_EQ(h.serial, "12 34 56 7890");
    EXPECT_EQ(h.separator, ';');
}

// The header row must begin with "Time" or "Zeit" as written; "time" starts no table, so nothing
// is read.
TEST(MeasurementFile, TablePass) {
    struct TableCase {
        const char* name;
        std::string bytes;
        Rows rows;
    };
    // 300 bytes is over the 255-byte limit a kept cell may have; the cases show the limit applies
    // only to cells that are kept, in the first two columns between the header row and BATTERY.
    const std::string longCell(300, 'x');
    const TableCase cases[] = {
        {"Zeit is a header row too", "Zeit;B;\r\n1;2;\r\n", {{"1", "2"}}},
        {"time is not", "time;B;\r\n1;2;\r\n", {}},
        {"rows after BATTERY are not read",
         "Time;I\r\n1;2\r\nBATTERY: 5%\r\n3;4\r\n",
         {{"1", "2"}}},
        {"lines before the header row are skipped",
         "junk;1\r\n\r\nTime;I\r\n1;2\r\n",
         {{"1", "2"}}},
        {"empty lines and lines of empty cells give no row",
         "Time;I\r\n1;2\r\n\r\n;\r\n;;9\r\n3;4\r\n",
         {{"1", "2"}, {"3", "4"}}},
        {"empty cells become 0", "Time;I\r\n;5\r\n7\r\n", {{"0", "5"}, {"7", "0"}}},
        {"cells beyond the second are dropped", "Time;I;X\r\n1;2;3;4\r\n", {{"1", "2"}}},
        {"a long cell beyond the second is no matter",
         "Time;I\r\n1;2;" + longCell + "\r\n",
         {{"1", "2"}}},
        {"a long cell before the header row is no matter",
         longCell + "\r\nTime;I\r\n1;2\r\n",
         {{"1", "2"}}},
        {"a long BATTERY line ends the table",
         "Time;I\r\n1;2\r\nBATTERY: " + longCell + "\r\n3;4\r\n",
         {{"1", "2"}}},
        {"a long quoted BATTERY line too",
         "Time;I\r\n1;2\r\n\"BATTERY: " + longCell + "\"\r\n",
         {{"1", "2"}}},
        {"a long cell after BATTERY is no matter",
         "Time;I\r\n1;2\r\nBATTERY: 5%\r\n" + longCell + "\r\n",
         {{"1", "2"}}},
        {"a cell of 255 bytes is kept whole",
         "Time;I\r\n1;" + std::string(255, '9') + "\r\n",
         {{"1", std::string(255, '9')}}},
        {"no line end after the last row", "Time;I\r\n1;2", {{"1", "2"}}},
        {"no header row, no rows", "1;2\r\n3;4\r\n", {}},
        {"nothing at all", "", {}},
    };
    // Each case is read from its own stream, and the case name is printed on failure.
    for (const TableCase& c : cases)
        EXPECT_EQ(tableRows(c.bytes), c.rows) << c.name;
}

// "2,0;7;" comes after BATTERY and is never read, so each file expects the same 4 rows whatever
// line ends it uses.
TEST(MeasurementFile, TableLineEndsAreCrLfLfOrCr) {
    // The same rows with every kind of line end give the same table as CR LF.
    const std::vector<std::string> lines = {"junk;1",    "Time;Irradiance;", "0,0;1,25;",
                                            "",          "0,5;1,5;",         "1,0;;",
                                            "1,5;12,5;", "BATTERY: 80%",     "2,0;7;"};
    const Rows expected = {{"0,0", "1,25"}, {"0,5", "1,5"}, {"1,0", "0"}, {"1,5", "12,5"}};
    const std::vector<std::string> mixed = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    std::string mixedFile;
    for (std::size_t i = 0; i < lines.size(); ++i)
        mixedFile += lines[i] + mixed[i % mixed.size()];
    const std::pair<const char*, std::string> files[] = {
        {"CR LF", joined(lines)},
        {"LF", joined(lines, "\n")},
        {"CR", joined(lines, "\r")},
        {"mixed", mixedFile},
        {"CR without the last line end",
         joined(lines, "\r").substr(0, joined(lines, "\r").size() - 1)},
    };
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(tableRows(bytes), expected) << name;
}

// The row reported is the 1-based table row after the header row: in "0;1\r\n1;...x" the long cell
// is in row 2.
TEST(MeasurementFile, CellsTooLongToKeepAreRefusedNamingTheRow) {
    const std::string digits(255, '1');
    struct LongCase {
        const char* name;
        std::string rows;
        int row; // the table row named
    };
    const LongCase cases[] = {
        {"255 digits and an x", "0;1\r\n1;" + digits + "x\r\n", 2},
        {"300 digits", "0;" + std::string(300, '7') + "\r\n", 1},
        {"a long time cell", std::string(256, 't') + ";1\r\n", 1},
        {"a long quoted cell", "0;1\r\n0;1\r\n0;\"" + std::string(5000, '1') + "\"\r\n", 3},
        {"a quoted cell too long once unquoted", "0;\"" + std::string(300, '2') + "\"\r\n", 1},
        {"a long last line without line end", "0;1\r\n0;" + digits + "5", 2},
    };
    // Each case puts "Time;I" in front, so the rows here start at table row 1.
    for (const LongCase& c : cases) {
        try {
            tableRows("Time;I\r\n" + c.rows);
            ADD_FAILURE() << c.name << ": read";
        } catch (const TFileFormatError& e) {
            EXPECT_EQ(e.kind, Kind::CellTooLong) << c.name;
            EXPECT_EQ(e.line, c.row) << c.name;
        }
    }
    // Quotes that are doubled count once.
    std::string quoted = "\"";
    for (int i = 0; i < 255; ++i)
        quoted += "\"\"";
    EXPECT_EQ(tableRows("Time;I\r\n1;" + quoted + "\"\r\n"), (Rows{{"1", std::string(255, '"')}}));
}

// A place holds a 0-based row and column; row 0 is all numbers with ',' as decimal ("1,5E2"
// included), and the place expected is row 1, column 1, the "1.5" cell, not the "x" in column 0.
TEST(MeasurementFile, FirstNonNumber) {
    TSampleRows rows(2);
    const std::string_view good[] = {"0,0", "1,5E2"};
    const std::string_view bad[] = {"x", "1.5"};
    rows.AppendRow(good, 2);
    EXPECT_FALSE(FirstNonNumber(rows, ','));
    rows.AppendRow(bad, 2);
    const auto place = FirstNonNumber(rows, ',');
    ASSERT_TRUE(place);
    EXPECT_EQ(place->row, 1u);
    EXPECT_EQ(place->column, 1);
}

// A time column that runs on in even steps is kept as its first cell and the step; every
// other column is kept cell by cell. Either way each cell reads back as it was appended,
// also after the steps break off and after rows are cut.
TEST(MeasurementFile, TimeCellsReadBackWhetherTheyRunInStepsOrNot) {
    // Each column has at least 2 cells, because times[1] names the trace.
    const std::vector<std::vector<std::string>> columns = {
        {"0.0", "0.1", "0.2", "0.3", "0.4"},                        // steps throughout
        {"7", "7", "7"},                                            // a step of zero
        {"0.0", "0.5", "1.0", "1.6", "2.0"},                        // a gap
        {"0.0", "0.1", "0.20", "0.3"},                              // other decimals
        {"1.0", "0.5", "0.0"},                                      // falling
        {"-0.0", "0.5", "1.0"},                                     // a sign
        {"0.0", "0.1", "", "0.3"},                                  // a blank
        {"00.0", "00.1"},                                           // leading zeros
        {"0.0", "1e1", "x", "0.3"},                                 // an exponent and no number
        {"9999999999999.8", "9999999999999.9", "10000000000000.0"}, // more than fifteen digits
    };
    for (const auto& times : columns) {
        SCOPED_TRACE(times[1]);
        // Fresh rows per column, so stepped storage from one column never carries into the next.
        TSampleRows rows(2);
        for (const std::string& time : times) {
            const std::string_view row[] = {time, "1.5"};
            rows.AppendRow(row, 2);
        }
        Rows expected;
        for (const std::string& time : times)
            expected.push_back({time, "1.5"});
        EXPECT_EQ(rowsOf(rows), expected);
        for (std::size_t r = 0; r < times.size(); ++r) {
            double value = 0;
            // IsNumber must agree with parsing the same text with '.' as decimal, whether the
            // column was kept as steps or cell by cell.
            EXPECT_EQ(rows.IsNumber(r, 0), TryParseNumber(times[r], '.', value));
        }
        // Cut to one row, then go on with another step.
        rows.TruncateRows(1);
        for (const std::string time : {"0.2", "0.4"}) {
            const std::string_view row[] = {time, "2"};
            rows.AppendRow(row, 2);
        }
        expected.resize(1);
        expected.push_back({"0.2", "2"});
        expected.push_back({"0.4", "2"});
        EXPECT_EQ(rowsOf(rows), expected);
    }
}

// "0,10", "007", "+5" and "-0,0" parse as numbers whose shortest form differs from their text, and
// "9007199254740993" (2^53 + 1) has no exact double, so text must be kept wherever a number's form
// would not reproduce it.
TEST(MeasurementFile, ValueCellsReadBackExactlyWhicheverWayTheyAreKept) {
    // Cells a number's shortest form reproduces and cells that must keep their text.
    const std::vector<std::string> cells = {
        "1,5",
        "-3,25",
        "0,10",
        "0",
        "-0,0",
        "007",
        "+5",
        "1e3",
        "1,5E-3",
        "",
        " 5",
        "5 ",
        "abc",
        "1.5",
        "12345678901234567",
        "0,1000000000000001",
        "9007199254740993",
        "123456789012345,0",
        ",5",
        "5,",
    };
    // The second argument gives ',' as the decimal these value cells are parsed with.
    TSampleRows rows(2, ',');
    for (const std::string& cell : cells) {
        const std::string_view row[] = {"0", cell};
        rows.AppendRow(row, 2);
    }
    ASSERT_EQ(rows.RowCount(), cells.size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
        SCOPED_TRACE("'" + cells[r] + "'");
        EXPECT_EQ(rows.Cell(r, 1), cells[r]);
        double value = 0;
        const bool number = TryParseNumber(cells[r], ',', value);
        EXPECT_EQ(rows.IsNumber(r, 1), number);
        // Numbers holds the parsed value of each number cell and 0.0 for each cell that is not
        // one, such as "" or "abc".
        EXPECT_EQ(rows.Numbers(1)[r], number ? value : 0.0);
    }
}

// Days count from 1899-12-30 as 0, so 2024-03-15 is 45366 and dates before it are negative; 1900
// has no 29 February, while 2000 does.
TEST(MeasurementFile, DatesAndTimes) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2024, 3, 15), 45366.0);
    EXPECT_EQ(EncodeDate(1800, 1, 1), -36522.0);
    EXPECT_TRUE(EncodeDate(2000, 2, 29));
    EXPECT_FALSE(EncodeDate(1900, 2, 29));
    EXPECT_FALSE(EncodeDate(2024, 13, 1));
    EXPECT_FALSE(EncodeTime(24, 0, 0));
    for (const auto& [y, m, d] : {std::tuple{2024, 3, 15},
                                  {2000, 2, 29},
                                  {1899, 12, 30},
                                  {9999, 12, 31},
                                  {1, 1, 1},
                                  {1800, 1, 1}}) {
        // Each date from year 1 to 9999 must decode back to the same year, month and day.
        const TDateParts p = DecodeDate(*EncodeDate(y, m, d));
        EXPECT_EQ(std::tuple(p.year, p.month, p.day), std::tuple(y, m, d));
    }
    // DecodeTime takes a full date-and-time value and returns only the time of day.
    const TTimeParts t = DecodeTime(*EncodeDate(2024, 3, 15) + *EncodeTime(23, 59, 59));
    EXPECT_EQ(std::tuple(t.hour, t.minute, t.second), std::tuple(23, 59, 59));
}

// rows is kept by address, so the TSampleRows passed in must outlive the content; range and
// threshold are given as text and written as such.
TFileContent exampleContent(const TSampleRows& rows) {
    TFileContent c;
    c.serial = "12 34 56 7890";
    c.date = *EncodeDate(2024, 3, 15);
    c.time = *EncodeTime(10, 15, 0);
    c.rangeText = "20";
    c.spectralRange = "UV-A";
    c.unit = "\xb5W/cm2";
    c.doseUnit = "\xb5J/cm2";
    c.thresholdText = "0,5";
    c.sampleRate = 2;
    c.decimal = ',';
    c.separator = ';';
    c.memo = {"Lamp 3, distance 10 cm"};
    c.columnNames = {"Time", "Irradiance"};
    c.rows = &rows;
    return c;
}

// The writer hands its bytes to the callback piece by piece, and they are appended in order.
std::string written(const TFileContent& content) {
    std::string out;
    WriteMeasurementFile(content, [&](std::string_view bytes) { out.append(bytes); });
    return out;
}

// The BATTERY line is not written, the empty cell comes out as "0", each row ends with a
// separator, and the memo sits between SOM and EOM followed by one empty line.
TEST(MeasurementFile, WorkedExampleWritten) {
    std::istringstream in(kExampleTable);
    const TSampleRows rows = ReadSampleRows(in, ';', ',');
    EXPECT_EQ(written(exampleContent(rows)), "Lumisond Data File\r\n"
                                             "\r\n"
                                             "Lumisond SN 12 34 56 7890\r\n"
                                             "Filename: 20240315\\101500.csv\r\n"
                                             "Measurement range: 20\r\n"
                                             "Spectral range: UV-A\r\n"
                                             "Unit: \xb5W/cm2\r\n"
                                             "Dose Unit: \xb5J/cm2\r\n"
                                             "Trigger threshold: 0,5\r\n"
                                             "Sample Rate: 2 Samples per Second\r\n"
                                             "Decimal: ,\r\n"
                                             "Seperator: ;\r\n"
                                             "SOM:\r\n"
                                             "Lamp 3, distance 10 cm\r\n"
                                             "EOM\r\n"
                                             "\r\n"
                                             "Time;Irradiance;\r\n"
                                             "0,0;1,25;\r\n"
                                             "0,5;1,5;\r\n"
                                             "1,0;0;\r\n"
                                             "1,5;2;\r\n");
}

// Even an empty memo writes "SOM:" and "EOM", and the header row and rows use the content's
// separator and decimal.
TEST(MeasurementFile, EmptyMemoAndOtherSeparators) {
    TSampleRows rows(2);
    const std::string_view cells[] = {"0.5", "1.25"};
    rows.AppendRow(cells, 2);
    TFileContent content = exampleContent(rows);
    content.memo.clear();
    content.decimal = '.';
    content.separator = ',';
    content.thresholdText = "0.5";
    EXPECT_EQ(written(content).substr(written(content).find("Decimal: ")),
              "Decimal: .\r\nSeperator: ,\r\nSOM:\r\nEOM\r\n\r\nTime,Irradiance,\r\n0.5,1.25,\r\n");
}

// Cells holding the separator, a leading quote, CR LF or LF are quoted with inner quotes doubled:
// "\"q" is written as "\"\"\"q\"", while "in\"side", whose quote is not leading, is written bare.
TEST(MeasurementFile, CellsThatWouldSplitAreQuotedAndReadBack) {
    TSampleRows rows(2);
    const std::vector<std::array<std::string_view, 2>> cells = {
        {"a;b", "1"}, {"\"q", "2"}, {"x\r\ny", "3"}, {"in\"side", "4"}, {"l\nf", "5"}};
    for (const auto& row : cells)
        rows.AppendRow(row.data(), 2);
    TFileContent content = exampleContent(rows);
    content.memo = {"\"an unclosed quote", "Time;in the memo", "\xb5\xff"};
    const std::string file = written(content);
    EXPECT_NE(
        file.find("\"a;b\";1;\r\n\"\"\"q\";2;\r\n\"x\r\ny\";3;\r\nin\"side;4;\r\n\"l\nf\";5;\r\n"),
        std::string::npos);

    // Read back and written again: the same bytes.
    std::istringstream in(file);
    const TFileHead h = ReadFileHead(in);
    // Clears any state flags the head read left on the stream, so the seek to tableStart can take
    // effect.
    in.clear();
    in.seekg(h.tableStart);
    const TSampleRows back = ReadSampleRows(in, h.separator, h.decimal);
    EXPECT_EQ(rowsOf(back), rowsOf(rows));
    EXPECT_EQ(h.memo, content.memo);
    // Writing the read-back rows and memo again must give the same bytes as the first write.
    TFileContent again = exampleContent(back);
    again.memo = h.memo;
    EXPECT_EQ(written(again), file);
}

// The rule above reads "Lumisond SN 7" as no serial, yet here one-character and empty serials, and
// units that begin with blanks, must read back as they were written.
TEST(MeasurementFile, ShortSerialsAndBlankLedUnitsReadBackAsWritten) {
    struct Case {
        std::string serial, unit;
    };
    const Case cases[] = {{"X", "W"}, {"", "W"}, {"XY", "W"}, {"12 34", " W"}, {"7", "  mW"}};
    // One empty TSampleRows serves every case, since only the header lines are checked.
    TSampleRows rows(2);
    for (const Case& c : cases) {
        TFileContent content = exampleContent(rows);
        content.serial = c.serial;
        content.unit = c.unit;
        const TFileHead h = head(written(content));
        EXPECT_EQ(h.serial, c.serial);
        EXPECT_EQ(h.unit, c.unit) << "serial '" << c.serial << "'";
    }
    // A dose unit derived from a unit that begins with blanks is saved and read back whole.
    std::vector<std::string> lines = exampleHeader();
    // Three blanks after "Unit:"; the dose unit derived from this unit must survive a write and a
    // read.
    lines[6] = "Unit:   W/m2";
    lines[7] = "Dose Unit: ";
    const TFileHead derived = head(joined(lines));
    TFileContent content = exampleContent(rows);
    content.unit = derived.unit;
    content.doseUnit = derived.doseUnit;
    EXPECT_EQ(head(written(content)).doseUnit, derived.doseUnit);
}

// A memo line of backslashes followed by EOM is stored with one backslash more ("EOM" becomes
// "\\EOM"), so no memo line can end the block early; lines such as "EOM " or "Time;note" are
// stored unchanged.
TEST(MeasurementFile, MemoLinesReadBackWhole) {
    TSampleRows rows(2);
    const std::array<std::string_view, 2> row = {"0,0", "1,5"};
    rows.AppendRow(row.data(), 2);
    TFileContent content = exampleContent(rows);
    // Every line that could end the memo or start the table, and their neighbours.
    content.memo = {"EOM",     "\\EOM", "\\\\EOM",    "Time;note",   "Zeit;x",
                    "EOM ",    " EOM",  "eom",        "EOM\\",       "\\",
                    "SOM:",    "",      "\"unclosed", "BATTERY: 5%", "Time;Irradiance;",
                    "0,5;99;", "EOM"};
    const std::string file = written(content);
    // Stored with one more backslash; nothing else changes.
    EXPECT_NE(file.find("SOM:\r\n\\EOM\r\n\\\\EOM\r\n\\\\\\EOM\r\nTime;note\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("\r\n0,5;99;\r\n\\EOM\r\nEOM\r\n\r\nTime;Irradiance;\r\n0,0;1,5;\r\n"),
              std::string::npos);
    const TFileHead h = head(file);
    EXPECT_EQ(h.memo, content.memo);
    EXPECT_EQ(tableRows(file.substr(static_cast<std::size_t>(h.tableStart))), rowsOf(rows));

    // Files of earlier versions: a line of backslashes before EOM is the one form read
    // differently, and only by one backslash.
    const std::string header = joined(exampleHeader());
    // In a file written without that escaping, "\\EOM" reads as "EOM" with one backslash less,
    // while "EOM " and "a\\EOM" stay memo lines and do not end the block.
    EXPECT_EQ(head(header + "SOM:\r\n\\EOM\r\nEOM \r\na\\EOM\r\nEOM\r\n").memo,
              (std::vector<std::string>{"EOM", "EOM ", "a\\EOM"}));
}

} // namespace
