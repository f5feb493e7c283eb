#pragma once
// The values streamed in real-time mode from the moment Record was pressed, put onto the
// equally spaced samples of a measurement file.
//
// The logger sends its values at its own pace; the file holds `rate` samples a second. A
// value holds until the next one arrives, but for at most TLiveSeries::MaxHoldMs (as the
// running dose counts it); each sample is the mean of that held value over the sample's
// interval. So the file's dose (sum of samples / rate) is the running dose of the same
// time, however unevenly the values came. Time that no value covers (a silence longer than
// the hold, or before the first value) is written as 0 and named in a memo line, so the
// file never claims a value nobody measured. Only whole samples are written.
//
// The samples are kept in memory (8 bytes each, at the file's rate whatever the logger's
// pace) until they are written.

#include "core/MeasurementHeader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class TLiveRecording {
  public:
    // Starts at startMs (milliseconds since the epoch) with rate samples a second (at least
    // 1); held is the value that holds at the start and when it arrived, if any.
    TLiveRecording(std::int64_t startMs, int rate, std::optional<double> held = {},
                   std::int64_t heldSinceMs = 0);

    void Add(std::int64_t atMs, double value);
    // Ends the recording at atMs: the samples up to there are complete, later values are
    // not taken.
    void Finish(std::int64_t atMs);
    bool Finished() const { return finished_; }

    std::int64_t StartMs() const { return startMs_; }
    int Rate() const { return rate_; }
    const std::vector<double>& Samples() const { return samples_; }
    // One line per stretch without values ("No values from 10:15:03 to 10:15:20 ...").
    QStringList GapLines() const;

    // Writes the samples as a measurement file through the checked save; header gives
    // everything but the start, the sample rate and the duration, which the recording sets.
    // Throws std::runtime_error with the message for the user when it cannot be written.
    void Write(const QString& fileName, TMeasurementHeader header) const;

  private:
    void AdvanceTo(std::int64_t atMs);
    double Boundary(std::size_t sample) const;

    std::int64_t startMs_;
    int rate_;
    bool holding_ = false;
    double value_ = 0;
    double holdUntilMs_ = 0;
    double cursorMs_ = 0;
    double area_ = 0; // value × ms within the sample being filled
    bool finished_ = false;
    bool inGap_ = false; // the time up to the cursor is a stretch without values
    std::vector<double> samples_;
    struct TGap {
        double fromMs;
        double toMs;
    };
    std::vector<TGap> gaps_;
};
