#pragma once
// The query sequence: after attachment it asks the logger for its identity and state step
// by step (the step timer), starts again when the answers stop coming (the watchdog), asks
// for the battery now and then, and applies every reply line of the logger.

#include "core/QuerySteps.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <exception>
#include <functional>
#include <optional>

class TLoggerLink;

class TQuerySequence : public QObject {
    Q_OBJECT
  public:
    // Rows of the device information table (from 0).
    enum TInformationRow {
        SensorRow = 0,
        RangeRow = 1,
        TotalDoseRow = 2,
        CustomerRow = 4,
        ProductionDateRow = 5,
        CalibrationDateRow = 6,
        SerialRow = 7,
        BuildRow = 10,
        FirmwareRow = 11,
        HardwareRow = 12,
        BatteryRow = 15,
    };

    TQuerySequence(TLoggerLink& link, QObject* parent = nullptr);

    // What the factory-transfer steps write and the separators the sequence sends; asked
    // for at each step, so that it always sends what the user sees.
    void SetStepFields(std::function<TStepFields()> fields) { stepFields_ = std::move(fields); }

    const TPollState& State() const { return state_; }
    void SetState(const TPollState& state) { state_ = state; }
    int Step() const { return state_.PollStep; }
    // Parks the sequence at step without starting the step timer (commands outside it).
    void SetStep(int step) { state_.PollStep = step; }
    // Runs the sequence from step on (settings changed, language changed, factory transfer).
    void RunFrom(int step);
    // From the first step, as after attachment ("Anschluss" and the watchdog).
    void Restart();
    // The logger is attached: the sequence, its watchdog and the battery poll start.
    void StartAttached();
    // The logger is gone: the watchdog and battery poll end; a new logger starts afresh.
    void StopDetached();
    // The logger list came out empty: no watchdog any more.
    void StopWatchdog();

    // A factory transfer is running (the serial reply then goes on with writing).
    bool FactoryTransfer() const { return factoryTransfer_; }
    void SetFactoryTransfer(bool on) { factoryTransfer_ = on; }
    QString DeviceSerial() const { return deviceSerial_; }
    QString FirmwareVersion() const { return firmwareVersion_; }
    QString HardwareVersion() const { return hardwareVersion_; }
    void SetHardwareVersion(const QString& version) { hardwareVersion_ = version; }
    // The calibration factor the logger last reported; 0 before.
    double CalibrationFactor() const { return calibrationFactor_; }

    // Sets the logger's clock to the computer's and remembers when.
    void SendClock();
    QDateTime ClockSetAt() const { return clockSetAt_; }

    // Applies one reply line of the logger.
    void HandleReply(const QString& line);

    // The timers' work: one step, the watchdog's look at the replies, the battery question.
    void RunStep();
    void CheckComplete();
    void AskBattery();

  Q_SIGNALS:
    // A cell pair of the device information table: the English label and the value.
    void informationRow(int row, const char* label, const QString& value);
    void batteryReported(double value);
    void serialReported(const QString& prefix, bool known, std::optional<int> number);
    void customerReported(const QString& customer);
    void buildDateReported(const QDate& date);
    void calibrationDateReported(const QDate& date);
    void rangeReported(double upper);
    void fixedSampleRateReported(bool fixed);
    void unitReported(const QString& unit);
    void sensorReported(int index, const QString& name);
    void sampleRateReported(int rate);
    void doseUnitReported(const QString& unit);
    void firmwareReported(const QString& firmware, const QString& hardware);
    void thresholdReported(double threshold);
    void sampleTimeReported(int minutes);
    void totalDoseReported(const QString& dose);
    void calibrationFactorReported(double factor);
    void separatorReported(QChar separator);
    void decimalReported(QChar decimal);
    void buildReported(const QString& buildLine);
    void clockSetReported();
    // Replies outside the sequence, for the controllers that asked.
    void loggerTimeReported(const QString& time);
    void liveValueReported(const QString& value);
    void driveReported(const QString& label);
    void lastFileReported(const QString& name);
    // All counted replies of a pass came before the watchdog looked.
    void completed();

  private:
    void Advance(TSequenceEffect effect);

    TLoggerLink& link_;
    TPollState state_;
    std::function<TStepFields()> stepFields_;
    bool factoryTransfer_ = false;
    QString deviceSerial_;
    QString firmwareVersion_;
    QString hardwareVersion_;
    double calibrationFactor_ = 0;
    QDateTime clockSetAt_; // when the computer's clock was last sent to the logger
    QTimer* stepTimer_{};
    QTimer* watchdogTimer_{};
    QTimer* batteryTimer_{};
};
