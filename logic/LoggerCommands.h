#pragma once
// The commands that change or ask the logger outside the query sequence: the setup box
// (sample time, threshold, sample rate), the service commands, real-time mode, the factory
// transfers and the clock calibration run.

#include <QObject>
#include <QString>

class QTimer;
class TLoggerLink;
class TQuerySequence;

class TLoggerCommands : public QObject {
    Q_OBJECT
  public:
    TLoggerCommands(TLoggerLink& link, TQuerySequence& sequence, QObject* parent = nullptr);

    TLoggerLink& Link() const { return link_; }
    TQuerySequence& Sequence() const { return sequence_; }

    // Settings; each parks the sequence. They return the value actually sent.
    int SendSampleTime(int minutes);
    void SendThreshold(double threshold);
    // The rate as typed; throws when it is no whole number, false when the logger does not
    // take it (nothing sent then).
    bool SendSampleRate(const QString& text);

    // Service commands.
    void SendClock();
    void AskTime();
    void AskSdCard();
    void AskClockCalibration();
    void AskTotalDose();
    void AskFirmware();
    void RestartQuery();
    void SendCalibrationFactor(const QString& factor);
    void SendTotalDose(const QString& dose);
    void StartFirmwareUpdate();

    // The factory transfers run as steps of the query sequence.
    void TransferFactoryData();
    void TransferCalibrationDate();
    void TransferRangeUnitSensor();

    void StartRealTime();
    void StopRealTime();

    // The clock calibration run: sets the logger's clock, asks for its time after the
    // given hours and reports how far it drifted.
    void StartClockCalibration(int hours);
    void SendClockCorrection(int value);

  Q_SIGNALS:
    // Text of the calibration run: its start replaces what was shown, the rest is appended.
    void clockCalibrationStarted(const QString& text);
    void clockCalibrationText(const QString& text);

  private:
    void AskClockForCalibration();
    void CheckClock(const QString& loggerTime);

    TLoggerLink& link_;
    TQuerySequence& sequence_;
    QTimer* clockCalibrationTimer_{};
    bool clockCheckPending_ = false; // a calibration run waits for the logger's time
};
