// The installed type of measurement files: a file manager knows a measurement by its first
// line "Lumisond Data File", also when it is named like any CSV file, and leaves other CSV
// files to the programs for CSV.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MimeTypeTest, MeasurementsAreKnownByTheirFirstLine) {
    // The type database as an installation leaves it: the package's definition beside the
    // common types, compiled together by update-mime-database. The type database reads it
    // from XDG_DATA_DIRS when it is first used.
    // update-mime-database syncs each of the many files it writes: in memory that is quick.
    const QString inMemory = QStringLiteral("/dev/shm");
    QTemporaryDir data(QFileInfo(inMemory).isWritable()
                           ? inMemory + QStringLiteral("/lumisond-mime-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/lumisond-mime-XXXXXX"));
    const QString packages = data.filePath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(QDir(data.path()).mkpath(packages));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                            packages + QStringLiteral("/freedesktop.org.xml")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMI_MIME_XML),
                            packages + QStringLiteral("/com.vantoria.Lumisond.xml")));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {data.filePath(QStringLiteral("mime"))});
    ASSERT_TRUE(update.waitForFinished(60000));
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));

    const QByteArray measurement = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n";
    const struct {
        const char* name;
        QByteArray content;
        const char* type;
    } cases[] = {
        {"M0001.CSV", measurement, "application/x-lumisond-data"},
        {"measurement.csv", measurement, "application/x-lumisond-data"},
        {"measurement", measurement, "application/x-lumisond-data"},
        {"table.csv", "Time;Irradiance;\r\n0,0;1,25;\r\n", "text/csv"},
        {"notes.csv", "Lumisond notes\r\n", "text/csv"},
    };
    QMimeDatabase types;
    for (const auto& c : cases) {
        const QString path = data.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        EXPECT_EQ(types.mimeTypeForFile(path).name().toStdString(), c.type) << c.name;
    }
    // Programs for CSV files are offered for measurements too.
    EXPECT_TRUE(types.mimeTypeForName(QStringLiteral("application/x-lumisond-data"))
                    .inherits(QStringLiteral("text/csv")));
}

} // namespace
