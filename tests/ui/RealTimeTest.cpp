// Real-time mode: the logger streams its present value onto a page of its own.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"
#include "ui/RasterLab.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class RealTimeTest : public DeviceFixture {
  protected:
    TLoggerSimulator* Attach() {
        StartWithLink();
        TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), {.realIntervalMs = 20});
        PlugInAndWait(logger);
        Control<QTimer>("stepTimer").stop();
        Control<QTimer>("watchdogTimer").stop();
        form->QuerySequence().SetStep(0);
        Control<QPushButton>("realTimeButton").setEnabled(true);
        return logger;
    }
};

TEST_F(RealTimeTest, ValuesStreamUntilTheModeIsLeft) {
    TLoggerSimulator* logger = Attach();
    Control<QPushButton>("realTimeButton").click();
    EXPECT_EQ(logger->received.last(), QStringLiteral("START REAL!"));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("realTimeTab"));
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("graphTab")));
    EXPECT_FALSE(
        TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"), &Control<QWidget>("tableTab")));
    EXPECT_FALSE(Control<QTabWidget>("infoTabs").isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Control<TRasterLab>("liveValue").text().endsWith("W/cm2"); }, 1000));
    // Shown as received: everything after the first blank.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d \u00b5W/cm2$"))
                    .match(Control<TRasterLab>("liveValue").text())
                    .hasMatch())
        << Control<TRasterLab>("liveValue").text().toStdString();

    Control<QPushButton>("stopButton").click();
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
    Receive(QStringLiteral("Real: 17.5 \u00b5W/cm2"));
    EXPECT_TRUE(TViewStates::TabVisible(&Control<QTabWidget>("dataTabs"),
                                        &Control<QWidget>("realTimeTab")));
    EXPECT_EQ(Control<QTabWidget>("dataTabs").currentWidget(), &Control<QWidget>("graphTab"));
    EXPECT_TRUE(Control<QTabWidget>("infoTabs").isEnabled());
    EXPECT_EQ(Control<TRasterLab>("liveValue").text(), QStringLiteral("17.5 \u00b5W/cm2"));
    EXPECT_EQ(FormatSettings.DecimalSeparator, QChar('.'));
}

TEST_F(RealTimeTest, ClosingTheProgramEndsTheModeBeforeReleasingTheLogger) {
    StartWithLink();
    TLoggerSimulator logger; // outlives the program
    logger.setObjectName(QStringLiteral("SIM-A"));
    PlugInAndWait(&logger);
    Control<QTimer>("stepTimer").stop();
    Control<QPushButton>("realTimeButton").setEnabled(true);
    Control<QPushButton>("realTimeButton").click();
    EndProgram();
    ASSERT_GE(logger.received.size(), 2);
    EXPECT_EQ(logger.received.mid(logger.received.size() - 2),
              (QStringList{QStringLiteral("STOP REAL!"), QStringLiteral("GET DEVICEDOSE!")}));
}

} // namespace
