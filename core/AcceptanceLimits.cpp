/*
 * Judges a run's dose, peak and pass count against a profile of optional limits, and builds such a
 * profile from inline text. Keys fixes both the order in which JudgeRun reports failed limits and
 * the index ParseLimits uses to pick a field and to spot repeats. ParseLimits returns at its first
 * refusal, so at most one error message comes back. It checks each minimum against its maximum
 * only after every item has been read.
 */
#include "core/AcceptanceLimits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Indices 0 to 3 are the double limits and 4 and 5 the pass counts; JudgeRun's key order and
// ParseLimits' field choice both rely on this order.
constexpr std::array<std::string_view, 6> Keys = {"min_dose", "max_dose",   "min_peak",
                                                  "max_peak", "min_passes", "max_passes"};

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string quoted(std::string_view s) {
    std::string text(1, '"');
    text.append(s).push_back('"');
    return text;
}

std::string allKeys() {
    std::string text;
    for (const std::string_view key : Keys)
        text += (text.empty() ? "" : ", ") + std::string(key);
    return text;
}

// A finite number with "." as decimal character and nothing else around it.
std::optional<double> parseNumber(std::string_view s) {
    // from_chars does not accept a leading plus sign, so one is dropped first; the empty check
    // comes after parsing, so "+" alone is still refused.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing text such as "2,5" or "150 mW" leaves end short of the view's end and is refused,
    // as are "inf" and "nan" through isfinite.
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

TVerdict JudgeRun(const TLimitProfile& profile, const TRunFigures& run) {
    TVerdict verdict;
    verdict.Profile = profile.Name;
    // An unset limit is skipped. A NaN measurement makes both comparisons false, so it fails each
    // limit that is set.
    const auto check = [&](std::string_view key, double measured, const auto& limit, bool minimum) {
        if (!limit)
            return;
        const double value = static_cast<double>(*limit);
        const bool kept = minimum ? measured >= value : measured <= value;
        if (!kept)
            verdict.Failed.push_back({std::string(key), measured, value});
    };
    const double passes = static_cast<double>(run.Passes);
    check(Keys[0], run.Dose, profile.MinDose, true);
    check(Keys[1], run.Dose, profile.MaxDose, false);
    check(Keys[2], run.Peak, profile.MinPeak, true);
    check(Keys[3], run.Peak, profile.MaxPeak, false);
    check(Keys[4], passes, profile.MinPasses, true);
    check(Keys[5], passes, profile.MaxPasses, false);
    verdict.Pass = verdict.Failed.empty();
    return verdict;
}

TLimitsParse ParseLimits(std::string_view text) {
    TLimitProfile profile;
    std::array<bool, Keys.size()> seen{};
    if (trimmed(text).empty())
        return {std::nullopt, "No limits given; write them as min_dose=150,max_peak=2.5"};
    // Each turn takes the text up to the next comma: "min_dose=150, max_peak=2.5" gives
    // "min_dose=150", then " max_peak=2.5", after which no comma remains and the loop ends. A
    // trailing comma leaves an empty item, which is refused.
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t equals = item.find('=');
        const std::string_view key = trimmed(item.substr(0, equals));
        if (trimmed(item).empty())
            return {std::nullopt, "A limit is missing between two commas or at an end"};
        if (equals == std::string_view::npos)
            return {std::nullopt,
                    "The limit " + quoted(trimmed(item)) + " has no value; write it as key=number"};
        std::size_t index = 0;
        while (index < Keys.size() && Keys[index] != key)
            ++index;
        if (index == Keys.size())
            return {std::nullopt, "Unknown limit " + quoted(key) + "; known are " + allKeys()};
        // A repeated key is refused rather than overwriting the earlier value.
        if (seen[index])
            return {std::nullopt, "The limit " + quoted(key) + " is given twice"};
        seen[index] = true;

        const std::string_view number = trimmed(item.substr(equals + 1));
        const std::optional<double> value = parseNumber(number);
        if (!value)
            return {std::nullopt, "The value " + quoted(number) + " of " + std::string(key) +
                                      " is not a number (write decimals with \".\")"};
        if (index >= 4) {
            // Pass counts must be whole. Magnitudes above 1e15 are refused so that the conversion
            // to long long stays in range and exact.
            if (*value != std::floor(*value) || std::fabs(*value) > 1e15)
                return {std::nullopt, "The value " + quoted(number) + " of " + std::string(key) +
                                          " is not a whole number of passes"};
            (index == 4 ? profile.MinPasses : profile.MaxPasses) = static_cast<long long>(*value);
        } else {
            std::optional<double>* const targets[] = {&profile.MinDose, &profile.MaxDose,
                                                      &profile.MinPeak, &profile.MaxPeak};
            *targets[index] = *value;
        }
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }

    // Equal minimum and maximum are allowed, since both limits are inclusive; only a minimum above
    // its maximum is refused.
    const auto contradicts = [](const auto& low, const auto& high) {
        return low && high && *low > *high;
    };
    if (contradicts(profile.MinDose, profile.MaxDose))
        return {std::nullopt, "min_dose is greater than max_dose"};
    if (contradicts(profile.MinPeak, profile.MaxPeak))
        return {std::nullopt, "min_peak is greater than max_peak"};
    if (contradicts(profile.MinPasses, profile.MaxPasses))
        return {std::nullopt, "min_passes is greater than max_passes"};
    return {profile, {}};
}
