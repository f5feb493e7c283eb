#pragma once
// A value the logger streams in real-time mode, as the display shows it ("1234.56 mW/cm2"):
// the number (written with ".") and the unit after it.

#include <QString>
#include <optional>

struct TLiveValue {
    double value = 0;
    QString unit; // as received, blanks around it dropped; may be empty
};

// Nothing when the text does not begin with a number (a blank or the end after it).
std::optional<TLiveValue> ParseLiveValue(const QString& shown);
