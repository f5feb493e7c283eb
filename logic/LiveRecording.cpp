/*
 * Turns values that arrive at irregular times into the equally spaced samples of a measurement
 * file. AdvanceTo moves a cursor from the last time it covered up to a given time, in pieces that
 * end at the next sample boundary or at the end of the current hold. Covered time adds value × ms
 * to area_, and uncovered time opens or extends a gap. Add first advances to the value's time,
 * then starts a new hold; Finish advances once more and freezes the recording. Write stamps the
 * header and formats the collected samples and gap lines.
 */
#include "logic/LiveRecording.h"

#include "core/Formats.h"
#include "core/MeasurementFile.h"
#include "core/SampleTable.h"
#include "core/Translation.h"
#include "logic/LiveSeries.h"
#include "logic/MeasurementWriter.h"

#include <QDateTime>
#include <algorithm>
#include <string>

namespace {

// Local clock time to the whole second; the milliseconds are dropped by the format.
QString clockText(double ms) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms))
        .toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TLiveRecording::TLiveRecording(std::int64_t startMs, int rate, std::optional<double> held,
                               std::int64_t heldSinceMs)
    : startMs_(startMs), rate_(std::max(rate, 1)), cursorMs_(static_cast<double>(startMs)) {
    // A value received before the start counts only if its hold has not run out by then: received
    // 1500 ms before start with a 2000 ms hold, it covers the first 500 ms.
    if (held && startMs - heldSinceMs <= TLiveSeries::MaxHoldMs) {
        holding_ = true;
        value_ = *held;
        holdUntilMs_ = static_cast<double>(heldSinceMs + TLiveSeries::MaxHoldMs);
    }
}

double TLiveRecording::Boundary(std::size_t sample) const {
    // Computed from the start each time rather than summed up, so rounding does not drift; at rate
    // 10, Boundary(3) is start + 300 ms, the end of sample 2.
    return static_cast<double>(startMs_) + static_cast<double>(sample) * 1000.0 / rate_;
}

void TLiveRecording::AdvanceTo(std::int64_t atMs) {
    const double until = static_cast<double>(atMs);
    const double sampleMs = 1000.0 / rate_;
    while (cursorMs_ < until) {
        // The end of the sample being filled, whose index is samples_.size().
        const double boundary = Boundary(samples_.size() + 1);
        double end = std::min(until, boundary);
        // The piece is cut at the hold's end, so time after it becomes a gap. Example at rate 1: a
        // hold until start+2000 and Add at start+2500 give two full samples, then a gap from 2000
        // to 2500, with no sample pushed yet.
        if (holding_ && cursorMs_ < holdUntilMs_) {
            end = std::min(end, holdUntilMs_);
            area_ += value_ * (end - cursorMs_);
            inGap_ = false;
        } else if (inGap_) {
            gaps_.back().toMs = end;
        } else {
            gaps_.push_back({cursorMs_, end});
            inGap_ = true;
        }
        cursorMs_ = end;
        // Exact comparison works because end is set to boundary itself by std::min. Dividing area
        // by the sample length gives the mean, and gap time adds 0.
        if (end == boundary) {
            samples_.push_back(area_ / sampleMs);
            area_ = 0;
        }
    }
}

void TLiveRecording::Add(std::int64_t atMs, double value) {
    if (finished_ || atMs < startMs_)
        return;
    AdvanceTo(atMs);
    holding_ = true;
    value_ = value;
    // The hold runs from the value's own arrival.
    holdUntilMs_ = static_cast<double>(atMs + TLiveSeries::MaxHoldMs);
    // A later silence then opens a new gap entry instead of extending the old one.
    inGap_ = false;
}

void TLiveRecording::Finish(std::int64_t atMs) {
    if (finished_)
        return;
    // Area left after the last boundary is never pushed, so only whole samples remain.
    AdvanceTo(std::max(atMs, startMs_));
    finished_ = true;
}

QStringList TLiveRecording::GapLines() const {
    QStringList lines;
    for (const TGap& g : gaps_)
        if (g.toMs > g.fromMs)
            lines.append(Tr(QStringLiteral("No values from %1 to %2, written as 0."))
                             .arg(clockText(g.fromMs), clockText(g.toMs)));
    return lines;
}

void TLiveRecording::Write(const QString& fileName, TMeasurementHeader h) const {
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs_);
    h.StartDate = *EncodeDate(start.date().year(), start.date().month(), start.date().day());
    h.StartTime = *EncodeTime(start.time().hour(), start.time().minute(), start.time().second());
    h.SampleRate = rate_;
    // Duration is in days: 36000 samples at rate 10 are 3600 s, which is 1/24.
    h.Duration = static_cast<double>(samples_.size()) / (rate_ * 86400.0);

    TSampleTable table;
    table.Reset({Tr(QStringLiteral("Time")), Tr(QStringLiteral("Irradiance"))});
    table.Reserve(samples_.size(), samples_.size() * 16);
    for (std::size_t k = 0; k < samples_.size(); ++k) {
        // Seconds since the start, three decimals, with the header's decimal character: sample 5
        // at rate 4 gives "1.250", or "1,250" with a comma.
        const std::string time = QString::number(static_cast<double>(k) / rate_, 'f', 3)
                                     .replace(QLatin1Char('.'), h.Decimal)
                                     .toStdString();
        const std::string value = FormatGeneral(samples_[k], 8, h.Decimal).toStdString();
        const std::string_view cells[2] = {time, value};
        table.AppendRow(cells, 2);
    }
    QStringList memo{Tr(QStringLiteral("Recorded in real time from %1; each value holds until the "
                                       "next, for at most %2 s."))
                         .arg(start.toString(QStringLiteral("HH:mm:ss")))
                         .arg(TLiveSeries::MaxHoldMs / 1000)};
    memo += GapLines();
    WriteMeasurement(fileName, h, memo, table);
}
