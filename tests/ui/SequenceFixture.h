/*
 * Shared setup and checks for query-sequence tests run against one simulated logger. Start brings
 * up the link, sets the decimal ',' and the column separator ';', shortens the watchdog to the
 * given interval and plugs in a logger named "SIM-A", in that order. The tests then wait for
 * kComplete or kRestart in the history. ExpectComplete checks the finished state: seventeen
 * counted replies, step 0, both timers stopped, the real-time button enabled, the status panel
 * text, and the last 21 commands received against kReadSequence.
 */
#pragma once
// The query sequence against simulated loggers, driven by the program's own timers. The
// watchdog's interval is shortened so each case takes a few seconds.

#include "DeviceFixture.h"

#include "core/FormatSettings.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

// Status texts whose appearance in the history marks a finished or restarted sequence.
inline const QString kComplete = QStringLiteral("Alle Gerätedaten abgerufen.");
inline const QString kRestart = QStringLiteral("Anschluss neu ausgelöst");

// Twenty-one commands. "SET RTC:" is a prefix because its argument varies, and ExpectComplete
// matches with startsWith.
inline const QStringList kReadSequence{
    "GET SERIAL!", "GET CUSTOMER!",   "GET BUILDDATE!",   "GET CALDATE!",   "GET RANGE!",
    "GET UNIT!",   "GET SENSOR!",     "GET SAMPLE RATE!", "GET DOSE!",      "GET FIRM!",
    "GET THRES!",  "GET SAMPLETIME!", "SET SEPERATOR:;!", "SET DECIMAL:,!", "GET BUILD!",
    "GET AKKU!",   "GET DEVICEDOSE!", "GET CALIBRATION!", "GET FIXED!",     "TIME!",
    "SET RTC:"};

class SequenceFixture : public DeviceFixture {
  protected:
    TLoggerSimulator* Start(int watchdogMs, const TSimulatorOptions& options = {}) {
        StartWithLink();
        // Decimal ',' and column ';'; these are the values the logger receives in SET SEPERATOR:;!
        // and SET DECIMAL:,!.
        form->Settings().SetSeparators(',', ';');
        // Set before the logger is plugged in, so the first sequence already runs under this
        // interval.
        Control<QTimer>("watchdogTimer").setInterval(watchdogMs);
        TLoggerSimulator* logger = MakeLogger(QStringLiteral("SIM-A"), options);
        PlugInAndWait(logger);
        return logger;
    }
    void ExpectComplete(TLoggerSimulator* logger) {
        EXPECT_EQ(form->QuerySequence().State().ReplyCount, 17);
        EXPECT_EQ(form->QuerySequence().Step(), 0);
        EXPECT_FALSE(Control<QTimer>("stepTimer").isActive());
        EXPECT_FALSE(Control<QTimer>("watchdogTimer").isActive());
        EXPECT_TRUE(Control<QPushButton>("realTimeButton").isEnabled());
        EXPECT_EQ(Control<TStatusBar>("statusBar").panelText(2),
                  QStringLiteral("Lumisond connected [TS]"));
        // The last complete pass is the read sequence, in order.
        const QStringList got = logger->received.mid(logger->received.size() - 21);
        for (int i = 0; i < 21; ++i)
            EXPECT_TRUE(got[i].startsWith(kReadSequence[i])) << i << ": " << got[i].toStdString();
    }
};
