/*
 * Converts between the six irradiance and dose units through a table that gives each unit its
 * kind, its power of ten against W/m² or J/m², and its shown text. RecogniseUnit reads a written
 * unit into that table's order, UnitFactor gives the plain multiplier, and ConvertUnit shifts the
 * exponent of the value's shortest decimal text instead of multiplying. TUnitConversion applies
 * these between a measurement's unit and the shown one, reaching the doses through DoseUnitFor.
 */
#include "core/Units.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Each unit as a power of ten of W/m² or J/m²: 1 mW/cm² = 10 W/m², 1 µW/cm² = 0.01 W/m².
struct TUnitInfo {
    bool dose;
    int powerOfTen;
    const char16_t* text;
};

// The entries must follow the order of TUnit, because info and RecogniseUnit turn enum values and
// indices into each other.
constexpr std::array<TUnitInfo, 6> Units = {{
    {false, 0, u"W/m\u00b2"},
    {false, 1, u"mW/cm\u00b2"},
    {false, -2, u"\u00b5W/cm\u00b2"},
    {true, 0, u"J/m\u00b2"},
    {true, 1, u"mJ/cm\u00b2"},
    {true, -2, u"\u00b5J/cm\u00b2"},
}};

const TUnitInfo& info(TUnit unit) {
    return Units[static_cast<std::size_t>(unit)];
}

// Powers of ten from 10^0 to 10^3, all exact in a double.
constexpr std::array<double, 4> PowersOfTen = {1, 10, 100, 1000};

// Removes prefix from the front of text, ignoring case, and tells whether it was there.
bool consume(QStringView& text, QStringView prefix) {
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    text = text.mid(prefix.size());
    return true;
}

} // namespace

std::optional<TUnit> RecogniseUnit(QStringView text) {
    QString compact;
    for (const QChar c : text)
        if (!c.isSpace())
            compact.append(c);
    QStringView rest(compact);

    // The prefix: none, milli or micro (the micro sign, the Greek mu or a plain u).
    int scale = 0;
    // The prefix test is case-sensitive, so "MW/cm2" gets no prefix and then fails the W test at
    // its M.
    if (rest.startsWith(u'm')) {
        scale = 1;
        rest = rest.mid(1);
    } else if (rest.startsWith(u'\u00b5') || rest.startsWith(u'\u03bc') || rest.startsWith(u'u')) {
        scale = -2;
        rest = rest.mid(1);
    }
    bool dose = false;
    if (consume(rest, u"J"))
        dose = true;
    else if (!consume(rest, u"W"))
        return std::nullopt;
    if (!consume(rest, u"/"))
        return std::nullopt;
    const bool centimetres = consume(rest, u"cm");
    if (!centimetres && !consume(rest, u"m"))
        return std::nullopt;
    if (rest != u"2" && rest != u"\u00b2" && rest != u"^2")
        return std::nullopt;
    // Only the three pairs of prefix and area the program shows.
    if (centimetres != (scale != 0))
        return std::nullopt;
    for (std::size_t i = 0; i < Units.size(); ++i)
        if (Units[i].dose == dose && Units[i].powerOfTen == scale)
            return static_cast<TUnit>(i);
    return std::nullopt;
}

QString UnitText(TUnit unit) {
    return QString::fromUtf16(info(unit).text);
}

bool IsDoseUnit(TUnit unit) {
    return info(unit).dose;
}

TUnit DoseUnitFor(TUnit unit) {
    for (std::size_t i = 0; i < Units.size(); ++i)
        if (Units[i].dose && Units[i].powerOfTen == info(unit).powerOfTen)
            return static_cast<TUnit>(i);
    return unit;
}

std::optional<double> UnitFactor(TUnit from, TUnit to) {
    if (IsDoseUnit(from) != IsDoseUnit(to))
        return std::nullopt;
    const int power = info(from).powerOfTen - info(to).powerOfTen;
    // Example: mW/cm² to W/m² gives a power of 1 - 0 = 1 and a factor of 10; µW/cm² to mW/cm²
    // gives -3 and a factor of 1/1000. Powers stay within -3 to 3.
    return power >= 0 ? PowersOfTen[power] : 1.0 / PowersOfTen[-power];
}

std::optional<double> ConvertUnit(double value, TUnit from, TUnit to) {
    if (IsDoseUnit(from) != IsDoseUnit(to))
        return std::nullopt;
    const int power = info(from).powerOfTen - info(to).powerOfTen;
    // With the same scale, or with an infinite or NaN value, the value is simply multiplied; the
    // factor exists because the kinds matched above.
    if (power == 0 || !std::isfinite(value))
        return value * *UnitFactor(from, to);
    // Moves the decimal point of the shortest text that reads back as the value, so that
    // 0.07 J/m² gives 7 µJ/cm², not the 7.000000000000001 of 0.07 x 100.
    char text[64];
    // Scientific format without a precision gives the shortest text that reads back as the value,
    // for example 0.07 as 7e-02.
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    const std::string_view digits(text, static_cast<std::size_t>(end - text));
    const std::size_t e = digits.find('e');
    int exponent = 0;
    const char* exponentStart = text + e + 1;
    // from_chars takes no leading '+', so it is skipped.
    std::from_chars(exponentStart + (*exponentStart == '+' ? 1 : 0), end, exponent);
    const std::string shifted =
        std::string(digits.substr(0, e)) + 'e' + std::to_string(exponent + power);
    double result = 0;
    std::from_chars(shifted.data(), shifted.data() + shifted.size(), result);
    return result;
}

namespace {

double convertFigure(double value, std::optional<TUnit> from, std::optional<TUnit> to) {
    // A missing unit, or an irradiance paired with a dose, leaves the value unchanged.
    return from && to ? ConvertUnit(value, *from, *to).value_or(value) : value;
}

std::optional<TUnit> doseUnit(std::optional<TUnit> unit) {
    return unit ? std::optional(DoseUnitFor(*unit)) : std::nullopt;
}

} // namespace

double TUnitConversion::Irradiance(double value) const {
    return convertFigure(value, From, To);
}

double TUnitConversion::Dose(double value) const {
    // Both units are first mapped to their dose units: with From mW/cm² and To W/m², 5 mJ/cm²
    // gives 50 J/m².
    return convertFigure(value, doseUnit(From), doseUnit(To));
}

double TUnitConversion::IrradianceBack(double value) const {
    return convertFigure(value, To, From);
}

double TUnitConversion::DoseBack(double value) const {
    return convertFigure(value, doseUnit(To), doseUnit(From));
}

double TUnitConversion::DoseFactor() const {
    return From && To ? UnitFactor(DoseUnitFor(*From), DoseUnitFor(*To)).value_or(1.0) : 1.0;
}
