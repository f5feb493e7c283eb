// The program run with --summary DIR: the CSV lines held against figures worked out by hand,
// their order by start, the files it passes over or cannot read named on standard error,
// the subfolders, the saved table and the exit codes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A measurement file as the logger writes it, "," as decimal character.
struct TFile {
    const char* name;
    const char* start; // YYYYMMDD\hhnnss
    const char* sensor;
    const char* unit;
    const char* threshold;
    int rate;
    std::vector<const char*> values;
};

QByteArray measurement(const TFile& f) {
    QByteArray unit(f.unit);
    QByteArray dose = unit;
    dose.replace('W', 'J');
    QByteArray text =
        "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\nFilename: " + QByteArray(f.start) +
        ".csv\r\nMeasurement range: 20\r\nSpectral range: " + f.sensor + "\r\nUnit: " + unit +
        "\r\nDose Unit: " + dose + "\r\nTrigger threshold: " + f.threshold +
        "\r\nSample Rate: " + QByteArray::number(f.rate) +
        " Samples per Second\r\nDecimal: ,\r\nSeperator: ;\r\nTime;Irradiance;\r\n";
    int i = 0;
    for (const char* v : f.values)
        text += QByteArray::number(i++) + ';' + v + ";\r\n";
    return text;
}

// Three good measurements, named against the order of their starts (one in a subfolder):
//   z_first.csv  2 a second, threshold 1:  0 2 3 0 1 4      sum 10, dose 5, max 4,
//                average 10/6, min 0, passes {2 3} {1 4}, 3 s
//   a_second.csv 4 a second, threshold 0,5: 0,25 0,75 1,5 0,5  sum 3, dose 0,75, max 1,5,
//                average 0,75, min 0,25, one pass (the last three), 1 s
//   sub/c.csv    1 a second, threshold 100:  1 2             dose 3, max 2, average 1,5,
//                min 1, no pass, 2 s; its sensor holds a comma
const TFile good[] = {
    {"z_first.csv", "20240301\\080000", "UV-A", "mW/cm2", "1", 2, {"0", "2", "3", "0", "1", "4"}},
    {"a_second.csv", "20240315\\101530", "UV-B", "W/m2", "0,5", 4, {"0,25", "0,75", "1,5", "0,5"}},
    {"sub/c.csv", "20240201\\120005", "UVA, UVB", "W/m2", "100", 1, {"1", "2"}},
};
const char* const header =
    "file,serial,sensor,start,duration_s,sample_rate,unit,dose,dose_unit,max,average,min,passes\n";
const char* const firstLine =
    "z_first.csv,12 34 56 7890,UV-A,2024-03-01T08:00:00,3,2,mW/cm2,5,mJ/cm2,4,1.6666666666666667,"
    "0,2\n";
const char* const secondLine =
    "a_second.csv,12 34 56 7890,UV-B,2024-03-15T10:15:30,1,4,W/m2,0.75,J/m2,1.5,0.75,0.25,1\n";
const char* const subLine =
    "sub/c.csv,12 34 56 7890,\"UVA, UVB\",2024-02-01T12:00:05,2,1,W/m2,3,J/m2,2,1.5,1,0\n";

struct TRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

TRun run(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

class SummaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("sub")));
        for (const TFile& f : good)
            write(QString::fromLatin1(f.name), measurement(f));
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

TEST_F(SummaryTest, LinesSortedByStartWithBrokenAndForeignFilesNamed) {
    TFile broken = good[0];
    broken.values = {"1", "abc", "2"};
    write(QStringLiteral("broken.csv"), measurement(broken));
    write(QStringLiteral("notes.txt"), "Lamp changed on Monday.\n");
    write(QStringLiteral("empty.csv"), {});

    const TRun r = run({QStringLiteral("--summary"), dir_.path()});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The subfolder is not looked into; the broken file leaves the others whole.
    EXPECT_EQ(r.out, QByteArray(header) + firstLine + secondLine);
    EXPECT_TRUE(r.err.contains(path("broken.csv") +
                               QStringLiteral(": 'abc' is not a valid floating point value")))
        << r.err.toStdString();
    for (const char* skipped : {"notes.txt", "empty.csv"})
        EXPECT_TRUE(r.err.contains(QStringLiteral("skipped ") + path(skipped) +
                                   QStringLiteral(": not a measurement file")))
            << skipped << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("z_first.csv")));
}

TEST_F(SummaryTest, RecursiveTakesSubfoldersAndForeignFilesKeepExitZero) {
    write(QStringLiteral("sub/readme.txt"), "not a measurement");
    const TRun r = run({QStringLiteral("--summary"), dir_.path(), QStringLiteral("--recursive")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QByteArray(header) + subLine + firstLine + secondLine);
    EXPECT_TRUE(r.err.contains(QStringLiteral("skipped ") + path("sub/readme.txt")))
        << r.err.toStdString();
}

TEST_F(SummaryTest, OutputIsSavedAndNotSummarisedAgain) {
    const QString output = path("summary.csv");
    for (int pass = 0; pass < 2; ++pass) {
        // On the second pass the saved table lies in the folder and is replaced whole.
        const TRun r =
            run({QStringLiteral("--summary"), dir_.path(), QStringLiteral("--output"), output});
        EXPECT_EQ(r.exitCode, 0) << pass << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << pass;
        EXPECT_TRUE(r.err.isEmpty()) << pass << r.err.toStdString();
        QFile saved(output);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), QByteArray(header) + firstLine + secondLine) << pass;
    }
    // Nothing but the measurements and the table is left in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(SummaryTest, RefusedAndUnreadableCommands) {
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--summary", path("missing")}, 1, "There is no folder"},
        {{"--summary", path("z_first.csv")}, 1, "is not a folder"},
        {{"--summary", dir_.path(), "--output", path("no/such/folder/s.csv")}, 1, "cannot write"},
        {{"--summary"}, 2, "Missing value"},
        {{"--summary", dir_.path(), "extra"}, 2, "unexpected argument \"extra\""},
        {{"--recursive"}, 2, "--recursive is used with --summary DIR"},
        {{"--output", "x.csv"}, 2, "--output is used with --summary DIR"},
        {{"--summary", dir_.path(), "--evaluate", path("z_first.csv")},
         2,
         "cannot be used together"},
        {{"--summary", dir_.path(), "--json"}, 2, "--json is used with --evaluate FILE"},
    };
    for (const auto& c : cases) {
        const TRun r = run(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << what << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << what << r.err.toStdString();
    }
}

} // namespace
