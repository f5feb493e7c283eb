// The program run with --report FILE... [--output-dir DIR] where there is no display: the
// reports of the good files written as PDF files of the expected pages, a broken or missing
// file named on standard error with exit code 1, an existing report replaced whole by a new
// file, and the command lines refused.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A measurement file as the logger writes it, with memoLines lines of memo.
QByteArray measurement(int memoLines) {
    QByteArray text = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\nFilename: "
                      "20240315\\101500.csv\r\nMeasurement range: 20\r\nSpectral range: UV-A\r\n"
                      "Unit: W/m2\r\nDose Unit: J/m2\r\nTrigger threshold: 0,5\r\n"
                      "Sample Rate: 2 Samples per Second\r\nDecimal: ,\r\nSeperator: ;\r\n";
    if (memoLines > 0) {
        text += "SOM:\r\n";
        for (int i = 0; i < memoLines; ++i)
            text += "note " + QByteArray::number(i) + "\r\n";
        text += "EOM\r\n\r\n";
    }
    return text + "Time;Irradiance;\r\n0,0;1;\r\n0,5;2;\r\n1,0;3;\r\n1,5;2;\r\n";
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pages of a whole PDF file; -1 when the file is not one.
int pdfPages(const QString& path) {
    const QByteArray bytes = contents(path);
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return -1;
    return static_cast<int>(
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

struct TRun {
    int exitCode = -1;
    QString err;
};

// Without a display and without a platform chosen: the program must manage by itself.
TRun run(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

class ReportCommandTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(ReportCommandTest, GoodFilesGetTheirReportsBesideThemABrokenOneIsNamed) {
    const struct {
        const char* name;
        QByteArray bytes;
        int pages; // -1: no report
    } files[] = {
        {"short.csv", measurement(0), 1},
        {"broken.csv", "Lumisond Data File\r\nnot a header\r\n", -1},
        {"long memo.csv", measurement(10), 2},
        {"empty.csv", measurement(0).left(measurement(0).indexOf("0,0;")), -1},
    };
    QStringList arguments{QStringLiteral("--report")};
    for (const auto& f : files) {
        write(path(QString::fromLatin1(f.name)), f.bytes);
        arguments << path(QString::fromLatin1(f.name));
    }
    arguments << path(QStringLiteral("missing.csv"));
    const TRun r = run(arguments);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    for (const auto& f : files) {
        const QString report = path(QString::fromLatin1(f.name).replace(".csv", ".pdf"));
        EXPECT_EQ(pdfPages(report), f.pages) << f.name;
        EXPECT_EQ(r.err.contains(path(QString::fromLatin1(f.name))), f.pages < 0)
            << f.name << ": " << r.err.toStdString();
    }
    EXPECT_TRUE(r.err.contains(path(QStringLiteral("missing.csv"))));
    EXPECT_EQ(r.err.count(QStringLiteral(".csv: ")), 3) << r.err.toStdString();
}

TEST_F(ReportCommandTest, OutputDirReportReplacesAnExistingFileWhole) {
    write(path(QStringLiteral("m.csv")), measurement(3));
    const QString out = path(QStringLiteral("reports/2024"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString report = QDir(out).filePath(QStringLiteral("m.pdf"));
    // A second name of the old report keeps the old contents only when the new report is a
    // new file put in its place, not the old file written over.
    write(report, "old report");
    ASSERT_EQ(::link(QFile::encodeName(report).constData(),
                     QFile::encodeName(path(QStringLiteral("hard.pdf"))).constData()),
              0);

    const TRun r = run({QStringLiteral("--report"), path(QStringLiteral("m.csv")),
                        QStringLiteral("--output-dir"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(report), 1);
    EXPECT_EQ(contents(path(QStringLiteral("hard.pdf"))), "old report");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("m.pdf"))));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"m.pdf"});
}

TEST_F(ReportCommandTest, CommandLinesRefused) {
    const QString file = path(QStringLiteral("m.csv"));
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{QStringLiteral("--report")}, "--report needs at least one measurement file"},
        {{file, QStringLiteral("--output-dir"), dir_.path()}, "--output-dir is used with --report"},
        {{QStringLiteral("--report"), file, QStringLiteral("--summary"), dir_.path()},
         "cannot be used together"},
    };
    for (const auto& c : cases) {
        const TRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.error;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.error))) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
