// The program run with --evaluate: the lists on standard output, errors on standard error.

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

TRun evaluate(const QString& file) {
    QProcess p;
    p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), {QStringLiteral("--evaluate"), file});
    EXPECT_TRUE(p.waitForFinished(30000));
    TRun run;
    run.exitCode = p.exitCode();
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

TEST(EvaluateTest, WorkedExample) {
    const TRun run = evaluate(QStringLiteral(LUMI_TEST_DATA "/logger_example.csv"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // 14 information rows, 9 detail rows, each ended by a line feed.
    ASSERT_EQ(run.out.size(), 14 + 9 + 1);
    const QString date = QLocale::system().toString(QDate(2024, 3, 15), QLocale::ShortFormat);
    const QStringList head = {"Sensor\tUV-A\t",
                              "",
                              "Date\t" + date + "\t",
                              "Time\t10:15:00\t",
                              "",
                              QString::fromUtf8("Trigger threshold\t0,5\tµW/cm2"),
                              "Sample rate\t2\t",
                              "Sample Time\t00:00:02\t",
                              "",
                              QString::fromUtf8("Overall Dose\t2,38\tµJ/cm2"),
                              "",
                              QString::fromUtf8("Maximum Value\t2,00\tµW/cm2"),
                              QString::fromUtf8("Average Value\t1,19\tµW/cm2"),
                              QString::fromUtf8("Minimum Value\t0,00\tµW/cm2")};
    EXPECT_EQ(run.out.mid(0, 14), head);
    EXPECT_TRUE(run.out[14].startsWith(QStringLiteral("Dose\t"))) << run.out[14].toStdString();
}

TEST(EvaluateTest, ReadErrorsGoToStandardError) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Lumisond Data File\r\n\r\nLumisond SN 1\r\nFilename: 2024xx15\\101500.csv\r\n");
    f.close();
    const struct {
        QString file;
        const char* message;
    } cases[] = {{dir.filePath(QStringLiteral("missing.csv")), "Sorry, could not find the file."},
                 {bad, "'xx' is not a valid integer value"}};
    for (const auto& c : cases) {
        const TRun run = evaluate(c.file);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_EQ(run.out, QStringList{""}) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

} // namespace
