// Sending, receiving, the communication history, attachment and detachment.

#include "DeviceFixture.h"
#include "ui/TransferPage.h"

#include "core/FormatSettings.h"
#include "core/Protocol.h"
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

// The limit is 500 lines. The 501st line empties the list and is not itself kept, the extent
// survives, and the 502nd line starts a fresh one-line history.
TEST_F(DeviceLinkTest, HistoryIsEmptiedByItsFiveHundredAndFirstLine) {
    StartProgram();
    for (int i = 1; i <= 500; ++i)
        form->LoggerLink().AddHistory(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(Control<QListWidget>("history").count(), 500);
    const int extent = Control<TTransferPage>("transferPage").HistoryExtent();
    form->LoggerLink().AddHistory(QStringLiteral("line 501"));
    EXPECT_EQ(Control<QListWidget>("history").count(), 0);
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(), extent);
    form->LoggerLink().AddHistory(QStringLiteral("line 502"));
    EXPECT_EQ(History(), QStringList{QStringLiteral("line 502")});
}

// The extent is the advance width, in the list's font, of the widest line added so far plus 16
// pixels. For example, after "short" and 120 'W's, adding "x" leaves the 'W' width plus 16.
TEST_F(DeviceLinkTest, HistoryExtentGrowsUntilCleared) {
    StartProgram();
    const QFontMetrics metrics(Control<QListWidget>("history").font());
    const QString wide(120, QLatin1Char('W'));
    form->LoggerLink().AddHistory(QStringLiteral("short"));
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(),
              metrics.horizontalAdvance(QStringLiteral("short")) + 16);
    form->LoggerLink().AddHistory(wide);
    const int wideExtent = metrics.horizontalAdvance(wide) + 16;
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(), wideExtent);
    form->LoggerLink().AddHistory(QStringLiteral("x"));
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(), wideExtent);
    // The list can be scrolled as far as the widest line.
    form->Settings().SetServiceMode(true);
    form->ViewStates().ApplyServiceMode();
    // The history list is put on screen and laid out before its scroll range is measured; the
    // range plus the viewport width must reach the widest line.
    Control<QTabWidget>("dataTabs").setCurrentWidget(&Control<QWidget>("transferTab"));
    ProcessEvents();
    EXPECT_GE(Control<QListWidget>("history").horizontalScrollBar()->maximum() +
                  Control<QListWidget>("history").viewport()->width(),
              wideExtent);
    EXPECT_TRUE(Control<QListWidget>("history").selectedItems().isEmpty());
    // Emptied by the 501st line, the list keeps its extent.
    while (Control<QListWidget>("history").count() > 0)
        form->LoggerLink().AddHistory(QStringLiteral("y"));
    // The loop above adds lines until the overflow empties the list; "z" then becomes the only
    // entry, while the extent still belongs to the wide line.
    form->LoggerLink().AddHistory(QStringLiteral("z"));
    ProcessEvents();
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(), wideExtent);
    EXPECT_GE(Control<QListWidget>("history").horizontalScrollBar()->maximum() +
                  Control<QListWidget>("history").viewport()->width(),
              wideExtent);
    // Unlike the overflow, the clear button also resets the extent, to 0.
    Control<QPushButton>("clearButton").click();
    EXPECT_EQ(Control<QListWidget>("history").count(), 0);
    EXPECT_EQ(Control<TTransferPage>("transferPage").HistoryExtent(), 0);
}

TEST_F(DeviceLinkTest, CommandsGoOutAsReportsAndRepliesComeBackAsLines) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.silent = true});
    PlugInAndWait(logger);
    // With the step timer stopped, the last command the logger receives and the last history line
    // are the test's own.
    Control<QTimer>("stepTimer").stop();
    const QString longCommand =
        QStringLiteral("SET CUSTOMER:") + QString(57, QLatin1Char('k')) + '!';
    form->LoggerLink().Send(longCommand);
    ASSERT_FALSE(logger->received.isEmpty());
    // 70 characters: the logger gets 61 of them and the mark; the history keeps all.
    EXPECT_EQ(logger->received.last(), longCommand.left(61) + '!');
    EXPECT_EQ(History().last(), QStringLiteral("send:") + longCommand);

    // This is a 64-byte report with only its first two bytes set. The test expects it to add an
    // empty history line directly before the ACK line that follows.
    QByteArray empty(64, '\0');
    empty[0] = 0x3F;
    empty[1] = 5;
    Q_EMIT logger->Report(empty);
    Q_EMIT logger->Report(ToByteArray(InputReport(QStringLiteral("ACK:CUSTOMER Nord"))));
    ASSERT_TRUE(WaitForHistory(QStringLiteral("ACK:CUSTOMER Nord"), 1000));
    const QStringList h = History();
    EXPECT_EQ(h[h.size() - 2], QString());
    // The text after "ACK:CUSTOMER " lands in the customer field.
    EXPECT_EQ(Control<QLineEdit>("customer").text(), QStringLiteral("Nord"));
}

TEST_F(DeviceLinkTest, AttachmentShowsTheLoggerAndStartsTheTimers) {
    StartWithLink();
    // Attaching clears this line, so the check line becomes the first history entry.
    form->LoggerLink().AddHistory(QStringLiteral("old line"));
    PlugInAndWait(MakeLogger(QStringLiteral("SIM-A"), {.silent = true}));
    EXPECT_EQ(History().first(), QStringLiteral("Checking Lumisond simulator (#SIM-A)"));
    EXPECT_EQ(Control<TStatusBar>("statusBar").panelText(2),
              QStringLiteral("Lumisond HID connected"));
    // Panel 3 carries the logger's object name, set by MakeLogger, in parentheses after a leading
    // space.
    EXPECT_EQ(Control<TStatusBar>("statusBar").panelText(3), QStringLiteral(" (#SIM-A)"));
    for (QWidget* w : {static_cast<QWidget*>(&Control<QGroupBox>("setupBox")),
                       static_cast<QWidget*>(&Control<QGroupBox>("informationBox")),
                       static_cast<QWidget*>(&Control<QPushButton>("openLastButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("openFromDeviceButton")),
                       static_cast<QWidget*>(&Control<QPushButton>("realTimeButton"))})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // The real-time button is shown but stays disabled right after attachment.
    EXPECT_FALSE(Control<QPushButton>("realTimeButton").isEnabled());
    EXPECT_TRUE(Control<QTabWidget>("infoTabs").isEnabled());
    for (QTimer* t : {&Control<QTimer>("stepTimer"), &Control<QTimer>("watchdogTimer"),
                      &Control<QTimer>("batteryTimer")})
        EXPECT_TRUE(t->isActive()) << t->objectName().toStdString();
    // The query sequence starts over at step 1.
    EXPECT_EQ(form->QuerySequence().Step(), 1);
}

// The transport attaches the logger before the link reports Connected. A reply that arrives in
// that pause is held back, then logged after the check line and before the first query, GET
// SERIAL!.
TEST_F(DeviceLinkTest, RepliesDuringTheAttachmentPauseWaitForIt) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.silent = true});
    transport->PlugIn(logger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == logger; }, 1000));
    EXPECT_FALSE(form->LoggerLink().Connected());
    Q_EMIT logger->Report(ToByteArray(InputReport(QStringLiteral("ACK:HELLO early"))));
    QTest::qWait(50);
    // 50 ms in, the early reply is not yet in the history.
    EXPECT_EQ(HistoryIndexOf(QStringLiteral("ACK:HELLO early")), -1);
    const bool sent = WaitForHistory(QStringLiteral("send:GET SERIAL!"), 2000);
    // On failure the whole history, joined with '|', is printed.
    ASSERT_TRUE(sent) << History().join('|').toStdString();
    EXPECT_EQ(History().mid(0, 3),
              (QStringList{QStringLiteral("Checking Lumisond simulator (#SIM-A)"),
                           QStringLiteral("ACK:HELLO early"), QStringLiteral("send:GET SERIAL!")}));
}

// This is the state expected once no logger is attached. Status panels 0, 2, 3 and 4 are empty,
// and the device controls and battery gauge are hidden. The watchdog and battery timers are
// stopped, the 16 value cells of the information list are empty, the info tabs are back on the
// device tab and the sequence is at step 1.
void expectNoLoggerState(TMainWindow* form) {
    EXPECT_FALSE(form->LoggerLink().Connected());
    EXPECT_FALSE(form->LoggerLink().Attached());
    for (int panel : {0, 2, 3, 4})
        EXPECT_TRUE(Find<TStatusBar>(*form, "statusBar").panelText(panel).isEmpty()) << panel;
    for (QWidget* w : {static_cast<QWidget*>(&Find<QGroupBox>(*form, "setupBox")),
                       static_cast<QWidget*>(&Find<QGroupBox>(*form, "informationBox")),
                       static_cast<QWidget*>(&Find<QPushButton>(*form, "openLastButton")),
                       static_cast<QWidget*>(&Find<QPushButton>(*form, "openFromDeviceButton")),
                       static_cast<QWidget*>(&Find<QPushButton>(*form, "realTimeButton")),
                       static_cast<QWidget*>(&Find<TProgBar>(*form, "batteryGauge"))})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    for (QTimer* t : {&Find<QTimer>(*form, "watchdogTimer"), &Find<QTimer>(*form, "batteryTimer")})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    for (int row = 0; row < 16; ++row)
        EXPECT_TRUE(CellText(&Find<QTableWidget>(*form, "informationList"), row, 1).isEmpty())
            << row;
    EXPECT_FALSE(Find<QAction>(*form, "updateAction").isEnabled());
    EXPECT_EQ(Find<QTabWidget>(*form, "infoTabs").currentWidget(),
              &Find<QWidget>(*form, "deviceTab"));
    // The real-time tab is hidden while the graph tab stays visible.
    EXPECT_FALSE(TViewStates::TabVisible(&Find<QTabWidget>(*form, "dataTabs"),
                                         &Find<QWidget>(*form, "realTimeTab")));
    EXPECT_TRUE(TViewStates::TabVisible(&Find<QTabWidget>(*form, "dataTabs"),
                                        &Find<QWidget>(*form, "graphTab")));
    EXPECT_EQ(form->QuerySequence().Step(), 1);
}

TEST_F(DeviceLinkTest, UnpluggingInTheMiddleOfTheSequence) {
    StartWithLink();
    TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(logger);
    // By step 5 the sequence has filled table row 7 of the information list, so the unplug starts
    // from a filled page.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() >= 5; }, 3000));
    EXPECT_FALSE(CellText(&Control<QTableWidget>("informationList"), 7, 1).isEmpty());
    transport->Unplug(logger);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->LoggerLink().Connected(); }, 1000));
    expectNoLoggerState(form);
    // Nothing more reaches the unplugged logger; the step timer only writes the history.
    const qsizetype received = logger->received.size();
    // The count taken before the 250 ms wait must not grow.
    QTest::qWait(250);
    EXPECT_EQ(logger->received.size(), received);
}

// Unplugging one logger and plugging in another in one go must attach the second, whose customer
// and serial then replace the first's.
TEST_F(DeviceLinkTest, UnplugAndPlugAnotherInOneDeviceChange) {
    StartWithLink();
    TLoggerSimulator* first = MakeLogger(QStringLiteral("SIM-A"));
    PlugInAndWait(first);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->QuerySequence().Step() >= 3; }, 3000));
    TLoggerSimulator* second = MakeLogger(QStringLiteral("SIM-B"));
    second->state.customer = QStringLiteral("Second");
    QSignalSpy changes(transport, &TLoggerTransport::DeviceChange);
    transport->Unplug(first);
    transport->PlugIn(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == second; }, 1000));
    // The spy, made before the unplug, counts exactly one DeviceChange for both actions.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(History().first(), QStringLiteral("Checking Lumisond simulator (#SIM-B)"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Control<QLineEdit>("customer").text() == "Second"; }, 3000));
    EXPECT_EQ(Control<TStatusBar>("statusBar").panelText(3), QStringLiteral(" (#SIM-B)"));
    // The first logger, now unplugged, receives nothing further in 200 ms.
    const qsizetype firstReceived = first->received.size();
    QTest::qWait(200);
    EXPECT_EQ(first->received.size(), firstReceived);
}

// Ending the program while the attachment pause is still running must leave the logger without any
// command.
TEST_F(DeviceLinkTest, ClosingTheProgramDuringTheAttachmentPause) {
    StartWithLink();
    TLoggerSimulator logger; // outlives the program
    logger.setObjectName(QStringLiteral("SIM-A"));
    transport->PlugIn(&logger);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transport->AttachedLogger() == &logger; }, 1000));
    EndProgram();
    // The wait lets anything the ended program still had scheduled come due before the check.
    QTest::qWait(600);
    EXPECT_TRUE(logger.received.isEmpty());
}

} // namespace
