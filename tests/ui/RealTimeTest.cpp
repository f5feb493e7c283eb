// Real-time mode: the logger streams its present value onto a page of its own.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"
#include "core/MeasurementResults.h"
#include "logic/MeasurementDocument.h"
#include "logic/RealTimeSession.h"
#include "logic/ResultLists.h"
#include "ui/RasterLab.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for real-time mode. Attach leaves the mode for the test to enter. EnterWithClock enters
// it on a logger that only speaks when the test calls At. RecordScript and ExpectRecordedFile
// drive and check one fixed recording. The member now is the shared clock, and folder receives the
// recordings.
class RealTimeTest : public DeviceFixture {
  protected:
    // Returns a plugged-in logger that streams by itself every 20 ms, with real-time mode not yet
    // entered; the caller clicks realTimeButton.
    TLoggerSimulator* Attach() {
        StartWithLink();
        TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.realIntervalMs = 20});
        PlugInAndWait(logger);
        // Stopping both timers and setting the query step to 0 holds the query sequence at its
        // start, and the button is enabled by hand instead of waiting for the form;
        // ValuesStreamUntilTheModeIsLeft later waits for the sequence to reach step 1 again once
        // the mode ends.
        Control<QTimer>("stepTimer").stop();
        Control<QTimer>("watchdogTimer").stop();
        form->QuerySequence().SetStep(0);
        Control<QPushButton>("realTimeButton").setEnabled(true);
        return logger;
    }

    // A logger that streams nothing by itself: the test hands the values over at times of
    // its own clock. Real-time mode is entered at T0.
    TLoggerSimulator* EnterWithClock() {
        StartWithLink();
        TLoggerSimulator* logger =
            MakeLogger(QStringLiteral("SIM-A"), {.realIntervalMs = 10'000'000});
        PlugInAndWait(logger);
        Control<QTimer>("stepTimer").stop();
        Control<QTimer>("watchdogTimer").stop();
        form->QuerySequence().SetStep(0);
        // Announces 2 samples a second; ExpectRecordedFile checks this rate in the saved header,
        // and its expected values assume 0.5 s per sample.
        Receive(QStringLiteral("ACK:Sample Rate: 2"));
        // The clock reads the member now through this, so each later change to now, by At or
        // directly, moves the session's time.
        form->RealTimeSession().SetClock([this] { return now; });
        form->RealTimeSession().SetRecordingFolder(folder.path());
        Control<QPushButton>("realTimeButton").setEnabled(true);
        // now still equals T0 here, so the mode starts at T0 and the running dose counts from
        // there.
        Control<QPushButton>("realTimeButton").click();
        return logger;
    }
    // Sets the clock before the line arrives so the session stamps the value at T0 + ms.
    void At(std::int64_t ms, const QString& line) {
        now = T0 + ms;
        Receive(line);
    }
    // The file of 4 samples at 2 a second the scripted recording below gives: recorded
    // from 1 s to 3 s; 10 (held from 0 s), 30 from 1.25 s, 20 from 2 s. By hand: [1, 1.5) is
    // 10 and 30 a quarter second each, so 20; then 30, 20, 20; the dose 90 / 2 = 45.
    void RecordScript() {
        At(0, QStringLiteral("Real: 10 µW/cm2"));
        // Recording starts at 1 s without a new value, so the 10 held since 0 s is what the first
        // sample begins with.
        now = T0 + 1000;
        Control<QPushButton>("recordButton").click();
        At(1250, QStringLiteral("Real: 30 µW/cm2"));
        // A value of dashes counts as skipped (liveSkipped shows 1), and the 30 stays held until 2
        // s.
        At(1500, QStringLiteral("Real: ---- µW/cm2"));
        At(2000, QStringLiteral("Real: 20 µW/cm2"));
        // The clock moves to 3 s without a new line; the caller ends the recording, by the record
        // button or by unplugging.
        now = T0 + 3000;
    }
    void ExpectRecordedFile(const QString& name) {
        // Opens the saved file through the normal open path and compares column 1 of each row as
        // text, so the number format is checked as well as the value.
        ASSERT_TRUE(OpenAndWait(name)) << name.toStdString();
        const TSampleTable& table = form->Document().Table();
        QStringList values;
        for (int r = 0; r < table.RowCount(); ++r)
            values.append(QString::fromLatin1(table.Cell(r, 1)));
        EXPECT_EQ(values, (QStringList{"20", "30", "20", "20"}));
        const QChar decimal = form->Settings().Decimal();
        // The separator comes from the settings, so the expected text is 45.00 or 45,00 depending
        // on the decimal the form uses.
        EXPECT_EQ(form->Results().InformationCell(irDose, 1),
                  QStringLiteral("45") + decimal + QStringLiteral("00"));
        EXPECT_EQ(form->Document().Header().SampleRate, 2);
    }

    // Fixed start of the injected clock in milliseconds; At offsets every scripted event from it.
    static constexpr std::int64_t T0 = 1'700'000'000'000;
    std::int64_t now = T0;
    // Temporary folder for recordings, deleted with the fixture.
    QTemporaryDir folder;
};

// The lit dots' columns of the display: first and last, or none.
std::pair<int, int> litColumns(TRasterLab& display) {
    // grab renders the widget as it currently paints, so the check sees the drawn dots rather than
    // the text property.
    const QImage image = display.grab().toImage();
    // Both stay -1 when no column is lit.
    int first = -1;
    int last = -1;
    // Columns are scanned left to right. A column counts as lit when any pixel's green channel is
    // above 200, and the break stops at the first such pixel because one is enough. first is set
    // once, and last moves to every lit column.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).green() > 200) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(RealTimeTest, TheWholeReplyReachesTheDisplayAtTheSmallestWindow) {
    StartProgram();
    // The minimum size gives the display its narrowest width, the hardest case for fitting the
    // longest reply.
    form->resize(form->minimumSize());
    Control<QTabWidget>("dataTabs").setCurrentWidget(&Control<QWidget>("realTimeTab"));
    // The longest value a 64-byte report carries after "Real: ".
    const QString longest = QStringLiteral("1234.5678901234567890 µW/cm2 range 2500 overrange!!!");
    for (const QString& value : {QStringLiteral("1234.56 mW/cm2"), longest}) {
        Receive(QStringLiteral("Real: ") + value);
        TRasterLab& display = Control<TRasterLab>("liveValue");
        // Lets the display repaint before it is grabbed.
        QTest::qWait(50);
        EXPECT_EQ(display.text(), value);
        // Whole: dark dots on both sides of the text, none of it cut at an edge.
        const auto [first, last] = litColumns(display);
        EXPECT_GT(first, 0) << value.toStdString();
        EXPECT_LT(last, display.width() - 1) << value.toStdString();
        // Together these require column 0 and the last column to be dark and the lit span to cover
        // more than half the width; for a 300-pixel display the span must exceed 150.
        EXPECT_GT(last - first, display.width() / 2) << value.toStdString();
    }
}

TEST_F(RealTimeTest, RecordingThenOpeningGivesTheValuesAndTheDose) {
    EnterWithClock();
    // With the clock at 3 s, the running dose is 12.5 + 22.5 + 20 = 55; the dashes at 1.5 s do not
    // interrupt the 30 held from 1.25 s to 2 s.
    RecordScript();
    // The running dose since the mode was entered: 10 × 1.25 + 30 × 0.75 + 20 × 1.
    ASSERT_TRUE(WaitUntil(
        [this] { return Control<QLabel>("liveDose").text() == QStringLiteral("55.00 µJ/cm²"); },
        2000))
        << Control<QLabel>("liveDose").text().toStdString();
    // The dashes line is the one skipped value, and 30 is the highest reading.
    EXPECT_EQ(Control<QLabel>("liveSkipped").text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QLabel>("livePeak").text(), QStringLiteral("30.00 µW/cm2"));

    const QString name = folder.filePath(QStringLiteral("kept.csv"));
    // Queues the name the fake save dialog returns when the recording ends.
    dialogs.fileNames.push_back(name);
    // A second click on the record button ends the recording and asks for a file name, suggesting
    // one that begins with "Real time ".
    Control<QPushButton>("recordButton").click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].fileName.startsWith(QStringLiteral("Real time ")));
    // Leaves the mode before the saved file is opened.
    Control<QPushButton>("stopButton").click();
    ExpectRecordedFile(name);
}

TEST_F(RealTimeTest, UnpluggingWhileRecordingKeepsWhatWasRecorded) {
    TLoggerSimulator* logger = EnterWithClock();
    RecordScript();
    // The logger is unplugged while recording with no file name queued, so the values have to be
    // saved without a dialog.
    transport->Unplug(logger);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->LoggerLink().Connected(); }, 1000));
    // The only csv file in the recording folder set by EnterWithClock is the one saved on
    // unplugging.
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.csv")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Real time ")));
    // The user is told where it went, and no dialog stood in the way.
    EXPECT_EQ(dialogs.CountAsked(QStringLiteral("The logger was unplugged. The recorded values "
                                                "were saved to \"%1\".")
                                     .arg(QDir::toNativeSeparators(folder.filePath(files[0])))),
              1);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    ExpectRecordedFile(folder.filePath(files[0]));
}

TEST_F(RealTimeTest, ValuesStreamUntilTheModeIsLeft) {
    TLoggerSimulator* logger = Attach();
    Control<QPushButton>("realTimeButton").click();
    // Entering the mode sends START REAL! as the latest command.
    EXPECT_EQ(logger->received.last(), QStringLiteral("START REAL!"));
    // In the mode, only the real-time page is offered and the information tabs are disabled.
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("realTimeTab"));
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("graphTab")));
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    EXPECT_FALSE(Control<QTabWidget>("infoTabs").isEnabled());
    // With the 20 ms interval, a streamed value should arrive well within the second allowed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Control<TRasterLab>("liveValue").text().endsWith("W/cm2"); }, 1000));
    // Shown as received: everything after the first blank.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d \u00b5W/cm2$"))
                    .match(Control<TRasterLab>("liveValue").text())
                    .hasMatch())
        << Control<TRasterLab>("liveValue").text().toStdString();

    Control<QPushButton>("stopButton").click();
    // Leaving sends STOP REAL! and then GET DEVICEDOSE! as the last two commands, and the tabs
    // return to the graph view with the real-time page hidden.
    const QStringList tail = logger->received.mid(logger->received.size() - 2);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("STOP REAL!"), QStringLiteral("GET DEVICEDOSE!")}));
    EXPECT_TRUE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));
    EXPECT_FALSE(TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"),
                                         &Control<QWidget>("realTimeTab")));
    EXPECT_TRUE(Control<QTabWidget>("infoTabs").isEnabled());
    // The total dose reply is not parked: the idle sequence starts again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() == 1; }, 1000));
}

TEST_F(RealTimeTest, LiveValueShowsTheHiddenPageWithoutSwitching) {
    StartProgram();
    // The value arrives without the mode being entered.
    Receive(QStringLiteral("Real: 17.5 \u00b5W/cm2"));
    EXPECT_TRUE(TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"),
                                        &Control<QWidget>("realTimeTab")));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));
    EXPECT_TRUE(Control<QTabWidget>("infoTabs").isEnabled());
    EXPECT_EQ(Control<TRasterLab>("liveValue").text(), QStringLiteral("17.5 \u00b5W/cm2"));
    // Showing the value leaves the decimal separator in the global format settings unchanged.
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar('.'));
}

TEST_F(RealTimeTest, ClosingTheProgramEndsTheModeBeforeReleasingTheLogger) {
    StartWithLink();
    TLoggerSimulator logger; // outlives the program
    logger.setObjectName(QStringLiteral("SIM-A"));
    PlugInAndWait(&logger);
    // Only the step timer is stopped here; the watchdog keeps running.
    Control<QTimer>("stepTimer").stop();
    Control<QPushButton>("realTimeButton").setEnabled(true);
    Control<QPushButton>("realTimeButton").click();
    // Ending the program must still send both commands to the logger, which the test reads after
    // the form is gone.
    EndProgram();
    // At least two commands are needed for mid to take the last two.
    ASSERT_GE(logger.received.size(), 2);
    EXPECT_EQ(logger.received.mid(logger.received.size() - 2),
              (QStringList{QStringLiteral("STOP REAL!"), QStringLiteral("GET DEVICEDOSE!")}));
}

} // namespace
