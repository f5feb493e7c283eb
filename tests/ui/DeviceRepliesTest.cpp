// What the logger's replies do to the device pages and to the query sequence.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"
#include "ui/Chart.h"
#include "ui/ListCells.h"
#include "ui/ProgBar.h"
#include "ui/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {

// Reads the information list by 1-based row, as the row captions count them. Row gives column 1,
// the value, and Label gives column 0, the caption; for example, Row(8) reads table row 7.
class DeviceRepliesTest : public DeviceFixture {
  protected:
    QString Row(int row1Based) const {
        return CellText(&Control<QTableWidget>("informationList"), row1Based - 1, 1);
    }
    QString Label(int row1Based) const {
        return CellText(&Control<QTableWidget>("informationList"), row1Based - 1, 0);
    }
};

// Formats a date as the information list shows it, in the short format of the current default
// locale, so the expectation follows the test machine's locale.
QString shortDate(int y, int m, int d) {
    return QLocale().toString(QDate(y, m, d), QLocale::ShortFormat);
}

// Feeds a full read sequence as single reports, then checks where each reply lands: list rows,
// status panels, setup controls, settings, chart axes and the calibration dialog.
TEST_F(DeviceRepliesTest, ReadSequenceRepliesFillThePages) {
    StartProgram();
    const QString lines[] = {
        QStringLiteral("ACK:SERIAL 82 42 01 0041!"),
        QStringLiteral("ACK:CUSTOMER Labor Nord"),
        QStringLiteral("ACK:BuildDate 24.11.2011"),
        QStringLiteral("ACK:CALDATE 14.03.2012!"),
        QStringLiteral("ACK:Range 5000"),
        QStringLiteral("ACK:Unit  \u00b5W/cm2"),
        QStringLiteral("ACK:SENSOR  UV-B"),
        QStringLiteral("ACK:Sample Rate: 50"),
        QStringLiteral("ACK:Dose Unit: mJ/cm2"),
        QStringLiteral("ACK:FIRMWARE 1.05 HW 2"),
        QStringLiteral("ACK:Schwelle 12.5"),
        QStringLiteral("ACK:Sample Time: 7"),
        QStringLiteral("ACK:Seperator ;"),
        QStringLiteral("ACK:Decimal ,"),
        QStringLiteral("ACK:Build: Mar 14 2012"),
        QStringLiteral("BATTERY 930 mV"),
        QStringLiteral("ACK:Device Dose: 123.4"),
        QStringLiteral("ACK:CalFaktor 1.25"),
        QStringLiteral("ACK:Fixed false"),
        QStringLiteral("ACK:RTC SET"),
    };
    // Receive needs no transport, so StartProgram alone is enough here.
    for (const QString& line : lines)
        Receive(line);

    struct Check {
        const char* what;
        QString actual;
        QString expected;
    };
    // Each check carries a name for the failure message, so one broken expectation doesn't hide
    // the others.
    const Check checks[] = {
        {"row 1", Label(1) + '|' + Row(1), QStringLiteral("Sensor|UV-B")},
        {"row 2", Label(2) + '|' + Row(2), QStringLiteral("Range|5000 \u00b5W/cm2")},
        {"row 3", Label(3) + '|' + Row(3), QStringLiteral("Total dose|123.4 mJ/cm2")},
        {"row 5", Label(5) + '|' + Row(5), QStringLiteral("Customer|Labor Nord")},
        {"row 6", Label(6) + '|' + Row(6), "Production date|" + shortDate(2011, 11, 24)},
        {"row 7", Label(7) + '|' + Row(7), "Calibration date|" + shortDate(2012, 3, 14)},
        {"row 8", Label(8) + '|' + Row(8), QStringLiteral("Serial|82 42 01 0041")},
        {"row 11", Label(11) + '|' + Row(11), QStringLiteral("Build|Mar 14 2012")},
        {"row 12", Label(12) + '|' + Row(12), QStringLiteral("Firmware|1.05")},
        {"row 13", Label(13) + '|' + Row(13), QStringLiteral("Hardware: |HW 2")},
        {"row 16", Label(16) + '|' + Row(16), QStringLiteral("Battery|74.4%")},
        {"empty rows", Row(4) + Row(9) + Row(10) + Row(14) + Row(15), QString()},
        {"panel 4", Control<TStatusBar>("statusBar").panelText(4),
         QStringLiteral("# 82 42 01 0041")},
        {"panel 2", Control<TStatusBar>("statusBar").panelText(2),
         QStringLiteral("Lumisond connected [TS]")},
        {"serial prefix", Control<QLabel>("serialPrefix").text(), QStringLiteral("82 42 01 ")},
        {"serial digits", QString::number(Control<QSpinBox>("serialNumber").value()),
         QStringLiteral("41")},
        // The digits are text: the leading zeros stay.
        {"serial digits shown", Control<QSpinBox>("serialNumber").text(), QStringLiteral("0041")},
        {"client", Control<QLineEdit>("customer").text(), QStringLiteral("Labor Nord")},
        {"build date", Control<QDateEdit>("buildDate").date().toString(Qt::ISODate),
         QStringLiteral("2011-11-24")},
        {"cal date", Control<QDateEdit>("calibrationDate").date().toString(Qt::ISODate),
         QStringLiteral("2012-03-14")},
        {"range field", QString::number(Control<QDoubleSpinBox>("range").value()),
         QStringLiteral("5000")},
        {"threshold limit", QString::number(Control<QDoubleSpinBox>("threshold").maximum()),
         QStringLiteral("5000")},
        {"threshold", QString::number(Control<QDoubleSpinBox>("threshold").value()),
         QStringLiteral("12.5")},
        {"threshold unit", Control<QDoubleSpinBox>("threshold").suffix(),
         QStringLiteral(" \u00b5W/cm2")},
        {"unit field", Control<QLineEdit>("unit").text(), QStringLiteral("\u00b5W/cm2")},
        {"sensor", Control<QButtonGroup>("sensorButtons").checkedButton()->text(),
         QStringLiteral("UV-B")},
        {"sample rate", Control<QComboBox>("sampleRate").currentText(), QStringLiteral("50")},
        {"dose unit", Control<QLineEdit>("doseUnit").text(), QStringLiteral("mJ/cm2")},
        {"firmware", form->QuerySequence().FirmwareVersion(), QStringLiteral("1.05")},
        {"hardware", form->QuerySequence().HardwareVersion(), QStringLiteral("HW 2")},
        {"sample time", QString::number(Control<QSpinBox>("sampleTime").value()),
         QStringLiteral("7")},
        {"separators", QString(form->Settings().ColumnSeparator()) + form->Settings().Decimal(),
         QStringLiteral(";,")},
        {"build label", Control<QLabel>("buildLabel").text(), QStringLiteral("Build: Mar 14 2012")},
        {"cal factor",
         QString::number(form->QuerySequence().CalibrationFactor()) + '/' +
             QString::number(
                 DialogControl<QDoubleSpinBox>("setupDialog", "calibrationFactor").value()),
         QStringLiteral("1.25/1.25")},
        {"chart tops",
         QString::number(Control<TChart>("overviewChart").yAxis->range().upper) + '/' +
             QString::number(Control<TChart>("zoomChart").yAxis->range().upper),
         QStringLiteral("5000/5000")},
        {"decimal of the number format", QString(FormatSettings.DecimalSeparator),
         QStringLiteral(".")},
    };
    // Some expectations rest on derived values. "BATTERY 930 mV" shows 74.4%, that is 930 / 12.5,
    // as in the gauge cases. "FIRMWARE 1.05 HW 2" is split into rows 12 and 13, and the trailing
    // '!' of the SERIAL and CALDATE replies is dropped. The threshold limit and both chart tops
    // follow the range of 5000. The Decimal reply sets ',' in the settings, yet the number-format
    // decimal stays '.'.
    for (const Check& c : checks)
        EXPECT_EQ(c.actual, c.expected) << c.what;
    EXPECT_FALSE(Control<QSpinBox>("serialNumber").isEnabled());
    EXPECT_FALSE(Control<QAction>("updateAction").isVisible());
    EXPECT_FALSE(Control<TProgBar>("batteryGauge").isHidden());
}

// A serial whose last group isn't digits, here XXXX, unlocks the field for entry, yet it is still
// stored and shown in panel 4.
TEST_F(DeviceRepliesTest, LoggerWithoutSerialNumberUnlocksTheField) {
    StartProgram();
    Receive(QStringLiteral("ACK:SERIAL 82 42 01 0041!"));
    EXPECT_FALSE(Control<QSpinBox>("serialNumber").isEnabled());
    Receive(QStringLiteral("ACK:SERIAL 82 42 01 XXXX!"));
    EXPECT_TRUE(Control<QSpinBox>("serialNumber").isEnabled());
    EXPECT_EQ(form->QuerySequence().DeviceSerial(), QStringLiteral("82 42 01 XXXX"));
    EXPECT_EQ(Control<TStatusBar>("statusBar").panelText(4), QStringLiteral("# 82 42 01 XXXX"));
}

// Before its partner reply arrives, a row falls back to a default. The range row shows 2500 with
// the received unit, and the dose row uses µJ/cm2 until a Dose Unit reply.
TEST_F(DeviceRepliesTest, RowsBeforeTheirPartnerReplies) {
    StartProgram();
    Receive(QStringLiteral("ACK:Unit  \u00b5W/cm2"));
    EXPECT_EQ(Row(2), QStringLiteral("2500 \u00b5W/cm2"));
    Receive(QStringLiteral("ACK:Device Dose: 77"));
    EXPECT_EQ(Row(3), QStringLiteral("77 \u00b5J/cm2"));
}

// A sensor name that no button matches checks button 6 and copies the name into the user sensor
// field. A later known name, VISL, checks button 3 and leaves that field as it was.
TEST_F(DeviceRepliesTest, UnknownSensorSelectsUser) {
    StartProgram();
    Receive(QStringLiteral("ACK:SENSOR  Quartz 2"));
    EXPECT_EQ(Row(1), QStringLiteral("Quartz 2"));
    EXPECT_EQ(Control<QButtonGroup>("sensorButtons").checkedId(), 6);
    EXPECT_EQ(Control<QLineEdit>("userSensor").text(), QStringLiteral("Quartz 2"));
    Receive(QStringLiteral("ACK:SENSOR  VISL"));
    EXPECT_EQ(Control<QButtonGroup>("sensorButtons").checkedId(), 3);
    EXPECT_EQ(Control<QLineEdit>("userSensor").text(), QStringLiteral("Quartz 2"));
}

// HandleReply is called directly because a 300-character customer can't pass through one input
// report. The field keeps all 300 characters; the table row keeps only the first 255.
TEST_F(DeviceRepliesTest, LongCustomerIsCutOnlyInTheTable) {
    StartProgram();
    // Longer than a report can carry: as the parser would get it from a longer report.
    const QString customer(300, QLatin1Char('c'));
    form->QuerySequence().HandleReply(QStringLiteral("ACK:CUSTOMER ") + customer);
    EXPECT_EQ(Control<QLineEdit>("customer").text(), customer);
    EXPECT_EQ(Row(5), customer.left(255));
}

// Both "true" and "no" are tried. The first disables the sample-rate combo, its set button and the
// real-time button, and the second enables them again. Neither moves the sequence from step 30 or
// changes its reply count of 16.
TEST_F(DeviceRepliesTest, FixedSampleRateDisablesThreeControls) {
    StartProgram();
    SetCounters(30, 16);
    for (bool fixed : {true, false}) {
        Receive(fixed ? QStringLiteral("ACK:Fixed true") : QStringLiteral("ACK:Fixed no"));
        for (QWidget* w : {static_cast<QWidget*>(&Control<QComboBox>("sampleRate")),
                           static_cast<QWidget*>(&Control<QPushButton>("setSampleRateButton")),
                           static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
            EXPECT_EQ(w->isEnabled(), !fixed) << w->objectName().toStdString();
        EXPECT_EQ(form->QuerySequence().Step(), 30);
        EXPECT_EQ(form->QuerySequence().State().ReplyCount, 16);
    }
}

// Each case stops the step timer and puts the sequence at stepBefore with count 5, so the step,
// count and timer state afterwards come from the reply alone. For example, a CUSTOMER reply at
// step 2 moves to step 3 with count 6 and restarts the timer. A SERIAL reply at step 7 goes back
// to step 2 with count 1.
TEST_F(DeviceRepliesTest, RepliesMoveTheSequence) {
    StartProgram();
    struct Case {
        const char* line;
        int stepBefore;
        int stepAfter;
        int countAfter; // from 5
        bool timerRunning;
    };
    // Fixed true at 30, the TIME reply, DRIVE at 0 and an unknown reply leave step, count and
    // timer untouched. RTC SET at 30 sets step 0 and counts one reply, but leaves the timer
    // stopped.
    const Case cases[] = {
        {"ACK:CUSTOMER x", 2, 3, 6, true},
        {"ACK:SERIAL 82 42 01 0041!", 7, 2, 1, true},
        {"ACK:Dose Unit: x", 3, 20, 6, true},
        {"ACK:Schwelle 1.0", 21, 22, 5, true},
        {"BATTERY 900 mV", 26, 27, 5, true},
        {"ACK:Fixed true", 30, 30, 5, false},
        {"ACK:RTC SET", 30, 0, 6, false},
        {"ACK:Sample Time: 3", 30, 31, 6, true},
        {"TIME:2012-03-04 09:05:07", 30, 30, 5, false},
        {"ACK:DRIVE NODRIVE", 0, 0, 5, false},
        {"ACK:UNKNOWN thing", 4, 4, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Control<QTimer>("stepTimer").stop();
        SetCounters(c.stepBefore, 5);
        Receive(QString::fromLatin1(c.line));
        EXPECT_EQ(form->QuerySequence().Step(), c.stepAfter);
        EXPECT_EQ(form->QuerySequence().State().ReplyCount, c.countAfter);
        EXPECT_EQ(Control<QTimer>("stepTimer").isActive(), c.timerRunning);
    }
    // The timer is stopped again so no query runs after the cases.
    Control<QTimer>("stepTimer").stop();
}

// At step 999 a CalFaktor reply stores the factor without moving the sequence or its count. The
// last history line is then a SET CALDATE command carrying today's date in dd.MM.yyyy form.
TEST_F(DeviceRepliesTest, CalibrationFactorDuringItsTransferSendsTodayAsCalibrationDate) {
    StartProgram();
    SetCounters(999, 4);
    Receive(QStringLiteral("ACK:CalFaktor 1.07"));
    EXPECT_EQ(form->QuerySequence().Step(), 999);
    EXPECT_EQ(form->QuerySequence().State().ReplyCount, 4);
    EXPECT_DOUBLE_EQ(form->QuerySequence().CalibrationFactor(), 1.07);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(History().last(), QStringLiteral("send:SET CALDATE:") + today + '!');
}

// Each reply here has a value that can't be parsed or is empty. It is written to the history,
// followed by an "IGNORED: " line, leaves the sequence at step 5 with count 4, and changes no
// value. The range stays at its default of 2500 and the calibration factor at 0.
TEST_F(DeviceRepliesTest, UnusableRepliesAreLoggedAndIgnored) {
    StartProgram();
    const QString lines[] = {
        QStringLiteral("ACK:Range 2,5"),
        QStringLiteral("ACK:BuildDate 31.02.2012"),
        QStringLiteral("ACK:CALDATE soon!"),
        QStringLiteral("ACK:Sample Rate: fast"),
        QStringLiteral("ACK:Sample Time: 1e3"),
        QStringLiteral("ACK:Schwelle high"),
        QStringLiteral("ACK:CalFaktor x"),
        QStringLiteral("BATTERY full"),
        QStringLiteral("ACK:Unit "),
        QStringLiteral("ACK:SENSOR "),
        QStringLiteral("ACK:Seperator "),
        QStringLiteral("ACK:Decimal "),
        QStringLiteral("BATTERY "),
    };
    // The range row and the decimal are read before the loop, so the checks after it prove that
    // nothing changed them.
    const QString rangeRow = Row(2);
    const QChar decimal = form->Settings().Decimal();
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        SetCounters(5, 4);
        Receive(line);
        EXPECT_EQ(form->QuerySequence().Step(), 5);
        EXPECT_EQ(form->QuerySequence().State().ReplyCount, 4);
        const QStringList history = History();
        ASSERT_GE(history.size(), 2);
        EXPECT_EQ(history[history.size() - 2], line);
        EXPECT_TRUE(history.last().startsWith(QStringLiteral("IGNORED: ")));
    }
    EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("range").value(), 2500);
    EXPECT_EQ(Row(2), rangeRow);
    EXPECT_EQ(form->Settings().Decimal(), decimal);
    EXPECT_TRUE(Control<TProgBar>("batteryGauge").isHidden());
    EXPECT_DOUBLE_EQ(form->QuerySequence().CalibrationFactor(), 0);
    // Reception goes on.
    Receive(QStringLiteral("ACK:Range 3000"));
    EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("range").value(), 3000);
    EXPECT_EQ(form->QuerySequence().Step(), 6);
    Control<QTimer>("stepTimer").stop();
}

// The gauge value is the millivolts divided by 12.5, capped at 100: 400 mV gives 32, 600 mV gives
// 48, and 1250 and 2000 mV both give 100. The colour pair follows the level: red to yellow at 32,
// yellow to green at 48 and dark green to green at 100.
TEST_F(DeviceRepliesTest, BatteryGauge) {
    StartProgram();
    struct Case {
        const char* line;
        double value;
        QColor min, max;
        const char* row;
    };
    const Case cases[] = {
        {"BATTERY 1250 mV", 100, QColor(0x00, 0x80, 0x00), QColor(0x00, 0xFF, 0x00), "100.0%"},
        {"BATTERY 400 mV", 32, QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00), "32.0%"},
        {"BATTERY 2000 mV", 100, QColor(0x00, 0x80, 0x00), QColor(0x00, 0xFF, 0x00), "100.0%"},
        {"BATTERY 600 mV", 48, QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xFF, 0x00), "48.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Receive(QString::fromLatin1(c.line));
        EXPECT_FALSE(Control<TProgBar>("batteryGauge").isHidden());
        EXPECT_DOUBLE_EQ(Control<TProgBar>("batteryGauge").value(), c.value);
        EXPECT_EQ(Control<TProgBar>("batteryGauge").startColor(), c.min);
        EXPECT_EQ(Control<TProgBar>("batteryGauge").endColor(), c.max);
        EXPECT_EQ(Row(16), QString::fromLatin1(c.row));
    }
    Control<QTimer>("stepTimer").stop();
}

// Captions are rewritten with each reply. Receiving the same customer reply after switching to
// English turns the German caption into "Customer".
TEST_F(DeviceRepliesTest, LabelsAreWrittenInTheLanguageInUse) {
    StartProgram();
    Control<QAction>("germanAction").trigger();
    Receive(QStringLiteral("ACK:CUSTOMER Labor"));
    const QString german = Label(5);
    Control<QAction>("englishAction").trigger();
    Receive(QStringLiteral("ACK:CUSTOMER Labor"));
    EXPECT_EQ(Label(5), QStringLiteral("Customer"));
    EXPECT_NE(german, QStringLiteral("Customer"));
    Control<QTimer>("stepTimer").stop();
}

} // namespace
