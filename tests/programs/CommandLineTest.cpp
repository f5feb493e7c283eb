// The commands that show no window work without a display.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Each case runs the program with a platform plugin that does not exist and without the display
// variables. It expects a normal exit with code 0 and the given text somewhere in standard output.
// --help is run three times, once for each option line it must list.
TEST(CommandLineTest, CommandsWithoutWindowNeedNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform that does not exist: an application with windows would abort at start.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const struct {
        QStringList arguments;
        const char* output;
    } cases[] = {
        {{QStringLiteral("--version")}, "Lumisond " LUMISOND_VERSION "\n"},
        {{QStringLiteral("--help")}, "--evaluate <FILE>"},
        {{QStringLiteral("--help")}, "--summary <DIR>"},
        {{QStringLiteral("--help")}, "--export-csv <FILE> <OUT.csv>"},
        {{QStringLiteral("--summary"), QStringLiteral(LUMI_TEST_DATA)},
         "\nlogger_example.csv,12 34 56 7890,UV-A,2024-03-15T10:15:00,2,2,"},
        {{QStringLiteral("--evaluate"), QStringLiteral(LUMI_TEST_DATA "/logger_example.csv")},
         "Overall Dose\t2,38\t"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), c.arguments);
        ASSERT_TRUE(p.waitForFinished(30000)) << c.output;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.output;
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The expected text is decoded as UTF-8 and looked for anywhere in the output, so only the
        // part shown must match.
        EXPECT_TRUE(
            QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QString::fromUtf8(c.output)))
            << c.output;
    }
}

} // namespace
