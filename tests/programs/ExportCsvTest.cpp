// The program run with --export-csv FILE OUT.csv [--window FROM_S TO_S]: the CSV file read
// back by a small CSV reader of its own and held against the measurement's samples: row
// count, clock times across midnight, seconds, values at full precision, the window's
// bounds; a failed export leaves an existing file as it was.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using TRecord = std::vector<std::string>;

// RFC 4180: fields separated by ",", a quoted field may hold commas, doubled quotes and line
// breaks; a record ends at a line feed outside quotes.
std::vector<TRecord> readCsv(const std::string& text) {
    std::vector<TRecord> records;
    TRecord record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no line end";
    return records;
}

// 2 samples a second from 31 December 2024, 23:59:58, so the clock passes midnight at the
// fifth sample. The values in the file's own form, "," as decimal character.
const char* const values[] = {"1,5", "0", "0,1", "1,23456789012345678", "-2", "7", "1E3"};

QByteArray measurement() {
    QByteArray text = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n"
                      "Filename: 20241231\\235958.csv\r\nMeasurement range: 20\r\n"
                      "Spectral range: UV-A\r\nUnit: \xb5W/cm2\r\nDose Unit: \xb5J/cm2\r\n"
                      "Trigger threshold: 1\r\nSample Rate: 2 Samples per Second\r\n"
                      "Decimal: ,\r\nSeperator: ;\r\nTime;Irradiance;\r\n";
    int i = 0;
    for (const char* v : values)
        text += QByteArray::number(i++) + ';' + v + ";\r\n";
    return text;
}

// The number a value of the file stands for, read by the C library.
double valueOf(const char* fileText) {
    std::string text = fileText;
    for (char& c : text)
        if (c == ',')
            c = '.';
    return std::strtod(text.c_str(), nullptr);
}

struct TRun {
    int exitCode = -1;
    QString err;
};

class ExportCsvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(measurement());
    }
    TRun run(const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), arguments);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
    std::vector<TRecord> exported() {
        QFile f(out_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << out_.toStdString();
        return readCsv(f.readAll().toStdString());
    }

    QTemporaryDir dir_;
    QString file_ = dir_.filePath(QStringLiteral("run.csv"));
    QString out_ = dir_.filePath(QStringLiteral("out.csv"));
};

TEST_F(ExportCsvTest, WholeMeasurementAndWindows) {
    const char* const clock[] = {"2024-12-31T23:59:58.000", "2024-12-31T23:59:58.500",
                                 "2024-12-31T23:59:59.000", "2024-12-31T23:59:59.500",
                                 "2025-01-01T00:00:00.000", "2025-01-01T00:00:00.500",
                                 "2025-01-01T00:00:01.000"};
    const char* const seconds[] = {"0", "0.5", "1", "1.5", "2", "2.5", "3"};
    const struct {
        QStringList window;
        std::size_t first; // sample index of the first row
        std::size_t rows;
    } cases[] = {
        {{}, 0, 7},
        // A window edge between samples takes in the sample just before it.
        {{"--window", "0.7", "2"}, 1, 4},
        {{"--window", "1", "1"}, 2, 1},
        {{"--window", "-5", "0.4"}, 0, 1},
        {{"--window", "2.5", "99"}, 5, 2},
        {{"--window", "10", "20"}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = c.window.join(' ').toStdString();
        const TRun r = run(QStringList{QStringLiteral("--export-csv"), file_, out_} + c.window);
        ASSERT_EQ(r.exitCode, 0) << what << r.err.toStdString();
        const std::vector<TRecord> records = exported();
        ASSERT_EQ(records.size(), c.rows + 1) << what;
        EXPECT_EQ(records[0], (TRecord{"time", "seconds", "irradiance (\xc2\xb5W/cm2)"})) << what;
        for (std::size_t i = 0; i < c.rows; ++i) {
            const std::size_t sample = c.first + i;
            const TRecord& row = records[i + 1];
            ASSERT_EQ(row.size(), 3u) << what;
            EXPECT_EQ(row[0], clock[sample]) << what << " row " << i;
            EXPECT_EQ(row[1], seconds[sample]) << what << " row " << i;
            // Full precision: the value reads back as the very number of the file.
            EXPECT_EQ(std::strtod(row[2].c_str(), nullptr), valueOf(values[sample]))
                << what << " " << row[2];
        }
        if (c.rows == 0) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("no samples"))) << r.err.toStdString();
        }
    }
    // The shortest form: no digits a reader does not need, and no decimal comma.
    const std::vector<TRecord> all =
        (run({QStringLiteral("--export-csv"), file_, out_}), exported());
    EXPECT_EQ(all[1][2], "1.5");
    EXPECT_EQ(all[3][2], "0.1");
    EXPECT_EQ(all[4][2], "1.2345678901234567"); // Python's repr agrees
    EXPECT_EQ(all[7][2], "1000");
}

TEST_F(ExportCsvTest, FailuresLeaveTheTargetAsItWas) {
    QFile existing(out_);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept\n");
    existing.close();
    QFile broken(dir_.filePath(QStringLiteral("broken.csv")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(measurement().replace(";0,1;", ";0,1x;"));
    broken.close();

    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--export-csv", broken.fileName(), out_}, 1, "'0,1x' is not a valid floating point"},
        {{"--export-csv", dir_.filePath("missing.csv"), out_}, 1, "could not find the file"},
        {{"--export-csv", file_, dir_.filePath("no/folder/out.csv")}, 1, "Cannot write the file"},
        {{"--export-csv", file_}, 2, "--export-csv needs two values"},
        {{"--export-csv", file_, out_, "--window", "1"}, 2, "--window needs two values"},
        {{"--export-csv", file_, out_, "--window", "1,5", "2"}, 2, "\"1,5\" is not a number"},
        {{"--export-csv", file_, out_, "--window", "3", "2"}, 2, "ends (2 s) before it begins"},
        {{"--export-csv", file_, out_, "--export-csv", file_, out_}, 2, "given twice"},
        {{"--export-csv", file_, out_, "extra"}, 2, "unexpected argument \"extra\""},
        {{file_, "--window", "1", "2"}, 2, "--window is used with --export-csv FILE OUT.csv"},
    };
    for (const auto& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const TRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << what << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << what << r.err.toStdString();
        QFile kept(out_);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept\n") << what;
    }
    // The value option form "--window=FROM" works as the plain one.
    const TRun r = run({QStringLiteral("--export-csv=") + file_, out_, QStringLiteral("--window=1"),
                        QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(exported().size(), 2u);
}

} // namespace
