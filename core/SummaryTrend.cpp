#include "core/SummaryTrend.h"

#include "core/Units.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A unit as the measurements name it: a unit the program knows by what it is, any other by
// its text.
struct TNamedUnit {
    std::optional<TUnit> known;
    QString text;

    explicit TNamedUnit(const QString& name)
        : known(RecogniseUnit(name)), text(known ? UnitText(*known) : name.trimmed()) {}
    bool operator==(const TNamedUnit& other) const {
        return known ? known == other.known : !other.known && text == other.text;
    }
};

// The unit most of the names give; of equal counts the one named first.
TNamedUnit commonUnit(const std::vector<QString>& names) {
    std::vector<std::pair<TNamedUnit, int>> counts;
    for (const QString& name : names) {
        const TNamedUnit unit(name);
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& entry) { return entry.first == unit; });
        if (it == counts.end())
            counts.emplace_back(unit, 1);
        else
            ++it->second;
    }
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > best->second)
            best = it;
    return best->first;
}

// value, named in `from`, in the unit `to`; nothing when it cannot be converted.
std::optional<double> inUnit(double value, const QString& from, const TNamedUnit& to,
                             bool& converted) {
    const TNamedUnit unit(from);
    if (unit == to)
        return value;
    if (!unit.known || !to.known)
        return std::nullopt;
    const std::optional<double> result = ConvertUnit(value, *unit.known, *to.known);
    converted = converted || result.has_value();
    return result;
}

} // namespace

double StartKey(double startDate, double startTime) {
    constexpr double unixEpochDay = 25569; // 1 January 1970, in days since 30 December 1899
    // The clock time to the millisecond, as the summary's start text gives it.
    const long long ms = std::llround(std::fabs(startTime) * 86400000.0) % 86400000;
    return (std::floor(startDate) - unixEpochDay) * 86400.0 + static_cast<double>(ms) / 1000.0;
}

TSummaryTrend SummaryTrend(const std::vector<TMeasurementSummary>& summaries) {
    TSummaryTrend trend;
    if (summaries.empty())
        return trend;
    std::vector<QString> doseUnits;
    std::vector<QString> peakUnits;
    for (const TMeasurementSummary& s : summaries) {
        doseUnits.push_back(s.DoseUnit);
        peakUnits.push_back(s.Unit);
    }
    const TNamedUnit doseUnit = commonUnit(doseUnits);
    const TNamedUnit peakUnit = commonUnit(peakUnits);
    trend.DoseUnit = doseUnit.text;
    trend.PeakUnit = peakUnit.text;
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const TMeasurementSummary& s = summaries[i];
        const std::optional<double> dose = inUnit(s.Dose, s.DoseUnit, doseUnit, trend.Converted);
        const std::optional<double> peak = inUnit(s.Max, s.Unit, peakUnit, trend.Converted);
        if (dose && peak)
            trend.Points.push_back(
                {static_cast<int>(i), StartKey(s.StartDate, s.StartTime), *dose, *peak});
        else
            trend.LeftOut.append(s.ShownFile);
    }
    return trend;
}
