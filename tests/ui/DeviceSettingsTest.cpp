// The commands that change the logger, as the history shows them going out.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// A DeviceFixture with two helpers: StopSequence puts the query sequence back at rest, and
// LastSent reads the newest command out of the history.
class DeviceSettingsTest : public DeviceFixture {
  protected:
    // As when the read sequence after attachment is over.
    void StopSequence() {
        // Both timers are stopped before the step is reset, so no timed step runs after the reset
        // below.
        Control<QTimer>("stepTimer").stop();
        Control<QTimer>("watchdogTimer").stop();
        // Step 0 is the resting step: FactoryTransferRunsThroughTheSteps waits for Step() to come
        // back to 0 as the end of its run.
        form->QuerySequence().SetStep(0);
    }
    // Walks the history from its newest entry backwards and returns the text after the "send:"
    // prefix of the first send it meets. Entries of other kinds are passed over. An empty string
    // comes back when nothing was sent, which SampleRateOutsideTheListIsNotSent relies on.
    QString LastSent() const {
        const QStringList h = History();
        for (qsizetype i = h.size() - 1; i >= 0; --i)
            if (h[i].startsWith(QStringLiteral("send:")))
                return h[i].mid(5);
        return {};
    }
};

// Each setup-box button must send its command, with the value corrected where needed, and leave
// the query sequence at step 30.
TEST_F(DeviceSettingsTest, SetupBoxCommandsAreParkedAndCorrected) {
    StartProgram();
    // The range reply sets 2500 as the upper bound that the threshold cases below are held to.
    Receive(QStringLiteral("ACK:Range 2500"));
    // With the step timer stopped, no timed query is sent between an action and its check, so
    // LastSent sees the command that the action produced.
    Control<QTimer>("stepTimer").stop();
    // One row per button: a name for the trace, the action that fills the control and clicks, and
    // the exact command expected.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* sent;
    };
    // The threshold corrections: -12.5 goes out as 12.5 without its sign, 0 goes out as 25.0, and
    // 3000 is cut to the range 2500 and written with one decimal.
    const Case cases[] = {
        {"sample time",
         [&] {
             Control<QSpinBox>("sampleTime").setValue(42);
             Control<QPushButton>("setSampleTimeButton").click();
         },
         "SET SAMPLETIME:42!"},
        {"negative threshold",
         [&] {
             Control<QDoubleSpinBox>("threshold").setValue(-12.5);
             Control<QPushButton>("setThresholdButton").click();
         },
         "SET THRES:12.5!"},
        {"zero threshold",
         [&] {
             Control<QDoubleSpinBox>("threshold").setValue(0);
             Control<QPushButton>("setThresholdButton").click();
         },
         "SET THRES:25.0!"},
        {"threshold above the range",
         [&] {
             Control<QDoubleSpinBox>("threshold").setValue(3000);
             Control<QPushButton>("setThresholdButton").click();
         },
         "SET THRES:2500.0!"},
        {"sample rate",
         [&] {
             Control<QComboBox>("sampleRate").setCurrentText("50");
             Control<QPushButton>("setSampleRateButton").click();
         },
         "SET SAMPLERATE:50!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step is put back to 0 before each action, so the check of step 30 shows what this
        // command did and not what the previous one left.
        form->QuerySequence().SetStep(0);
        c.act();
        EXPECT_EQ(LastSent(), QString::fromLatin1(c.sent));
        // Every command leaves the sequence at step 30, whatever step it started from.
        EXPECT_EQ(form->QuerySequence().Step(), 30);
    }
    // The last threshold case also wrote its corrected value back into the spin box, which now
    // holds the range 2500 rather than 3000.
    EXPECT_DOUBLE_EQ(Control<QDoubleSpinBox>("threshold").value(), 2500);
}

TEST_F(DeviceSettingsTest, SampleRateOutsideTheListIsNotSent) {
    StartProgram();
    Control<QComboBox>("sampleRate").setCurrentText(QStringLiteral("30"));
    Control<QPushButton>("setSampleRateButton").click();
    // After the click the box reads 25 instead of 30, and the check after it shows that no command
    // went out.
    EXPECT_EQ(Control<QComboBox>("sampleRate").currentText(), QStringLiteral("25"));
    EXPECT_TRUE(LastSent().isEmpty());
    Control<QComboBox>("sampleRate").setCurrentText(QStringLiteral("fast"));
    // A text that is no number makes SendSampleRate throw std::runtime_error before anything is
    // sent. ErrorHandlingTest shows the message this raises when the button is used.
    EXPECT_THROW(form->LoggerCommands().SendSampleRate(QStringLiteral("fast")), std::runtime_error);
    EXPECT_TRUE(LastSent().isEmpty());
}

TEST_F(DeviceSettingsTest, ServiceButtons) {
    StartProgram();
    // Each service button with the command it must send. The clock correction goes out with the
    // spin box's starting value of 16.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {&Control<QPushButton>("askTimeButton"), "TIME!"},
        {&Control<QPushButton>("sdCheckButton"), "GET SD-CARD!"},
        {&Control<QPushButton>("clockCalibrationButton"), "GET RTC CAL!"},
        {&Control<QPushButton>("totalDoseButton"), "GET DEVICEDOSE!"},
        {&Control<QPushButton>("askFirmwareButton"), "GET FIRM!"},
        {&Control<QPushButton>("sendClockCorrectionButton"), "CAL RTC:16!"},
    };
    // One click per button, each checked right after it, so a failure names its command in the
    // message.
    for (auto [button, sent] : buttons) {
        button->click();
        EXPECT_EQ(LastSent(), QString::fromLatin1(sent)) << sent;
    }
    // 0x1F is 31, so the command reads "CAL RTC:31!".
    Control<QSpinBox>("clockCorrection").setValue(0x1F);
    Control<QPushButton>("sendClockCorrectionButton").click();
    EXPECT_EQ(LastSent(), QStringLiteral("CAL RTC:31!"));
    Control<QPushButton>("setClockButton").click();
    // The rest of SET RTC carries the current time, so only the prefix is compared.
    EXPECT_TRUE(LastSent().startsWith(QStringLiteral("SET RTC:")));
}

TEST_F(DeviceSettingsTest, FactoryTransferRunsThroughTheSteps) {
    StartWithLink();
    // A simulated logger is attached and the read sequence after attaching is stopped, so the
    // transfer starts from step 0.
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(logger);
    StopSequence();
    // The hardware version appears as the third group of the serial command. Serial 7 with version
    // "01" goes out as "82 42 01 0007", with the number padded to four digits.
    form->QuerySequence().SetHardwareVersion(QStringLiteral("01"));
    Control<QSpinBox>("serialNumber").setValue(7);
    Control<QLineEdit>("customer").setText(QStringLiteral("Neuer Kunde"));
    // With button 6 checked, the text typed into userSensor is what the transfer sends as the
    // sensor, at place 6 of the sent lines.
    Control<QButtonGroup>("sensorButtons").button(6)->setChecked(true);
    Control<QLineEdit>("userSensor").setText(QStringLiteral("Quartz"));
    // The lines the simulator got before the click are counted, so only the transfer's own lines
    // are compared below.
    const qsizetype before = logger->received.size();
    Control<QPushButton>("transferAllButton").click();
    // The flag is set as soon as the transfer starts, and it is cleared again once the transfer is
    // over.
    EXPECT_TRUE(form->QuerySequence().FactoryTransfer());
    // The transfer ends when the sequence is back at step 0. Four seconds are allowed for all its
    // steps.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() == 0; }, 4000));
    const QStringList sent = logger->received.mid(before);
    ASSERT_GE(sent.size(), 9);
    // Entries 2 to 5 of the transfer are not checked. SET DOSE carries a value, so only its prefix
    // is compared.
    EXPECT_EQ(sent[0], QStringLiteral("SET SERIAL:82 42 01 0007!"));
    EXPECT_EQ(sent[1], QStringLiteral("SET CUSTOMER:Neuer Kunde!"));
    EXPECT_EQ(sent[6], QStringLiteral("SET SENSOR:Quartz!"));
    EXPECT_EQ(sent[7], QStringLiteral("GET SAMPLE RATE!"));
    EXPECT_TRUE(sent[8].startsWith(QStringLiteral("SET DOSE:")));
    EXPECT_EQ(sent[9], QStringLiteral("GET FIRM!"));
    // The simulator's own state shows that the logger took the new customer and sensor.
    EXPECT_EQ(logger->state.customer, QStringLiteral("Neuer Kunde"));
    EXPECT_EQ(logger->state.sensor, QStringLiteral("Quartz"));
    EXPECT_FALSE(form->QuerySequence().FactoryTransfer());
    // The typed sensor text stays in its field after the transfer.
    EXPECT_EQ(Control<QLineEdit>("userSensor").text(), QStringLiteral("Quartz"));
}

TEST_F(DeviceSettingsTest, FreeUnlocksTheFactoryFields) {
    StartProgram();
    // A serial reply comes first, so the factory fields hold a received serial before Free is
    // clicked.
    Receive(QStringLiteral("ACK:SERIAL 82 42 01 0041!"));
    // Both fields are disabled by hand, so the test sees Free enable them rather than finding them
    // already enabled.
    Control<QLineEdit>("customer").setEnabled(false);
    Control<QDateEdit>("buildDate").setEnabled(false);
    Control<QPushButton>("freeButton").click();
    EXPECT_TRUE(Control<QSpinBox>("serialNumber").isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("customer").isEnabled());
    EXPECT_TRUE(Control<QDateEdit>("buildDate").isEnabled());
    Control<QTimer>("stepTimer").stop();
}

TEST_F(DeviceSettingsTest, SetupDialogCommands) {
    StartProgram();
    auto& password = DialogControl<QLineEdit>("setupDialog", "password");
    auto& factor = DialogControl<QDoubleSpinBox>("setupDialog", "calibrationFactor");
    auto& totalDose = DialogControl<QDoubleSpinBox>("setupDialog", "totalDose");
    // A password is entered before the protected buttons, and the boot loader below gets a
    // different one.
    password.setText(QStringLiteral("4805"));
    factor.setValue(1.07);
    DialogControl<QPushButton>("setupDialog", "sendCalibrationButton").click();
    // cleanText gives the value as the spin box writes it, so the expected command uses the same
    // decimal character as the one sent.
    EXPECT_EQ(LastSent(), QStringLiteral("SET CalFaktor:") + factor.cleanText() + '!');
    // After the calibration factor is sent, the sequence waits at step 999 for the logger's
    // acknowledgement.
    EXPECT_EQ(form->QuerySequence().Step(), 999);
    // The acknowledgement of the factor makes the program send today's date as the calibration
    // date, in dd.MM.yyyy form.
    Receive(QStringLiteral("ACK:CalFaktor 1.07"));
    EXPECT_EQ(LastSent(), QStringLiteral("SET CALDATE:") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + '!');
    // A total dose of 0 is sent like any other value.
    totalDose.setValue(0);
    DialogControl<QPushButton>("setupDialog", "sendTotalDoseButton").click();
    EXPECT_EQ(LastSent(), QStringLiteral("SET DEVICEDOSE:") + totalDose.cleanText() + '!');
    password.setText(QStringLiteral("5961"));
    DialogControl<QPushButton>("setupDialog", "bootLoaderButton").click();
    EXPECT_EQ(LastSent(), QStringLiteral("UPDATE!"));
}

TEST_F(DeviceSettingsTest, ClockCalibrationRun) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(logger);
    StopSequence();
    // Starting the run sets a one-hour timer (3,600,000 ms) and writes the start time as the log's
    // first line.
    Control<QPushButton>("startClockCalibrationButton").click();
    EXPECT_EQ(Control<QTimer>("clockCalibrationTimer").interval(), 3600000);
    EXPECT_TRUE(Control<QTimer>("clockCalibrationTimer").isActive());
    EXPECT_TRUE(Control<QPlainTextEdit>("clockCalibrationLog")
                    .toPlainText()
                    .startsWith(QStringLiteral("Start time:")));
    // The logger's clock runs one hour fast; the run's end comes early.
    logger->state.clockOffsetSeconds += 3600;
    // The hour is cut to 1.1 s, so the run ends within the three-second wait below. The
    // simulator's clock was pushed an hour ahead just before.
    Control<QTimer>("clockCalibrationTimer").setInterval(1100);
    Control<QTimer>("clockCalibrationTimer").start();
    // The run is over once the calibration timer is no longer active.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Control<QTimer>("clockCalibrationTimer").isActive(); }, 3000));
    const QStringList memo =
        Control<QPlainTextEdit>("clockCalibrationLog").toPlainText().split('\n');
    // On failure the whole log is printed, so its lines can be seen.
    ASSERT_GE(memo.size(), 7)
        << Control<QPlainTextEdit>("clockCalibrationLog").toPlainText().toStdString();
    // The end time and the logger's time follow the start line, and the error line and the verdict
    // come one line further down.
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("  End Time:")));
    EXPECT_TRUE(memo[2].startsWith(QStringLiteral("      Time:")));
    EXPECT_TRUE(memo[4].startsWith(QStringLiteral("Fehler: ")));
    // "Gerät ist schneller" is German for "device is faster", which matches the hour the
    // simulator's clock was set ahead.
    EXPECT_EQ(memo[5], QStringLiteral("Gerät ist schneller"));
    // A later "TIME:" reply changes nothing.
    const QString text = Control<QPlainTextEdit>("clockCalibrationLog").toPlainText();
    Control<QPushButton>("askTimeButton").click();
    // The 50 ms give the simulator's reply time to come back before the log is compared.
    QTest::qWait(50);
    EXPECT_EQ(Control<QPlainTextEdit>("clockCalibrationLog").toPlainText(), text);
}

} // namespace
