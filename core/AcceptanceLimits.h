#pragma once
// Acceptance limits: the dose, peak and pass count a process requires of a run, and the
// verdict of a measurement against them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A named set of limits, each optional and inclusive (a dose equal to min_dose passes).
struct TLimitProfile {
    std::string Name;
    std::optional<double> MinDose, MaxDose; // in the dose unit
    std::optional<double> MinPeak, MaxPeak; // in the irradiance unit
    std::optional<long long> MinPasses, MaxPasses;
};

// What a run is judged by.
struct TRunFigures {
    double Dose = 0;
    double Peak = 0;
    long long Passes = 0;
};

// A limit the run did not keep: its key ("min_dose", "max_dose", "min_peak", "max_peak",
// "min_passes", "max_passes"), the run's value and the limit.
struct TFailedLimit {
    std::string Limit;
    double Measured = 0;
    double Value = 0;
};

struct TVerdict {
    std::string Profile;
    bool Pass = true;
    std::vector<TFailedLimit> Failed; // in the order of the keys above
};

// The verdict of `run` against `profile`. A value that is not a number fails every limit on it.
TVerdict JudgeRun(const TLimitProfile& profile, const TRunFigures& run);

// Limits written inline, "min_dose=150,max_peak=2.5": keys as above, numbers with "." as the
// decimal character, blanks around keys and numbers allowed. The profile has no name.
struct TLimitsParse {
    std::optional<TLimitProfile> Profile;
    std::string Error; // why the text was refused, when it was
};
TLimitsParse ParseLimits(std::string_view text);
