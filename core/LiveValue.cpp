/*
 * Splits a shown live reading at its first blank into a number, read by ParseReplyNumber, and the
 * trimmed unit text after it.
 */
#include "core/LiveValue.h"

#include "core/Replies.h"

#include <cmath>

std::optional<TLiveValue> ParseLiveValue(const QString& shown) {
    const QString text = shown.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    double value = 0;
    // A NaN or infinite reading is refused too.
    if (!ParseReplyNumber(blank < 0 ? text : text.left(blank), value) || !std::isfinite(value))
        return std::nullopt;
    return TLiveValue{value, blank < 0 ? QString() : text.mid(blank + 1).trimmed()};
}
