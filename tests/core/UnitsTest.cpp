// Irradiance and dose units: recognising their texts and converting between them.

#include "core/Units.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(UnitsTest, RecognisesTheSpellingsInUse) {
    struct Case {
        const char16_t* text;
        std::optional<TUnit> unit;
    };
    // The spellings must match across micro sign, Greek mu and ASCII u, superscript or ASCII two,
    // a caret, blanks and the case of w and cm, yet a capital M must not be read as milli. Near
    // misses with the wrong area, power or a trailing letter, and the empty text, give no unit
    // rather than a close one.
    const Case cases[] = {
        {u"\u00b5W/cm2", TUnit::MicrowattPerSquareCentimetre}, // micro sign, as the logger sends
        {u"\u03bcW/cm\u00b2", TUnit::MicrowattPerSquareCentimetre}, // Greek mu, superscript two
        {u"uW/cm2", TUnit::MicrowattPerSquareCentimetre},
        {u"mW/cm2", TUnit::MilliwattPerSquareCentimetre},
        {u" mw / CM^2 ", TUnit::MilliwattPerSquareCentimetre},
        {u"W/m2", TUnit::WattPerSquareMetre},
        {u"W/m\u00b2", TUnit::WattPerSquareMetre},
        {u"J/m2", TUnit::JoulePerSquareMetre},
        {u"mJ/cm2", TUnit::MillijoulePerSquareCentimetre},
        {u"\u00b5J/cm2", TUnit::MicrojoulePerSquareCentimetre},
        {u"MW/cm2", std::nullopt}, // mega, not milli
        {u"W/cm2", std::nullopt},
        {u"mW/m2", std::nullopt},
        {u"mW/cm3", std::nullopt},
        {u"mW/cm2s", std::nullopt},
        {u"lx", std::nullopt},
        {u"", std::nullopt},
    };
    // The message prints the text, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(RecogniseUnit(QStringView(c.text)), c.unit)
            << QString::fromUtf16(c.text).toStdString();

    // Round trip: the text UnitText writes for each of the six units is recognised as that same
    // unit.
    for (const TUnit unit :
         {TUnit::WattPerSquareMetre, TUnit::MilliwattPerSquareCentimetre,
          TUnit::MicrowattPerSquareCentimetre, TUnit::JoulePerSquareMetre,
          TUnit::MillijoulePerSquareCentimetre, TUnit::MicrojoulePerSquareCentimetre})
        EXPECT_EQ(RecogniseUnit(UnitText(unit)), unit) << UnitText(unit).toStdString();
    // The written form uses the micro sign U+00B5 and a superscript two.
    EXPECT_EQ(UnitText(TUnit::MicrojoulePerSquareCentimetre), QStringLiteral("\u00b5J/cm\u00b2"));
}

// ConvertUnit is held to exact equality, so 300 µW/cm² must give exactly the double 0.3. Value
// times UnitFactor is only checked with EXPECT_DOUBLE_EQ, which allows a few units in the last
// place. Factors follow from 1 mW/cm² = 10 W/m² and 1 µW/cm² = 0.01 W/m².
TEST(UnitsTest, ConvertsBothWays) {
    using U = TUnit;
    struct Case {
        TUnit from, to;
        double value, converted;
    };
    // 1 mW/cm² = 1e-3 W / 1e-4 m² = 10 W/m²; 1 µW/cm² = 0.01 W/m².
    const Case cases[] = {
        {U::MilliwattPerSquareCentimetre, U::WattPerSquareMetre, 1, 10},
        {U::WattPerSquareMetre, U::MilliwattPerSquareCentimetre, 10, 1},
        {U::MicrowattPerSquareCentimetre, U::WattPerSquareMetre, 250, 2.5},
        {U::WattPerSquareMetre, U::MicrowattPerSquareCentimetre, 2.5, 250},
        {U::MilliwattPerSquareCentimetre, U::MicrowattPerSquareCentimetre, 1.5, 1500},
        {U::MicrowattPerSquareCentimetre, U::MilliwattPerSquareCentimetre, 1500, 1.5},
        {U::MicrowattPerSquareCentimetre, U::MilliwattPerSquareCentimetre, 300, 0.3},
        {U::MillijoulePerSquareCentimetre, U::JoulePerSquareMetre, 3, 30},
        {U::JoulePerSquareMetre, U::MicrojoulePerSquareCentimetre, 0.07, 7},
        {U::MicrojoulePerSquareCentimetre, U::MicrojoulePerSquareCentimetre, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertUnit(c.value, c.from, c.to), c.converted)
            << c.value << " " << UnitText(c.from).toStdString();
        // ASSERT ends the case before an empty optional would be dereferenced.
        ASSERT_TRUE(UnitFactor(c.from, c.to));
        EXPECT_DOUBLE_EQ(c.value * *UnitFactor(c.from, c.to), c.converted);
    }
    // Irradiance and dose are different quantities, so neither a conversion nor a factor exists
    // between them.
    EXPECT_EQ(ConvertUnit(1, U::WattPerSquareMetre, U::JoulePerSquareMetre), std::nullopt);
    EXPECT_EQ(UnitFactor(U::MillijoulePerSquareCentimetre, U::MilliwattPerSquareCentimetre),
              std::nullopt);
}

// Each irradiance unit maps to the dose unit with the same prefix and area; a dose unit maps to
// itself.
TEST(UnitsTest, DoseUnitOfAnIrradianceUnit) {
    using U = TUnit;
    const std::pair<TUnit, TUnit> pairs[] = {
        {U::WattPerSquareMetre, U::JoulePerSquareMetre},
        {U::MilliwattPerSquareCentimetre, U::MillijoulePerSquareCentimetre},
        {U::MicrowattPerSquareCentimetre, U::MicrojoulePerSquareCentimetre},
        {U::MillijoulePerSquareCentimetre, U::MillijoulePerSquareCentimetre},
    };
    for (const auto& [irradiance, dose] : pairs)
        EXPECT_EQ(DoseUnitFor(irradiance), dose) << UnitText(irradiance).toStdString();
}

} // namespace
