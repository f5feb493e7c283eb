#pragma once
// The irradiance and dose units the program converts between. Other units are shown as the
// measurement names them, without conversion.

#include <QString>
#include <QStringView>
#include <optional>

enum class TUnit {
    WattPerSquareMetre,
    MilliwattPerSquareCentimetre,
    MicrowattPerSquareCentimetre,
    JoulePerSquareMetre,
    MillijoulePerSquareCentimetre,
    MicrojoulePerSquareCentimetre,
};

// The unit a text names, as loggers, files and users write it: "mW/cm2", "W/m²", "µW/cm^2",
// "uW/cm2", "mJ / cm2"; blanks and the case of W, J and the area are not significant, the
// prefix is ("MW" is not "mW"). Nothing for any other unit.
std::optional<TUnit> RecogniseUnit(QStringView text);

// The unit's text as the program shows it ("mW/cm²").
QString UnitText(TUnit unit);

bool IsDoseUnit(TUnit unit);

// The dose unit an irradiance in `unit` integrates to over seconds (mW/cm² gives mJ/cm²); a
// dose unit gives itself.
TUnit DoseUnitFor(TUnit unit);

// What a value in `from` is multiplied by to give it in `to` (10 from mW/cm² to W/m²);
// nothing between an irradiance and a dose unit.
std::optional<double> UnitFactor(TUnit from, TUnit to);

// `value` in `from` written in `to`: the decimal point of the value's shortest text moved, so
// that 0.07 J/m² reads 7 µJ/cm² exactly. For a single figure; a long series of values is
// quicker multiplied by UnitFactor. Nothing between an irradiance and a dose unit.
std::optional<double> ConvertUnit(double value, TUnit from, TUnit to);

// Figures from a measurement's unit to the unit they are shown in, and back for what the
// user gives in the shown unit, each by ConvertUnit; doses go between the matching dose
// units. Without both units every figure stays as it is.
struct TUnitConversion {
    std::optional<TUnit> From; // the measurement's irradiance unit
    std::optional<TUnit> To;   // the irradiance unit shown

    double Irradiance(double value) const;
    double Dose(double value) const;
    double IrradianceBack(double value) const;
    double DoseBack(double value) const;
    // What a long series of doses is multiplied by (1 without both units).
    double DoseFactor() const;
};
