/*
 * Turns user actions into logger command lines sent over the link. Some commands first park the
 * query sequence or set its step, so the reply is read in that context; the factory transfers
 * rerun the sequence from a given step. The clock calibration run links three parts.
 * StartClockCalibration sets the logger's clock and starts the timer. The timer's
 * AskClockForCalibration sends TIME! and marks a check as pending. The sequence's
 * loggerTimeReported signal reaches CheckClock, which acts only while that mark is set.
 */
#include "logic/LoggerCommands.h"

#include "core/DeviceRules.h"
#include "core/FormatSettings.h"
#include "core/Formats.h"
#include "core/Protocol.h"
#include "core/QuerySteps.h"
#include "logic/LoggerLink.h"
#include "logic/QuerySequence.h"

#include <QLocale>
#include <QTimer>
#include <stdexcept>

TLoggerCommands::TLoggerCommands(TLoggerLink& link, TQuerySequence& sequence, QObject* parent)
    : QObject(parent), link_(link), sequence_(sequence) {
    clockCalibrationTimer_ = new QTimer(this);
    clockCalibrationTimer_->setObjectName(QStringLiteral("clockCalibrationTimer"));
    // 30 minutes until StartClockCalibration sets the interval from its hours.
    clockCalibrationTimer_->setInterval(1800000);
    connect(clockCalibrationTimer_, &QTimer::timeout, this,
            &TLoggerCommands::AskClockForCalibration);
    // Every logger time the sequence reports arrives here; clockCheckPending_ decides whether it
    // is used.
    connect(&sequence_, &TQuerySequence::loggerTimeReported, this, &TLoggerCommands::CheckClock);
}

int TLoggerCommands::SendSampleTime(int minutes) {
    // The returned value is the converted n, which may differ from the minutes asked.
    const int n = SampleTimeToSend(minutes);
    sequence_.SetStep(QueryStep::Parked);
    link_.Send(QStringLiteral("SET SAMPLETIME:%1!").arg(n));
    return n;
}

void TLoggerCommands::SendThreshold(double threshold) {
    sequence_.SetStep(QueryStep::Parked);
    // One decimal with the program's decimal separator: 12.34 becomes "12.3", or "12,3" with a
    // comma.
    QString shown = QString::number(threshold, 'f', 1);
    shown.replace(QLatin1Char('.'), FormatSettings.DecimalSeparator);
    link_.Send(QStringLiteral("SET THRES:%1!").arg(shown));
}

bool TLoggerCommands::SendSampleRate(const QString& text) {
    // The sequence stays parked even when the text throws or the rate is refused, as parking comes
    // first.
    sequence_.SetStep(QueryStep::Parked);
    bool whole = false;
    // Surrounding spaces are allowed; "10.5" is no whole number and throws.
    const int n = text.trimmed().toInt(&whole);
    if (!whole)
        throw std::runtime_error(tr("'%1' is not a valid integer value").arg(text).toStdString());
    if (!SampleRateAllowed(n))
        return false;
    link_.Send(QStringLiteral("SET SAMPLERATE:%1!").arg(n));
    return true;
}

void TLoggerCommands::SendClock() {
    sequence_.SendClock();
}

void TLoggerCommands::AskTime() {
    link_.Send(QStringLiteral("TIME!"));
}

void TLoggerCommands::AskSdCard() {
    link_.Send(QStringLiteral("GET SD-CARD!"));
}

void TLoggerCommands::AskClockCalibration() {
    link_.Send(QStringLiteral("GET RTC CAL!"));
}

// Not parked: when the sequence is idle, the reply starts it again.
void TLoggerCommands::AskTotalDose() {
    link_.Send(QStringLiteral("GET DEVICEDOSE!"));
}

void TLoggerCommands::AskFirmware() {
    link_.Send(QStringLiteral("GET FIRM!"));
}

void TLoggerCommands::RestartQuery() {
    sequence_.Restart();
}

// The logger's answer during the calibration transfer step makes the sequence send today
// as calibration date.
void TLoggerCommands::SendCalibrationFactor(const QString& factor) {
    sequence_.SetStep(QueryStep::CalibrationTransfer);
    link_.Send(QStringLiteral("SET CalFaktor:%1!").arg(factor));
}

void TLoggerCommands::SendTotalDose(const QString& dose) {
    link_.Send(QStringLiteral("SET DEVICEDOSE:%1!").arg(dose));
}

void TLoggerCommands::StartFirmwareUpdate() {
    link_.Send(QStringLiteral("UPDATE!"));
}

void TLoggerCommands::TransferFactoryData() {
    sequence_.SetFactoryTransfer(true);
    sequence_.RunFrom(QueryStep::WriteSerial);
}

void TLoggerCommands::TransferCalibrationDate() {
    sequence_.SetFactoryTransfer(true);
    sequence_.RunFrom(QueryStep::WriteCalibrationDate);
}

void TLoggerCommands::TransferRangeUnitSensor() {
    sequence_.RunFrom(QueryStep::WriteRange);
}

void TLoggerCommands::StartRealTime() {
    link_.Send(QStringLiteral("START REAL!"));
}

void TLoggerCommands::StopRealTime() {
    link_.Send(QStringLiteral("STOP REAL!"));
}

void TLoggerCommands::StartClockCalibration(int hours) {
    // In milliseconds: 24 hours give 86,400,000.
    clockCalibrationTimer_->setInterval(hours * 3600000);
    sequence_.SendClock();
    // The start time is read from ClockSetAt after SendClock has run.
    emit clockCalibrationStarted(QStringLiteral("Start time:") +
                                 sequence_.ClockSetAt().toString(QStringLiteral("HH:mm:ss")) +
                                 '\n');
    // The timer repeats, so an unreadable reply is followed by another TIME! one interval later.
    clockCalibrationTimer_->start();
}

void TLoggerCommands::AskClockForCalibration() {
    link_.Send(QStringLiteral("TIME!"));
    // The reply comes later through the sequence, so the flag waits for it in CheckClock.
    clockCheckPending_ = true;
}

void TLoggerCommands::SendClockCorrection(int value) {
    link_.Send(QStringLiteral("CAL RTC:%1!").arg(value));
}

// Its texts are German, as the service staff have always read them.
void TLoggerCommands::CheckClock(const QString& s) {
    // Outside a calibration run the logger's time is of no interest.
    if (!clockCheckPending_)
        return;
    const std::optional<QDateTime> loggerTime = LoggerTime(s);
    if (!loggerTime) {
        // The run keeps waiting; the timer asks again.
        link_.AddHistory(QStringLiteral("IGNORED: '%1' is not a valid date and time").arg(s));
        return;
    }
    QDateTime readAt = QDateTime::currentDateTime();
    // The run ends only once a valid time has been read.
    clockCheckPending_ = false;
    clockCalibrationTimer_->stop();
    emit clockCalibrationText(QStringLiteral("  End Time:") + DropFirstWord(s) + '\n');
    emit clockCalibrationText(QStringLiteral("      Time:") +
                              QLocale().toString(readAt.time(), QLocale::LongFormat) + '\n');
    // The time shown above keeps its milliseconds; only the time used for the deviation drops
    // them.
    readAt.setTime(QTime(readAt.time().hour(), readAt.time().minute(), readAt.time().second()));
    const std::optional<TClockDeviation> d =
        ClockDeviation(sequence_.ClockSetAt(), *loggerTime, readAt);
    // With no result, the text says no time passed.
    if (!d) {
        emit clockCalibrationText(QStringLiteral("\nKeine Zeit vergangen, kein Ergebnis"));
        return;
    }
    emit clockCalibrationText(QStringLiteral("\nFehler: ") +
                              FormatShortest(d->ppm, FormatSettings.DecimalSeparator) + '\n');
    // A zero deviation ends with "no error present"; otherwise a positive ppm reads as faster and
    // a negative one as slower.
    if (d->ppm == 0) {
        emit clockCalibrationText(QStringLiteral("\nkein Fehler vorhanden"));
        return;
    }
    emit clockCalibrationText(d->ppm > 0 ? QStringLiteral("Gerät ist schneller")
                                         : QStringLiteral("Gerät ist Langsamer"));
    // The correction steps go on a line of their own, last.
    emit clockCalibrationText(QStringLiteral("\n%1").arg(d->steps));
}
