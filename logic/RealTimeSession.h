#pragma once
// Real-time mode without its page: the values streamed since the mode was entered
// (TLiveSeries), what the logger told about itself (serial number, range, sensor, units,
// sample rate, threshold) for the file a recording becomes, and the recording with its
// save: stopping it or leaving the mode asks where to save; when the logger is unplugged
// the recording is saved at once under a default name in the recording folder and the
// user is told where, so nothing recorded is lost.

#include "core/MeasurementHeader.h"
#include "logic/LiveRecording.h"
#include "logic/LiveSeries.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TProgramSettings;
class TQuerySequence;
class TUserPrompts;

class TRealTimeSession : public QObject {
    Q_OBJECT
  public:
    TRealTimeSession(TQuerySequence& sequence, TUserPrompts& prompts,
                     const TProgramSettings& settings, QObject* parent = nullptr);
    ~TRealTimeSession() override;

    // Milliseconds since the epoch; tests set a clock of their own.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t Now() const { return clock_(); }
    // Where recordings are proposed and saved by default.
    void SetRecordingFolder(const QString& folder) { folder_ = folder; }
    QString RecordingFolder() const { return folder_; }

    // The mode was entered: the values, dose and chart start afresh.
    void Enter();
    // The mode is left: a recording ends and is saved (the save question).
    void Leave();
    // The logger is gone: a recording ends and is saved under its default name.
    void LoggerGone();
    bool Active() const { return active_; }

    // One streamed value, as shown. A value that comes while the mode was not entered
    // starts the series.
    void TakeValue(const QString& shown);
    const TLiveSeries& Series() const { return series_; }
    // The unit of the running dose: the dose unit the value's unit integrates to, else the
    // logger's dose unit.
    QString DoseUnit() const;

    void StartRecording();
    // Ends the recording and asks where to save it.
    void StopRecording();
    bool Recording() const { return recording_ != nullptr; }
    const TLiveRecording* CurrentRecording() const { return recording_.get(); }
    // The name a recording is proposed or saved under: "Real time YYYY-MM-DD hh-mm-ss.csv"
    // after its start, in the recording folder.
    QString DefaultRecordingName() const;

  Q_SIGNALS:
    void recordingChanged(bool recording);
    void recordingSaved(const QString& fileName);

  private:
    enum class TEnd { Ask, SaveAtOnce };
    void EndRecording(TEnd end);
    bool SaveAtOnce(const TLiveRecording& recording, const QString& fileName);
    void AskWhereToSave(const TLiveRecording& recording);
    TMeasurementHeader FileHeader() const;

    TQuerySequence& sequence_;
    TUserPrompts& prompts_;
    const TProgramSettings& settings_;
    std::function<std::int64_t()> clock_;
    QString folder_;
    bool active_ = false;
    TLiveSeries series_;
    std::unique_ptr<TLiveRecording> recording_;
    TMeasurementHeader logger_; // what the logger reported about itself
};
