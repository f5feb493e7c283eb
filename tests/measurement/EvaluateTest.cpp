// The program run with --evaluate: the lists on standard output, errors on standard error.

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One run of the program: exit code, standard output split into lines, and standard error.
// exitCode starts at -1 until filled in.
struct TRun {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the built program with --evaluate and the file, waiting up to 30 s; a timeout is recorded
// but the result is still returned. Output is decoded with the local 8-bit encoding and split at
// each line feed, so output ending in a line feed gives a trailing empty string.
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
    // The date row follows the system locale's short date format, so the expected line is built
    // the same way rather than written out.
    const QString date = QLocale::system().toString(QDate(2024, 3, 15), QLocale::ShortFormat);
    // Label, value and unit are separated by tabs, and values use a decimal comma. Each empty
    // string is an empty separator row.
    const QStringList head = {"Sensor\tUV-A\t",
                              "",
                              "Date\t" + date + "\t",
                              "Time\t10:15:00\t",
                              "",
                              QString::fromUtf8("Trigger threshold\t0,5\tµW/cm2"),
                              "Samplerate\t2\t",
                              "Sample Time\t00:00:02\t",
                              "",
                              QString::fromUtf8("Overall Dose\t2,38\tµJ/cm2"),
                              "",
                              QString::fromUtf8("Maximum Value\t2,00\tµW/cm2"),
                              QString::fromUtf8("Average Value\t1,19\tµW/cm2"),
                              QString::fromUtf8("Minimum Value\t0,00\tµW/cm2")};
    EXPECT_EQ(run.out.mid(0, 14), head);
    // The detail rows are only counted; the first one is checked by its label.
    EXPECT_TRUE(run.out[14].startsWith(QStringLiteral("Dose\t"))) << run.out[14].toStdString();
}

// A file that does not exist, and a header whose file name has "xx" where a number belongs, both
// end with exit code 1, nothing on standard output and the message on standard error.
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
        // Empty output split at the line feed gives a list of one empty string.
        EXPECT_EQ(run.out, QStringList{""}) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
}

// The same lines are written with four styles of line end; every style must give the same output
// as CRLF.
TEST(EvaluateTest, EveryKindOfLineEndGivesTheSameResults) {
    const QList<QByteArray> lines = {"Lumisond Data File",
                                     "",
                                     "Lumisond SN 12 34 56 7890",
                                     "Filename: 20240315\\101500.csv",
                                     "Measurement range: 20",
                                     "Spectral range: UV-A",
                                     "Unit: W/m2",
                                     "Dose Unit: J/m2",
                                     "Trigger threshold: 0,5",
                                     "Sample Rate: 2 Samples per Second",
                                     "Decimal: ,",
                                     "Seperator: ;",
                                     "Time;Irradiance;",
                                     ";12,5;",
                                     "0,5;1,5;",
                                     ";;",
                                     "1,5;10;",
                                     "BATTERY: 80%"};
    // In the table an empty line between two rows is no matter; in the header it would be.
    const QList<QByteArray> mixed = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    QByteArray crlf, lf, cr, mixedFile;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        crlf += lines[i] + "\r\n";
        lf += lines[i] + "\n";
        cr += lines[i] + "\r";
        // The first twelve lines, the header, take CRLF, LF and CR in turn. From index 12 on, the
        // table lines also take "\r\r\n" and "\n\r", which leave empty lines between rows.
        mixedFile += lines[i] + mixed[i < 12 ? i % 3 : i % mixed.size()];
    }
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary folder and returns its path; the file is closed
    // when the QFile leaves the lambda.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // The CRLF file is the reference, and its ";;" row counts as a 0 sample in the dose.
    const TRun reference = evaluate(file(QStringLiteral("crlf.csv"), crlf));
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    // (12,5 + 1,5 + 0 + 10) x 0,5 s
    EXPECT_TRUE(reference.out.contains(QStringLiteral("Overall Dose\t12,00\tJ/m2")))
        << reference.out.join(QLatin1Char('|')).toStdString();
    const std::pair<QString, QByteArray> others[] = {{QStringLiteral("lf.csv"), lf},
                                                     {QStringLiteral("cr.csv"), cr},
                                                     {QStringLiteral("mixed.csv"), mixedFile}};
    // Each other style must exit with 0 and match the reference output line for line.
    for (const auto& [name, bytes] : others) {
        const TRun run = evaluate(file(name, bytes));
        EXPECT_EQ(run.exitCode, 0) << name.toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, reference.out) << name.toStdString();
    }
}

TEST(EvaluateTest, PipesDevicesAndNamesThatAreNotUtf8) {
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    // A named pipe with mode 0600. It and the device /dev/zero must both be refused with exit code
    // 1 and the message, instead of being read.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const QString& name : {QString::fromLocal8Bit(fifo), QStringLiteral("/dev/zero")}) {
        const TRun run = evaluate(name);
        EXPECT_EQ(run.exitCode, 1) << name.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("is a folder, a device or a pipe")))
            << run.err.toStdString();
    }
    // A Latin-1 name, given as its bytes (QProcess would convert it).
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMI_TEST_DATA "/logger_example.csv"),
                            dir.filePath(QStringLiteral("plain.csv"))));
    // The copy gets a name built from raw bytes that are not valid UTF-8.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.csv";
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("plain.csv"))).constData(),
                       latin1.constData()),
              0);
    QProcess p;
    // The shell builds the name with printf from an octal escape and execs the program with it, so
    // the bytes reach the program unchanged. $0 is the program path and $1 the folder.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" --evaluate \"$(printf '%s/caf\\351.csv' \"$1\")\""),
             QStringLiteral(LUMI_BUILD_DIR "/lumisond"), dir.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Exit code 0 and the sensor row show the file was found and read by that name.
    EXPECT_TRUE(p.readAllStandardOutput().contains("Sensor\tUV-A"));
}

} // namespace
