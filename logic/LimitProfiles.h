#pragma once
// The acceptance limit profiles kept in the program's settings, read without a window. Each
// profile is a group of its own under "LimitProfiles", named after the profile, holding any of
// the keys min_dose, max_dose, min_peak, max_peak (numbers with "." as decimal character),
// min_passes and max_passes (whole numbers). A key that is missing or empty sets no limit.
//
//   [LimitProfiles]
//   Conveyor%20A\min_dose=150
//   Conveyor%20A\max_peak=2.5

#include "core/AcceptanceLimits.h"

#include <QString>
#include <QStringList>

// The names of the profiles kept, sorted.
QStringList LimitProfileNames();

// The profile of that name, or why there is none: no profile of that name, or a stored value
// that is not a limit.
TLimitsParse ReadLimitProfile(const QString& name);

// Keeps the profile under its name, replacing a profile of that name: its set limits written
// as the keys above, the limits it does not set left out. False for an empty name or one
// holding "/" or "\" (the settings would take it for a group path).
bool WriteLimitProfile(const TLimitProfile& profile);
// Takes the profile of that name out of the settings.
void RemoveLimitProfile(const QString& name);
