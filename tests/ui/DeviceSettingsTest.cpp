// The commands that change the logger, as the history shows them going out.

#include "DeviceFixture.h"

#include "core/global.h"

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

class DeviceSettingsTest : public DeviceFixture {
  protected:
    // As when the read sequence after attachment is over.
    void StopSequence() {
        form->Timer1->stop();
        form->Timer3->stop();
        PollStep = 0;
    }
    QString LastSent() const {
        const QStringList h = History();
        for (qsizetype i = h.size() - 1; i >= 0; --i)
            if (h[i].startsWith(QStringLiteral("send:")))
                return h[i].mid(5);
        return {};
    }
};

TEST_F(DeviceSettingsTest, SetupBoxCommandsAreParkedAndCorrected) {
    StartProgram();
    Receive(QStringLiteral("ACK:Range 2500"));
    form->Timer1->stop();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* sent;
    };
    const Case cases[] = {
        {"sample time",
         [&] {
             form->MinutenIO->setValue(42);
             form->SetSampleTimeButton->click();
         },
         "SET SAMPLETIME:42!"},
        {"negative threshold",
         [&] {
             form->Schwelle->setValue(-12.5);
             form->TransferSchwelle->click();
         },
         "SET THRES:12.5!"},
        {"zero threshold",
         [&] {
             form->Schwelle->setValue(0);
             form->TransferSchwelle->click();
         },
         "SET THRES:25.0!"},
        {"threshold above the range",
         [&] {
             form->Schwelle->setValue(3000);
             form->TransferSchwelle->click();
         },
         "SET THRES:2500.0!"},
        {"sample rate",
         [&] {
             form->SampleRate->setCurrentText("50");
             form->SetRateButton->click();
         },
         "SET SAMPLERATE:50!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollStep = 0;
        c.act();
        EXPECT_EQ(LastSent(), QString::fromLatin1(c.sent));
        EXPECT_EQ(PollStep, 30);
    }
    EXPECT_DOUBLE_EQ(form->Schwelle->value(), 2500);
}

TEST_F(DeviceSettingsTest, SampleRateOutsideTheListIsNotSent) {
    StartProgram();
    form->SampleRate->setCurrentText(QStringLiteral("30"));
    form->SetRateButtonClick();
    EXPECT_EQ(form->SampleRate->currentText(), QStringLiteral("25"));
    EXPECT_TRUE(LastSent().isEmpty());
    form->SampleRate->setCurrentText(QStringLiteral("fast"));
    EXPECT_THROW(form->SetRateButtonClick(), std::runtime_error);
    EXPECT_TRUE(LastSent().isEmpty());
}

TEST_F(DeviceSettingsTest, ServiceButtons) {
    StartProgram();
    const std::pair<QPushButton*, const char*> buttons[] = {
        {form->TimeButton, "TIME!"},     {form->SD_CheckButton, "GET SD-CARD!"},
        {form->Button3, "GET RTC CAL!"}, {form->Button6, "GET DEVICEDOSE!"},
        {form->GetFirm, "GET FIRM!"},    {form->Button4, "CAL RTC:16!"},
    };
    for (auto [button, sent] : buttons) {
        button->click();
        EXPECT_EQ(LastSent(), QString::fromLatin1(sent)) << sent;
    }
    form->NumIO1->setValue(0x1F);
    form->Button4->click();
    EXPECT_EQ(LastSent(), QStringLiteral("CAL RTC:31!"));
    form->Button2->click();
    EXPECT_TRUE(LastSent().startsWith(QStringLiteral("SET RTC:")));
}

TEST_F(DeviceSettingsTest, FactoryTransferRunsThroughTheSteps) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(logger);
    StopSequence();
    form->HardwareVersion = QStringLiteral("01");
    form->SerialNumber->setValue(7);
    form->ClientEdit1->setText(QStringLiteral("Neuer Kunde"));
    form->SensorButtons->button(6)->setChecked(true);
    form->UserSensor->setText(QStringLiteral("Quartz"));
    const qsizetype before = logger->received.size();
    form->TransferButton->click();
    EXPECT_TRUE(form->FactoryTransfer);
    ASSERT_TRUE(QTest::qWaitFor([] { return PollStep == 0; }, 4000));
    const QStringList sent = logger->received.mid(before);
    ASSERT_GE(sent.size(), 9);
    EXPECT_EQ(sent[0], QStringLiteral("SET SERIAL:82 42 01 0007!"));
    EXPECT_EQ(sent[1], QStringLiteral("SET CUSTOMER:Neuer Kunde!"));
    EXPECT_EQ(sent[6], QStringLiteral("SET SENSOR:Quartz!"));
    EXPECT_EQ(sent[7], QStringLiteral("GET SAMPLE RATE!"));
    EXPECT_TRUE(sent[8].startsWith(QStringLiteral("SET DOSE:")));
    EXPECT_EQ(sent[9], QStringLiteral("GET FIRM!"));
    EXPECT_EQ(logger->state.customer, QStringLiteral("Neuer Kunde"));
    EXPECT_EQ(logger->state.sensor, QStringLiteral("Quartz"));
    EXPECT_FALSE(form->FactoryTransfer);
    EXPECT_EQ(form->UserSensor->text(), QStringLiteral("Quartz"));
}

TEST_F(DeviceSettingsTest, FreeUnlocksTheFactoryFields) {
    StartProgram();
    Receive(QStringLiteral("ACK:SERIAL 82 42 01 0041!"));
    form->ClientEdit1->setEnabled(false);
    form->BuildDate->setEnabled(false);
    form->Free->click();
    EXPECT_TRUE(form->SerialNumber->isEnabled());
    EXPECT_TRUE(form->ClientEdit1->isEnabled());
    EXPECT_TRUE(form->BuildDate->isEnabled());
    form->Timer1->stop();
}

TEST_F(DeviceSettingsTest, SetupDialogCommands) {
    StartProgram();
    auto& password = DialogControl<QLineEdit>("setupDialog", "password");
    auto& factor = DialogControl<QDoubleSpinBox>("setupDialog", "calibrationFactor");
    auto& totalDose = DialogControl<QDoubleSpinBox>("setupDialog", "totalDose");
    password.setText(QStringLiteral("4805"));
    factor.setValue(1.07);
    DialogControl<QPushButton>("setupDialog", "sendCalibrationButton").click();
    EXPECT_EQ(LastSent(), QStringLiteral("SET CalFaktor:") + factor.cleanText() + '!');
    EXPECT_EQ(PollStep, 999);
    Receive(QStringLiteral("ACK:CalFaktor 1.07"));
    EXPECT_EQ(LastSent(), QStringLiteral("SET CALDATE:") +
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + '!');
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
    form->Button1->click();
    EXPECT_EQ(form->Timer2->interval(), 3600000);
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_TRUE(form->Memo2->toPlainText().startsWith(QStringLiteral("Start time:")));
    // The logger's clock runs one hour fast; the run's end comes early.
    logger->state.clockOffsetSeconds += 3600;
    form->Timer2->setInterval(1100);
    form->Timer2->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer2->isActive(); }, 3000));
    const QStringList memo = form->Memo2->toPlainText().split('\n');
    ASSERT_GE(memo.size(), 7) << form->Memo2->toPlainText().toStdString();
    EXPECT_TRUE(memo[1].startsWith(QStringLiteral("  End Time:")));
    EXPECT_TRUE(memo[2].startsWith(QStringLiteral("      Time:")));
    EXPECT_TRUE(memo[4].startsWith(QStringLiteral("Fehler: ")));
    EXPECT_EQ(memo[5], QStringLiteral("Gerät ist schneller"));
    // A later "TIME:" reply changes nothing.
    const QString text = form->Memo2->toPlainText();
    form->TimeButton->click();
    QTest::qWait(50);
    EXPECT_EQ(form->Memo2->toPlainText(), text);
}

} // namespace
