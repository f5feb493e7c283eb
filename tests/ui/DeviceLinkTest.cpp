// Sending, receiving, the communication history, attachment and detachment.

#include "DeviceFixture.h"

#include "core/Protocol.h"
#include "core/global.h"
#include "logic/Transport.h"
#include "ui/ListCells.h"
#include "ui/ProgBar.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

class DeviceLinkTest : public DeviceFixture {};

TEST_F(DeviceLinkTest, HistoryIsEmptiedByItsFiveHundredAndFirstLine) {
    StartProgram();
    for (int i = 1; i <= 500; ++i)
        form->AddToHistory(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(form->HistoryListBox->count(), 500);
    const int extent = form->HistoryExtent;
    form->AddToHistory(QStringLiteral("line 501"));
    EXPECT_EQ(form->HistoryListBox->count(), 0);
    EXPECT_EQ(form->HistoryExtent, extent);
    form->AddToHistory(QStringLiteral("line 502"));
    EXPECT_EQ(History(), QStringList{QStringLiteral("line 502")});
}

TEST_F(DeviceLinkTest, HistoryExtentGrowsUntilCleared) {
    StartProgram();
    const QFontMetrics metrics(form->HistoryListBox->font());
    const QString wide(120, QLatin1Char('W'));
    form->AddToHistory(QStringLiteral("short"));
    EXPECT_EQ(form->HistoryExtent, metrics.horizontalAdvance(QStringLiteral("short")) + 16);
    form->AddToHistory(wide);
    const int wideExtent = metrics.horizontalAdvance(wide) + 16;
    EXPECT_EQ(form->HistoryExtent, wideExtent);
    form->AddToHistory(QStringLiteral("x"));
    EXPECT_EQ(form->HistoryExtent, wideExtent);
    // The list can be scrolled as far as the widest line.
    form->Settings().SetServiceMode(true);
    form->ApplyServiceMode();
    form->DataControl->setCurrentWidget(form->Transfer);
    ProcessEvents();
    EXPECT_GE(form->HistoryListBox->horizontalScrollBar()->maximum() +
                  form->HistoryListBox->viewport()->width(),
              wideExtent);
    EXPECT_TRUE(form->HistoryListBox->selectedItems().isEmpty());
    // Emptied by the 501st line, the list keeps its extent.
    while (form->HistoryListBox->count() > 0)
        form->AddToHistory(QStringLiteral("y"));
    form->AddToHistory(QStringLiteral("z"));
    ProcessEvents();
    EXPECT_EQ(form->HistoryExtent, wideExtent);
    EXPECT_GE(form->HistoryListBox->horizontalScrollBar()->maximum() +
                  form->HistoryListBox->viewport()->width(),
              wideExtent);
    form->ClearBtn->click();
    EXPECT_EQ(form->HistoryListBox->count(), 0);
    EXPECT_EQ(form->HistoryExtent, 0);
}

TEST_F(DeviceLinkTest, SendingWithoutLoggerOnlyLogs) {
    StartWithLink();
    const QString longCommand =
        QStringLiteral("SET CUSTOMER:") + QString(57, QLatin1Char('k')) + '!';
    form->USB_Send(longCommand);
    EXPECT_EQ(History(), QStringList{QStringLiteral("send:") + longCommand});
}

TEST_F(DeviceLinkTest, CommandsGoOutAsReportsAndRepliesComeBackAsLines) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.silent = true});
    PlugInAndWait(logger);
    form->Timer1->stop();
    const QString longCommand =
        QStringLiteral("SET CUSTOMER:") + QString(57, QLatin1Char('k')) + '!';
    form->USB_Send(longCommand);
    ASSERT_FALSE(logger->received.isEmpty());
    // 70 characters: the logger gets 61 of them and the mark; the history keeps all.
    EXPECT_EQ(logger->received.last(), longCommand.left(61) + '!');
    EXPECT_EQ(History().last(), QStringLiteral("send:") + longCommand);

    QByteArray empty(64, '\0');
    empty[0] = 0x3F;
    empty[1] = 5;
    Q_EMIT logger->Report(empty);
    Q_EMIT logger->Report(ToByteArray(InputReport(QStringLiteral("ACK:CUSTOMER Nord"))));
    ASSERT_TRUE(WaitForHistory(QStringLiteral("ACK:CUSTOMER Nord"), 1000));
    const QStringList h = History();
    EXPECT_EQ(h[h.size() - 2], QString());
    EXPECT_EQ(form->ClientEdit1->text(), QStringLiteral("Nord"));
}

TEST_F(DeviceLinkTest, WriteAndReadErrorsGoToTheHistory) {
    StartWithLink();
    PlugInAndWait(MakeLogger(QStringLiteral("SIM-A"), {.silent = true}));
    form->Timer1->stop();
    transport->writeFailure = {QStringLiteral("Input/output error"), 31};
    form->USB_Send(QStringLiteral("GET FIRM!"));
    transport->FailRead({QStringLiteral("Broken pipe"), 32});
    const QStringList h = History();
    ASSERT_GE(h.size(), 4);
    EXPECT_EQ(h.mid(h.size() - 4),
              (QStringList{QStringLiteral("send:GET FIRM!"), QStringLiteral("GET FIRM!"),
                           QStringLiteral("WRITE ERROR: Input/output error (1f)"),
                           QStringLiteral("READ ERROR: Broken pipe (20)")}));
    EXPECT_TRUE(DeviceConnected);
    EXPECT_TRUE(form->CurrentDevice());
}

TEST_F(DeviceLinkTest, DeviceNames) {
    StartProgram();
    struct Case {
        TDeviceInfo info;
        const char* name;
    };
    const Case cases[] = {
        {{QStringLiteral("Lumisond"), QStringLiteral("A17"), 0x2047, 0x09AE}, "Lumisond (#A17)"},
        {{QStringLiteral("Lumisond"), QString(), 0x2047, 0x09AE}, "Lumisond"},
        {{QString(), QStringLiteral("7"), 0x2047, 0x09AE}, "Device VID=2047 PID=09ae (#7)"},
        {{QString(), QString(), 0x12, 0xAB}, "Device VID=0012 PID=00ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form->DeviceName(c.info), QString::fromLatin1(c.name));
}

TEST_F(DeviceLinkTest, AttachmentShowsTheLoggerAndStartsTheTimers) {
    StartWithLink();
    form->AddToHistory(QStringLiteral("old line"));
    PlugInAndWait(MakeLogger(QStringLiteral("SIM-A"), {.silent = true}));
    EXPECT_EQ(History().first(), QStringLiteral("Checking Lumisond simulator (#SIM-A)"));
    EXPECT_EQ(form->StatusText(2), QStringLiteral("Lumisond HID connected"));
    EXPECT_EQ(form->StatusText(3), QStringLiteral(" (#SIM-A)"));
    for (QWidget* w :
         {static_cast<QWidget*>(form->SetupBox), static_cast<QWidget*>(form->SystemBox),
          static_cast<QWidget*>(form->OpenLast), static_cast<QWidget*>(form->OpenFlash),
          static_cast<QWidget*>(form->RealButton)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(form->RealButton->isEnabled());
    EXPECT_TRUE(form->InfoControl->isEnabled());
    for (QTimer* t : {form->Timer1, form->Timer3, form->AkkuTimer})
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
    EXPECT_EQ(PollStep, 1);
}

TEST_F(DeviceLinkTest, RepliesDuringTheAttachmentPauseWaitForIt) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.silent = true});
    transport->PlugIn(logger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == logger; }, 1000));
    EXPECT_FALSE(DeviceConnected);
    Q_EMIT logger->Report(ToByteArray(InputReport(QStringLiteral("ACK:HELLO early"))));
    QTest::qWait(50);
    EXPECT_EQ(HistoryIndexOf(QStringLiteral("ACK:HELLO early")), -1);
    const bool sent = WaitForHistory(QStringLiteral("send:GET SERIAL!"), 2000);
    ASSERT_TRUE(sent) << History().join('|').toStdString();
    EXPECT_EQ(History().mid(0, 3),
              (QStringList{QStringLiteral("Checking Lumisond simulator (#SIM-A)"),
                           QStringLiteral("ACK:HELLO early"), QStringLiteral("send:GET SERIAL!")}));
}

void expectNoLoggerState(TMainForm* form) {
    EXPECT_FALSE(DeviceConnected);
    EXPECT_FALSE(form->CurrentDevice());
    for (int panel : {0, 2, 3, 4})
        EXPECT_TRUE(form->StatusText(panel).isEmpty()) << panel;
    for (QWidget* w :
         {static_cast<QWidget*>(form->SetupBox), static_cast<QWidget*>(form->SystemBox),
          static_cast<QWidget*>(form->OpenLast), static_cast<QWidget*>(form->OpenFlash),
          static_cast<QWidget*>(form->RealButton), static_cast<QWidget*>(form->BatteryProgressBar)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    for (QTimer* t : {form->Timer3, form->AkkuTimer})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    for (int row = 0; row < 16; ++row)
        EXPECT_TRUE(CellText(form->DeviceView, row, 1).isEmpty()) << row;
    EXPECT_FALSE(form->Update->isEnabled());
    EXPECT_EQ(form->InfoControl->currentWidget(), form->DeviceTab);
    EXPECT_FALSE(form->TabVisible(form->DataControl, form->RealTimeTab));
    EXPECT_TRUE(form->TabVisible(form->DataControl, form->Graph));
    EXPECT_EQ(PollStep, 1);
}

TEST_F(DeviceLinkTest, UnpluggingInTheMiddleOfTheSequence) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(logger);
    ASSERT_TRUE(QTest::qWaitFor([] { return PollStep >= 5; }, 3000));
    EXPECT_FALSE(CellText(form->DeviceView, 7, 1).isEmpty());
    transport->Unplug(logger);
    ASSERT_TRUE(QTest::qWaitFor([] { return !DeviceConnected; }, 1000));
    expectNoLoggerState(form);
    // Nothing more reaches the unplugged logger; the step timer only writes the history.
    const qsizetype received = logger->received.size();
    QTest::qWait(250);
    EXPECT_EQ(logger->received.size(), received);
}

TEST_F(DeviceLinkTest, UnplugAndPlugAnotherInOneDeviceChange) {
    StartWithLink();
    TLoggerSimulator* first = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(first);
    ASSERT_TRUE(QTest::qWaitFor([] { return PollStep >= 3; }, 3000));
    TLoggerSimulator* second = MakeLogger(QStringLiteral("SIM-B"));
    second->state.customer = QStringLiteral("Second");
    QSignalSpy changes(transport, &TLoggerTransport::DeviceChange);
    transport->Unplug(first);
    transport->PlugIn(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == second; }, 1000));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(History().first(), QStringLiteral("Checking Lumisond simulator (#SIM-B)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ClientEdit1->text() == "Second"; }, 3000));
    EXPECT_EQ(form->StatusText(3), QStringLiteral(" (#SIM-B)"));
    const qsizetype firstReceived = first->received.size();
    QTest::qWait(200);
    EXPECT_EQ(first->received.size(), firstReceived);
}

TEST_F(DeviceLinkTest, ClosingTheProgramDuringTheAttachmentPause) {
    StartWithLink();
    TLoggerSimulator logger; // outlives the program
    logger.setObjectName(QStringLiteral("SIM-A"));
    transport->PlugIn(&logger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == &logger; }, 1000));
    EndProgram();
    QTest::qWait(600);
    EXPECT_TRUE(logger.received.isEmpty());
}

} // namespace
