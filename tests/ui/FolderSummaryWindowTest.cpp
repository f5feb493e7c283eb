// File > "Summarise a folder…": the table in start order with figures worked out by hand,
// the file left out, the trend chart's points, a point clicked or a row double-clicked
// opening that measurement (after the save question), the CSV saved as the command line
// writes it, a language switch relabelling the open window, and Cancel stopping a run.

#include "ui/FolderSummaryWindow.h"
#include "MeasurementFixture.h"
#include "ui/TrendChart.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// A measurement file as the logger writes it, "," as decimal character, in mW/cm2.
QByteArray measurement(const char* start, int rate, const std::vector<const char*>& values) {
    QByteArray text = QByteArray("Lumisond Data File\r\n\r\nLumisond SN 12 34 56 7890\r\n"
                                 "Filename: ") +
                      start +
                      ".csv\r\nMeasurement range: 20\r\nSpectral range: UV-A\r\n"
                      "Unit: mW/cm2\r\nDose Unit: mJ/cm2\r\nTrigger threshold: 1\r\n"
                      "Sample Rate: " +
                      QByteArray::number(rate) +
                      " Samples per Second\r\nDecimal: ,\r\nSeperator: ;\r\nTime;Irradiance;\r\n";
    int i = 0;
    for (const char* v : values)
        text += QByteArray::number(i++) + ';' + v + ";\r\n";
    return text;
}

// Named against the order of their starts:
//   c_first.csv  1 March, 2 a second: 0 2 3 0 1 4   dose 10/2 = 5, max 4
//   b_middle.csv 8 March, 1 a second: 1 2           dose 3, max 2
//   a_last.csv   15 March, 4 a second: 0,25 0,75 1,5 0,5   dose 3/4 = 0,75, max 1,5
const struct {
    const char* name;
    QDateTime start;
    QByteArray text;
    const char* dose;
    const char* max;
    double doseValue, maxValue;
} files[] = {
    {"c_first.csv", QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC),
     measurement("20240301\\080000", 2, {"0", "2", "3", "0", "1", "4"}), "5,00", "4,00", 5, 4},
    {"b_middle.csv", QDateTime(QDate(2024, 3, 8), QTime(12, 0, 5), Qt::UTC),
     measurement("20240308\\120005", 1, {"1", "2"}), "3,00", "2,00", 3, 2},
    {"a_last.csv", QDateTime(QDate(2024, 3, 15), QTime(10, 15, 30), Qt::UTC),
     measurement("20240315\\101530", 4, {"0,25", "0,75", "1,5", "0,5"}), "0,75", "1,50", 0.75, 1.5},
};

class FolderSummaryWindowTest : public MeasurementFixture {
  protected:
    void SetUp() override {
        MeasurementFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("lamp"))));
        for (const auto& f : files)
            write(QStringLiteral("lamp/") + QLatin1String(f.name), f.text);
        write(QStringLiteral("lamp/notes.txt"), "Lamp changed on Monday.\n");
        form->Settings().SetDecimal(QLatin1Char(','));
    }

    // File > Summarise a folder…, the folder chosen in its dialog; waits for the run.
    TFolderSummaryWindow& summarise(const QString& folder) {
        dialogs.folderNames = {folder};
        Control<QAction>("summariseAction").trigger();
        auto& window = Find<TFolderSummaryWindow>(*form, "folderSummaryWindow");
        EXPECT_TRUE(WaitUntil([&] { return !window.Running(); }));
        ProcessEvents();
        return window;
    }
    static QStringList column(const QTableWidget& table, int c) {
        QStringList texts;
        for (int r = 0; r < table.rowCount(); ++r)
            texts.append(table.item(r, c)->text());
        return texts;
    }
    // Waits for the read a choice started; the file the window's document then holds.
    QString opened() {
        ProcessEvents();
        WaitForRead();
        return form->Document().FileName();
    }
};

TEST_F(FolderSummaryWindowTest, TableChartAndChoosingAMeasurement) {
    ASSERT_TRUE(OpenAndWait(path(QStringLiteral("lamp/c_first.csv"))));
    typeMemo(QStringLiteral("edited"));
    ASSERT_TRUE(form->Document().Modified());

    TFolderSummaryWindow& window = summarise(path(QStringLiteral("lamp")));
    ASSERT_TRUE(window.isVisible());
    const auto& table = Find<QTableWidget>(window, "summaryTable");
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(column(table, 0), (QStringList{"c_first.csv", "b_middle.csv", "a_last.csv"}));
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table.item(r, 7)->text(), QString::fromLatin1(files[r].dose)) << r;
        EXPECT_EQ(table.item(r, 9)->text(), QString::fromLatin1(files[r].max)) << r;
    }
    EXPECT_EQ(Find<QPlainTextEdit>(window, "leftOutList").toPlainText(),
              QStringLiteral("notes.txt: not a measurement file"));
    EXPECT_FALSE(Find<QLabel>(window, "unitNote").isVisible());

    auto& chart = Find<TTrendChart>(window, "trendChart");
    for (QCPGraph* graph : {chart.DoseGraph(), chart.PeakGraph()})
        ASSERT_EQ(graph->data()->size(), 3);
    for (int i = 0; i < 3; ++i) {
        const double key = static_cast<double>(files[i].start.toSecsSinceEpoch());
        EXPECT_EQ(chart.DoseGraph()->data()->at(i)->key, key) << i;
        EXPECT_EQ(chart.PeakGraph()->data()->at(i)->key, key) << i;
        EXPECT_DOUBLE_EQ(chart.DoseGraph()->data()->at(i)->value, files[i].doseValue) << i;
        EXPECT_DOUBLE_EQ(chart.PeakGraph()->data()->at(i)->value, files[i].maxValue) << i;
    }
    EXPECT_EQ(chart.DoseGraph()->name(), QStringLiteral("Dose (mJ/cm²)"));
    EXPECT_EQ(chart.PeakGraph()->name(), QStringLiteral("Peak (mW/cm²)"));

    // A click on the middle measurement's peak point: the save question first (answered
    // No), then the measurement opens; its row is chosen and its points highlighted.
    chart.replot();
    const auto middle = chart.PeakGraph()->data()->at(1);
    const QPoint pixel(qRound(chart.xAxis->coordToPixel(middle->key)),
                       qRound(chart.yAxis2->coordToPixel(middle->value)));
    QTest::mouseClick(&chart, Qt::LeftButton, {}, pixel);
    EXPECT_EQ(opened(), path(QStringLiteral("lamp/b_middle.csv")));
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File not saved. Save now?")), 1);
    ASSERT_EQ(table.selectedItems().size(), table.columnCount());
    EXPECT_EQ(table.selectedItems().front()->row(), 1);
    for (QCPGraph* graph : {chart.DoseGraph(), chart.PeakGraph()})
        EXPECT_EQ(graph->selection(), QCPDataSelection(QCPDataRange(1, 2)));

    // A double-click on a row opens its measurement and highlights its points.
    const QRect last = table.visualItemRect(table.item(2, 0));
    // A double click is a click and a second click (QTest sends only the second).
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(opened(), path(QStringLiteral("lamp/a_last.csv")));
    EXPECT_EQ(chart.DoseGraph()->selection(), QCPDataSelection(QCPDataRange(2, 3)));
}

TEST_F(FolderSummaryWindowTest, SavedCsvIsWhatTheCommandLineWrites) {
    TFolderSummaryWindow& window = summarise(path(QStringLiteral("lamp")));
    const QString saved = path(QStringLiteral("summary.csv"));
    dialogs.fileNames = {saved};
    Find<QPushButton>(window, "saveCsvButton").click();

    QProcess program;
    program.start(QStringLiteral(LUMI_BUILD_DIR "/lumisond"),
                  {QStringLiteral("--summary"), path(QStringLiteral("lamp"))});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray written = program.readAllStandardOutput();
    EXPECT_TRUE(written.startsWith("file,serial,sensor,start,")) << written.toStdString();
    EXPECT_EQ(read(saved), written);
    // Saving again asks before the file is replaced; Cancel keeps it.
    dialogs.fileNames = {saved};
    dialogs.answers = {QMessageBox::Cancel};
    write(QStringLiteral("summary.csv"), "kept");
    Find<QPushButton>(window, "saveCsvButton").click();
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("File already exists. Overwrite?")), 1);
    EXPECT_EQ(read(saved), QByteArray("kept"));

    // A summary saved into the summarised folder is not one of its files in the next run.
    dialogs.fileNames = {path(QStringLiteral("lamp/summary.csv"))};
    Find<QPushButton>(window, "saveCsvButton").click();
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("lamp/summary.csv"))));
    Find<QPushButton>(window, "runButton").click();
    EXPECT_TRUE(WaitUntil([&] { return !window.Running(); }));
    ProcessEvents();
    EXPECT_EQ(Find<QTableWidget>(window, "summaryTable").rowCount(), 3);
    EXPECT_EQ(Find<QPlainTextEdit>(window, "leftOutList").toPlainText(),
              QStringLiteral("notes.txt: not a measurement file"));
}

TEST_F(FolderSummaryWindowTest, LanguageSwitchRelabelsAnOpenWindow) {
    TFolderSummaryWindow& window = summarise(path(QStringLiteral("lamp")));
    Control<QAction>("germanAction").trigger();
    const auto& table = Find<QTableWidget>(window, "summaryTable");
    EXPECT_EQ(table.horizontalHeaderItem(3)->text(), QStringLiteral("Beginn"));
    EXPECT_EQ(Find<TTrendChart>(window, "trendChart").DoseGraph()->name(),
              QStringLiteral("Dosis (mJ/cm²)"));
    EXPECT_EQ(Find<QPlainTextEdit>(window, "leftOutList").toPlainText(),
              QStringLiteral("notes.txt: keine Messdatei"));
    EXPECT_EQ(Find<QPushButton>(window, "runButton").text(), QStringLiteral("Starten"));
    Control<QAction>("englishAction").trigger();
    EXPECT_EQ(table.horizontalHeaderItem(3)->text(), QStringLiteral("Start"));
}

TEST_F(FolderSummaryWindowTest, CancelStopsARun) {
    // Enough rows that the run is still going when Cancel is pressed.
    std::vector<QByteArray> rows(100000, "1,5");
    std::vector<const char*> values;
    for (const QByteArray& v : rows)
        values.push_back(v.constData());
    const QByteArray big = measurement("20240401\\080000", 10, values);
    const int count = 40;
    for (int i = 0; i < count; ++i)
        write(QStringLiteral("lamp/big%1.csv").arg(i, 2, 10, QLatin1Char('0')), big);

    // The window opened without choosing a folder (the dialog cancelled), the folder typed.
    Control<QAction>("summariseAction").trigger();
    auto& window = Find<TFolderSummaryWindow>(*form, "folderSummaryWindow");
    EXPECT_FALSE(window.Running());
    window.SetFolder(path(QStringLiteral("lamp")));
    QSignalSpy ended(&window, &TFolderSummaryWindow::runEnded);
    Find<QPushButton>(window, "runButton").click();
    EXPECT_TRUE(window.Running());
    EXPECT_FALSE(Find<QPushButton>(window, "runButton").isEnabled());
    EXPECT_TRUE(Find<QProgressBar>(window, "progressBar").isVisible());
    Find<QPushButton>(window, "cancelButton").click();
    ASSERT_TRUE(ended.wait(60000));

    EXPECT_TRUE(window.Result().Cancelled);
    EXPECT_LT(window.Result().Summaries.size(), static_cast<std::size_t>(count));
    EXPECT_TRUE(Find<QLabel>(window, "resultNote").text().startsWith(QStringLiteral("Cancelled")));
    EXPECT_FALSE(Find<QPushButton>(window, "saveCsvButton").isEnabled());
    EXPECT_TRUE(Find<QPushButton>(window, "runButton").isEnabled());
    EXPECT_FALSE(Find<QProgressBar>(window, "progressBar").isVisible());
}

} // namespace
