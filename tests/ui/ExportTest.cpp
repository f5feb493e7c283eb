// File > Export on a measurement read from a file: the CSV files read back (whole and the
// zoom window's rows), the chart pictures at the chosen size, the measurement's own file
// refused, and write errors that leave no file behind.

#include "MeasurementFixture.h"
#include "ui/Chart.h"
#include "ui/GraphPage.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QSpinBox>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// One sample a second from 15 March 2024, 10:15:00; sample k holds k / 2, written with
// "," as the decimal character.
QByteArray measurement(int rows) {
    QByteArray text = "Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n"
                      "Filename: 20240315\\101500.csv\r\nMeasurement range: 20\r\n"
                      "Spectral range: UV-A\r\nUnit: W/m2\r\nDose Unit: J/m2\r\n"
                      "Trigger threshold: 0,5\r\nSample Rate: 1 Samples per Second\r\n"
                      "Decimal: ,\r\nSeperator: ;\r\nSOM:\r\nEOM\r\n\r\nTime;Irradiance;\r\n";
    for (int k = 0; k < rows; ++k)
        text +=
            QByteArray::number(k) + ",0;" + QByteArray::number(k / 2.0).replace('.', ',') + ";\r\n";
    return text;
}

// The records of a CSV file: lines split at ",", none of the fields here being quoted.
std::vector<QStringList> readCsv(const QByteArray& bytes) {
    std::vector<QStringList> records;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            records.push_back(QString::fromUtf8(line).split(QLatin1Char(',')));
    return records;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A small file system mounted for one test (root only): read-only, or nearly full.
class TScratchMount {
  public:
    explicit TScratchMount(const char* options) {
        if (::geteuid() != 0) {
            why_ = "mounting a file system needs root";
            return;
        }
        where_ = dir_.path().toLocal8Bit();
        if (::mount("tmpfs", where_.constData(), "tmpfs", 0, options) != 0)
            why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~TScratchMount() {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    QString Path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QByteArray where_;
    bool mounted_ = false;
    std::string why_;
};

class ExportTest : public MeasurementFixture {
  protected:
    void SetUp() override {
        MeasurementFixture::SetUp();
        file = write(QStringLiteral("m.csv"), measurement(20));
        ASSERT_TRUE(OpenAndWait(file));
    }

    // Runs an export command with target chosen in the file dialog and waits until it ended.
    void exportTo(const char* action, const QString& target) {
        dialogs.fileNames.push_back(target);
        Control<QAction>(action).trigger();
        ASSERT_TRUE(WaitUntil([&] { return Control<QAction>(action).isEnabled(); }));
        ProcessEvents();
    }

    // The picture dialog answered with a size.
    void answerPictureSize(int width, int height) {
        dialogs.onExec = [=](QDialog* dialog) {
            Find<QSpinBox>(*dialog, "widthBox").setValue(width);
            Find<QSpinBox>(*dialog, "heightBox").setValue(height);
            return int(QDialog::Accepted);
        };
    }

    QString statusText() const { return form->statusBar()->currentMessage(); }

    QString file;
};

TEST_F(ExportTest, EnabledOnlyWhileAMeasurementIsShown) {
    QAction* exportMenu = Control<QMenu>("exportMenu").menuAction();
    EXPECT_TRUE(exportMenu->isEnabled());
    Control<QAction>("closeFileAction").trigger();
    EXPECT_FALSE(exportMenu->isEnabled());
    ASSERT_TRUE(OpenAndWait(file));
    EXPECT_TRUE(exportMenu->isEnabled());
}

// The whole measurement, and the rows the zoom window covers: from the sample at or just
// before its left edge to the last one inside it.
TEST_F(ExportTest, CsvOfTheMeasurementAndOfTheZoomWindow) {
    struct TCase {
        const char* action;
        std::optional<TTimeRange> window;
        const char* defaultName;
        int firstSecond, lastSecond;
    } const cases[] = {
        {"measurementCsvAction", std::nullopt, "m_export.csv", 0, 19},
        {"zoomCsvAction", TTimeRange{4.5, 9.2}, "m_zoom.csv", 4, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.action);
        if (c.window)
            form->GraphPage().ShowWindow(c.window->Lower, c.window->Upper);
        const QString out = path(QStringLiteral("out.csv"));
        QFile::remove(out);
        exportTo(c.action, out);
        EXPECT_EQ(dialogs.fileRequests.back().fileName, path(QLatin1String(c.defaultName)));
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.back().text.toStdString();

        const std::vector<QStringList> records = readCsv(read(out));
        const int rows = c.lastSecond - c.firstSecond + 1;
        ASSERT_EQ(records.size(), std::size_t(rows + 1));
        EXPECT_EQ(records.front(), QStringList({"time", "seconds", "irradiance (W/m2)"}));
        const QStringList& first = records[1];
        const QStringList& last = records.back();
        EXPECT_EQ(
            first[0],
            QStringLiteral("2024-03-15T10:15:%1").arg(c.firstSecond, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(first[1].toDouble(), c.firstSecond);
        EXPECT_EQ(first[2].toDouble(), c.firstSecond / 2.0);
        EXPECT_EQ(last[0],
                  QStringLiteral("2024-03-15T10:15:%1").arg(c.lastSecond, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(last[2].toDouble(), c.lastSecond / 2.0);
        EXPECT_TRUE(statusText().startsWith(QString::number(rows) + QStringLiteral(" rows")))
            << statusText().toStdString();
    }
}

TEST_F(ExportTest, ChartPicturesAtTheChosenSize) {
    struct TCase {
        const char* action;
        const char* name;
        int width, height;
    } const cases[] = {
        {"overviewImageAction", "overview.png", 640, 320},
        {"zoomImageAction", "zoom.svg", 500, 400},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QSize offered;
        dialogs.onExec = [&](QDialog* dialog) {
            offered = {Find<QSpinBox>(*dialog, "widthBox").value(),
                       Find<QSpinBox>(*dialog, "heightBox").value()};
            Find<QSpinBox>(*dialog, "widthBox").setValue(c.width);
            Find<QSpinBox>(*dialog, "heightBox").setValue(c.height);
            return int(QDialog::Accepted);
        };
        const QString out = path(QLatin1String(c.name));
        exportTo(c.action, out);
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.back().text.toStdString();
        const TChart* chart = QLatin1String(c.action) == QLatin1String("overviewImageAction")
                                  ? form->GraphPage().OverviewChart()
                                  : form->GraphPage().ZoomChart();
        EXPECT_EQ(offered, chart->size()) << "the dialog starts with the chart's size";

        if (out.endsWith(QLatin1String(".png"))) {
            const QImage image(out);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
            continue;
        }
        QXmlStreamReader xml(read(out));
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QLatin1String("svg"));
        // The size in millimetres at 96 pixels an inch, and the picture's pixels as view box.
        const auto millimetres = [&](const char* attribute) {
            QString value = xml.attributes().value(QLatin1String(attribute)).toString();
            EXPECT_TRUE(value.endsWith(QLatin1String("mm"))) << value.toStdString();
            return value.chopped(2).toDouble();
        };
        EXPECT_NEAR(millimetres("width"), c.width * 25.4 / 96, 0.1);
        EXPECT_NEAR(millimetres("height"), c.height * 25.4 / 96, 0.1);
        EXPECT_EQ(xml.attributes().value(QLatin1String("viewBox")),
                  QStringLiteral("0 0 %1 %2").arg(c.width).arg(c.height));
        int drawn = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline")))
                ++drawn;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_GT(drawn, 0);
        QSvgRenderer renderer(out);
        EXPECT_TRUE(renderer.isValid());
    }
}

// The measurement's file is never the target of an export, under any of its names; a chart
// is written as PNG or SVG only.
TEST_F(ExportTest, RefusedTargets) {
    const QString link = path(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    const QByteArray original = read(file);
    answerPictureSize(300, 200);
    struct TCase {
        const char* action;
        QString target;
        const char* message;
    } const cases[] = {
        {"measurementCsvAction", file, "measurement's own file"},
        {"measurementCsvAction", link, "measurement's own file"},
        {"zoomCsvAction", path(QStringLiteral("sub/../m.csv")), "measurement's own file"},
        {"overviewImageAction", file, "measurement's own file"},
        {"zoomImageAction", path(QStringLiteral("zoom.jpg")), "saved as a .png or .svg file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.target.toStdString());
        dialogs.asked.clear();
        exportTo(c.action, c.target);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(dialogs.asked[0].text.contains(QLatin1String(c.message)))
            << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(read(file), original);
        EXPECT_EQ(entries(dir.path()), QStringList({"link.csv", "m.csv"}));
    }
}

// An existing file is replaced only after the question, and Cancel leaves it as it was.
TEST_F(ExportTest, AnExistingFileIsReplacedOnlyOnOk) {
    const QString out = write(QStringLiteral("out.csv"), "kept");
    dialogs.answers = {QMessageBox::Cancel};
    exportTo("measurementCsvAction", out);
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File already exists. Overwrite?")), 1);
    EXPECT_EQ(read(out), "kept");
    dialogs.answers = {QMessageBox::Ok};
    exportTo("measurementCsvAction", out);
    EXPECT_EQ(readCsv(read(out)).size(), 21u);
}

// A folder that cannot be written and a disk that fills up: the message of the failed write
// is shown and no file, whole or partial, is left behind.
TEST_F(ExportTest, AWriteErrorLeavesNoFile) {
    struct TCase {
        const char* options;
        const char* action;
        const char* name;
        int rows;
    } const cases[] = {
        {"size=64k,ro", "measurementCsvAction", "out.csv", 20},
        {"size=64k,ro", "zoomImageAction", "zoom.png", 20},
        {"size=64k", "measurementCsvAction", "out.csv", 20000}, // some 600 kB of CSV
    };
    answerPictureSize(400, 300);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.name);
        const TScratchMount mount(c.options);
        if (!mount.Mounted())
            GTEST_SKIP() << mount.Why();
        if (c.rows != 20) {
            ASSERT_TRUE(OpenAndWait(write(QStringLiteral("big.csv"), measurement(c.rows))));
        }
        dialogs.asked.clear();
        exportTo(c.action, QDir(mount.Path()).filePath(QLatin1String(c.name)));
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_TRUE(dialogs.asked[0].text.startsWith(QLatin1String("Cannot write the file")))
            << dialogs.asked[0].text.toStdString();
        EXPECT_EQ(entries(mount.Path()), QStringList());
    }
}

} // namespace
