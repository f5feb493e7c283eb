// lumisond --evaluate prints the lists exactly as the window shows them after File > Open,
// also where the zoom window's first place depends on the measurement's length.

#include "MeasurementFixture.h"

#include <QProcess>
#include <cmath>

namespace {

class EvaluateCommandTest : public MeasurementFixture {
  protected:
    // A measurement of `rows` samples at `rate` per second with a varying irradiance.
    QString measurement(const QString& name, int rows, int rate) const {
        QByteArray bytes = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n"
                           "Filename: 20240315\\101500.csv\r\nMeasurement range: 20\r\n"
                           "Spectral range: UV-A\r\nUnit: \xb5W/cm2\r\nDose Unit: \xb5J/cm2\r\n"
                           "Trigger threshold: 0,5\r\n";
        bytes += "Sample Rate: " + QByteArray::number(rate) + " Samples per Second\r\n";
        bytes += "Decimal: ,\r\nSeperator: ;\r\nTime;Irradiance;\r\n";
        for (int r = 0; r < rows; ++r) {
            const double value = 10 + 9 * std::sin(r * 0.01) + (r % 7) * 0.125;
            bytes += QByteArray::number(double(r) / rate).replace('.', ',') + ';' +
                     QByteArray::number(value, 'f', 3).replace('.', ',') + ";\r\n";
        }
        return write(name, bytes);
    }

    static QStringList lines(const QTableWidget* list) {
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 3; ++c)
                cells.append(CellText(list, r, c));
            out.append(cells.join(QString()).isEmpty() ? QString() : cells.join(QLatin1Char('\t')));
        }
        return out;
    }

    static QStringList evaluate(const QString& file) {
        QProcess p;
        p.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"), {QStringLiteral("--evaluate"), file});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QStringList out =
            QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        out.removeLast(); // after the last line feed
        return out;
    }
};

TEST_F(EvaluateCommandTest, PrintsWhatTheWindowShows) {
    // Shorter than the window lines' first places (200 s, 400 s), between them, beyond both.
    const struct {
        const char* name;
        int rows;
        int rate;
    } cases[] = {{"short.csv", 40, 2}, {"middle.csv", 600, 2}, {"long.csv", 9000, 10}};
    for (const auto& c : cases) {
        EndProgram(); // a fresh window: the lines stand where they start
        StartProgram();
        const QString file = measurement(QString::fromLatin1(c.name), c.rows, c.rate);
        ASSERT_TRUE(OpenAndWait(file)) << c.name;
        const QStringList shown =
            lines(&Control<QTableWidget>("infoView")) + lines(&Control<QTableWidget>("detailList"));
        EXPECT_EQ(evaluate(file), shown) << c.name;
    }
}

} // namespace
