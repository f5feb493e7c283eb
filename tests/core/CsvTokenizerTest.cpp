// The tokenizer over byte streams: lines, cells, quoting and the end of the stream.

#include "core/CsvTokenizer.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Every line from First to Eof, each as its cells.
Lines walk(TCsvTokenizer& reader) {
    Lines lines;
    // First returns to the position the reader started at, so walking the same reader twice gives
    // the same lines.
    reader.First();
    while (!reader.Eof()) {
        std::vector<std::string> cells;
        for (int i = 0; i < reader.ColumnCount(); ++i)
            cells.push_back(reader.GetColumnByIndex(i));
        lines.push_back(cells);
        reader.Next();
    }
    return lines;
}

// The reader starts at the stream's current position, and the default delimiter is a semicolon.
Lines walk(const std::string& bytes, char delimiter = ';') {
    std::istringstream in(bytes);
    TCsvTokenizer reader(in, delimiter);
    return walk(reader);
}

struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
};

TEST(CsvTokenizer, SplitsLinesAndCells) {
    // By default only CR LF ends a line. A lone LF stays inside the cell, and the byte after a
    // lone CR is consumed as if it were the LF. A stream ending in CR LF yields a last line with
    // no cells, and an empty stream yields one such line.
    const Case cases[] = {
        {"empty stream: one line without cells", "", {{}}},
        {"line end, then the sentinel line", "a;b\r\n", {{"a", "b"}, {}}},
        {"no line end: the line is the last", "a;b", {{"a", "b"}}},
        {"trailing delimiter gives an empty last cell", "a;b;\r\n", {{"a", "b", ""}, {}}},
        {"a lone delimiter gives two empty cells", ";\r\n", {{"", ""}, {}}},
        {"an empty line has no cells", "\r\nx\r\n", {{}, {"x"}, {}}},
        {"quoted delimiter", "\"x;y\";z\r\n", {{"x;y", "z"}, {}}},
        {"quoted CR LF is one cell", "\"a\r\nb\";c\r\n", {{"a\r\nb", "c"}, {}}},
        {"quoted delimiter after a delimiter", "0.1;\"8;5\"\r\n", {{"0.1", "8;5"}, {}}},
        {"quoted CR LF in the second cell", "a;\"b\r\nc\";d\r\n", {{"a", "b\r\nc", "d"}, {}}},
        {"doubled quotes and an empty quoted cell", "\"a\"\"b\";\"\"\r\n", {{"a\"b", ""}, {}}},
        {"LF-only line ends make one line", "a;b\nc;d\n", {{"a", "b\nc", "d\n"}}},
        {"the byte after a lone CR is taken as LF", "a\rb;c\r\n", {{"a"}, {"", "c"}, {}}},
        {"a lone CR at the end", "a\r", {{"a"}}},
        {"spaces stay", " a ; b \r\n", {{" a ", " b "}, {}}},
        {"an unclosed quote ends at the end of the buffer", "\"abc\r\ndef", {{"abc\r\ndef"}}},
        {"8-bit bytes pass unchanged", "\xb5W;\xff\x80\r\n", {{"\xb5W", "\xff\x80"}, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.bytes), c.lines) << c.name;
}

// Next at Eof throws std::runtime_error and leaves the reader at Eof; First then starts a walk
// that gives the same lines again.
TEST(CsvTokenizer, ReadingPastTheEndThrowsAndFirstStartsAgain) {
    std::istringstream in("a;b\r\n");
    TCsvTokenizer reader(in, ';');
    const Lines once = walk(reader);
    ASSERT_TRUE(reader.Eof());
    try {
        reader.Next();
        FAIL() << "no error past the end";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Try to read past eof");
    }
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(walk(reader), once);
}

// 250 numbers, each followed by a delimiter, make 251 cells per line, the last one empty. Both
// wide lines must read whole.
TEST(CsvTokenizer, WideLinesGrowTheCellArray) {
    std::string line;
    for (int i = 0; i < 250; ++i)
        line += std::to_string(i) + ";";
    const Lines lines = walk(line + "\r\n" + line + "\r\n");
    // Two lines, plus the empty line after the last CR LF.
    ASSERT_EQ(lines.size(), 3u);
    for (int l = 0; l < 2; ++l) {
        ASSERT_EQ(lines[l].size(), 251u);
        EXPECT_EQ(lines[l][0], "0");
        EXPECT_EQ(lines[l][249], "249");
        EXPECT_EQ(lines[l][250], "");
    }
}

TEST(CsvTokenizer, ReadsFromTheStreamPosition) {
    std::istringstream in("skip\r\nx;y\r\n");
    // Position 6 is just past "skip\r\n", so the first line read is x;y.
    in.seekg(6);
    TCsvTokenizer reader(in, ';');
    EXPECT_EQ(walk(reader), (Lines{{"x", "y"}, {}}));
}

// With the line end set to a single LF byte, the last line is read without a line end of its own
// and no empty line follows it.
TEST(CsvTokenizer, AnotherLineEndRewritesTheSentinel) {
    std::istringstream in("a,1\nb,2");
    TCsvTokenizer reader(in, ',');
    reader.SetEOLChar('\n');
    reader.SetEOLLength(1);
    EXPECT_EQ(walk(reader), (Lines{{"a", "1"}, {"b", "2"}}));
}

TEST(CsvTokenizer, AnyLineEndAndALimitOnTheCellsKept) {
    struct LimitCase {
        const char* name;
        std::string bytes;
        int limit;
        Lines lines;
    };
    const LimitCase cases[] = {
        {"LF ends a line", "a;b\nc;d\n", 0, {{"a", "b"}, {"c", "d"}, {}}},
        {"a lone CR ends a line, its next byte is kept", "a\rb;c\r\n", 0, {{"a"}, {"b", "c"}, {}}},
        {"LF CR is two line ends", "a\n\rb", 0, {{"a"}, {}, {"b"}}},
        {"a quoted LF stays in its cell", "\"x\ny\";z\nw", 0, {{"x\ny", "z"}, {"w"}}},
        {"cells beyond the limit are not kept",
         "a;b;c;d\r\n;;;\r\n",
         2,
         {{"a", "b"}, {"", ""}, {}}},
        {"a quote beyond the limit still spans lines", "a;b;\"c\nd\";e\nf", 2, {{"a", "b"}, {"f"}}},
    };
    for (const LimitCase& c : cases) {
        std::istringstream in(c.bytes);
        TCsvTokenizer reader(in, ';');
        // With any line end, LF, CR and CR LF each end a line. Unlike the default, the byte after
        // a lone CR is kept, and LF followed by CR counts as two line ends.
        reader.SetAnyLineEnd(true);
        // A limit of 0 keeps every cell. A limit of 2 keeps the first two cells of each line, yet
        // a quote in a dropped cell still spans the LF inside it, so the next line read is f.
        reader.SetColumnLimit(c.limit);
        EXPECT_EQ(walk(reader), c.lines) << c.name;
    }
}

} // namespace
