// The clock calibration run: the logger's clock against the computer's over some hours.
// Its texts are German, as the service staff have always read them.

#include "core/DeviceRules.h"
#include "core/Formats.h"
#include "core/Protocol.h"
#include "core/global.h"
#include "ui/DeviceLink.h"
#include "ui/Main.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>

namespace {

// Inserts at the very end through a cursor, so the text continues the last line; new lines come
// only from the '\n' inside the text, which lets TimeReply build one line from several calls.
void append(QPlainTextEdit* memo, const QString& text) {
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

} // namespace

void TMainForm::Button1Click() {
    // The spin box counts hours and the timer counts milliseconds, so 2 hours gives an interval of
    // 7200000.
    Timer2->setInterval(HourIO->value() * 3600000);
    // SetTime must come first: the start line below shows Link->ClockSetAt as it stands after
    // SetTime.
    SetTime();
    Memo2->setPlainText(QStringLiteral("Start time:") +
                        Link->ClockSetAt.toString(QStringLiteral("HH:mm:ss")) + '\n');
    // The timer keeps firing each interval until TimeReply stops it after a reply it can read.
    Timer2->start();
}

void TMainForm::Timer2Timer() {
    USB_Send(QStringLiteral("TIME!"));
    // Only replies that arrive while this flag is set are evaluated, so a TIME! sent by the time
    // button does not end the run.
    Link->ClockCheckPending = true;
}

void TMainForm::Button4Click() {
    // Sends the number from NumIO1 to the logger as its clock correction.
    USB_Send(QStringLiteral("CAL RTC:%1!").arg(NumIO1->value()));
}

void TMainForm::TimeReply(const QString& s) {
    // Outside a calibration run the logger's time is of no interest.
    if (!Link->ClockCheckPending)
        return;
    const std::optional<QDateTime> loggerTime = LoggerTime(s);
    if (!loggerTime) {
        // The run keeps waiting; the timer asks again.
        AddToHistory(QStringLiteral("IGNORED: '%1' is not a valid date and time").arg(s));
        // The flag stays set and the timer keeps running, so the run waits for the next reply.
        return;
    }
    // The computer's time is taken right after the reply is parsed, before any output is written.
    QDateTime readAt = QDateTime::currentDateTime();
    // Clearing the flag and stopping the timer ends the run, so later replies are ignored.
    Link->ClockCheckPending = false;
    Timer2->stop();
    append(Memo2, QStringLiteral("  End Time:") + DropFirstWord(s) + '\n');
    append(Memo2, QStringLiteral("      Time:") +
                      QLocale().toString(readAt.time(), QLocale::LongFormat) + '\n');
    // Drops the milliseconds: 10:00:05.870 becomes 10:00:05.
    readAt.setTime(QTime(readAt.time().hour(), readAt.time().minute(), readAt.time().second()));
    const std::optional<TClockDeviation> d = ClockDeviation(Link->ClockSetAt, *loggerTime, readAt);
    // No result when ClockDeviation finds no time has passed since the clock was set.
    if (!d) {
        append(Memo2, QStringLiteral("\nKeine Zeit vergangen, kein Ergebnis"));
        return;
    }
    append(Memo2, QStringLiteral("\nFehler: ") +
                      FormatShortest(d->ppm, FormatSettings.DecimalSeparator) + '\n');
    if (d->ppm == 0) {
        append(Memo2, QStringLiteral("\nkein Fehler vorhanden"));
        return;
    }
    // A positive deviation is reported as the logger running fast and a negative one as running
    // slow; the steps value follows on its own line.
    append(Memo2, d->ppm > 0 ? QStringLiteral("Gerät ist schneller")
                             : QStringLiteral("Gerät ist Langsamer"));
    append(Memo2, QStringLiteral("\n%1").arg(d->steps));
}
