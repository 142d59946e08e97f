// Units of lengths: factors, the locale-free format, names and the stored form.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"

namespace kelvo_measurement_unit_tests {

using namespace kelvo::ui;
using U = MeasurementUnit;

// The digits are always passed; none means the unit's own.
template <class Einheit>
concept ohneZiffern = requires(Einheit unit) {
    format(unit, 1.0);
};
static_assert(!ohneZiffern<U>);

namespace {

class MeasurementUnitDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override { L10n::setOverrideLanguage(sprache_); }
    AppLanguage sprache_{};
};

TEST_F(MeasurementUnitDisplayTest, FactorsAreTheNearestDoubles) {
    EXPECT_EQ(pointsPerUnit(U::millimeters), 2.834645669291339);
    EXPECT_EQ(pointsPerUnit(U::centimeters), 28.346456692913385);
    EXPECT_NE(pointsPerUnit(U::centimeters), 10 * pointsPerUnit(U::millimeters));
    EXPECT_EQ(toPoints(U::millimeters, 1), 2.834645669291339);
    struct Fall {
        U unit;
        double erwartet;
    };
    for (const Fall& f : {Fall{U::inches, 1}, Fall{U::millimeters, 25.4}, Fall{U::centimeters, 2.54},
                          Fall{U::pixels, 72}, Fall{U::points, 72}})
        EXPECT_DOUBLE_EQ(toUnit(f.unit, 72), f.erwartet) << rawValue(f.unit);
}

// Ties go to the even digit of the binary value and a negative value keeps its sign, as C's "%.Nf".
TEST_F(MeasurementUnitDisplayTest, FormatsLikeCsFixedConversion) {
    struct Fall {
        U unit;
        double points;
        std::optional<int> digits;
        std::string zahl;
    };
    const Fall faelle[] = {
        {U::millimeters, 100, {}, "35.3"}, {U::inches, 36, {}, "0.50"}, {U::points, 36, {}, "36"},
        {U::points, 12.5, {}, "12"},       {U::points, 13.5, {}, "14"}, {U::points, -0.2, {}, "-0"},
        {U::centimeters, 72, 3, "2.540"},  {U::inches, 72, 0, "1"},     {U::pixels, 1.25, 1, "1.2"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(format(f.unit, f.points, f.digits), f.zahl + " " + suffix(f.unit))
            << rawValue(f.unit) << " " << f.points;
    EXPECT_EQ(format(U::millimeters, 100, std::nullopt), "35.3 mm");
}

// The process locale never reaches the number; the test fails when the locale cannot be set.
TEST_F(MeasurementUnitDisplayTest, GermanLocaleKeepsThePoint) {
    const std::string vorher = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is missing";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(format(U::millimeters, 100, std::nullopt), "35.3 mm");
    EXPECT_EQ(format(U::inches, 36, std::nullopt), "0.50 in");
    EXPECT_EQ(formatNumber(-0.2, 0), "-0");
    std::setlocale(LC_ALL, vorher.c_str());
}

TEST_F(MeasurementUnitDisplayTest, NamesAndKeys) {
    EXPECT_EQ(titleKey(U::inches), "unit.inches.title");
    EXPECT_EQ(suffixKey(U::inches), "unit.inches");
    for (const U unit : allMeasurementUnits) {
        EXPECT_NE(title(unit), titleKey(unit)) << rawValue(unit);
        EXPECT_NE(suffix(unit), suffixKey(unit)) << rawValue(unit);
    }
    L10n::setOverrideLanguage(AppLanguage::de);
    EXPECT_EQ(format(U::inches, 36, std::nullopt), "0.50 Zoll");
}

TEST_F(MeasurementUnitDisplayTest, RawValuesAreExact) {
    EXPECT_EQ(measurementUnit("millimeters"), U::millimeters);
    for (const char* text : {"Millimeters", "mm", "", " millimeters", "inch"})
        EXPECT_EQ(measurementUnit(text), std::nullopt) << text;
    for (const U unit : allMeasurementUnits)
        EXPECT_EQ(measurementUnitFromJSON(toJSON(unit)), unit);
    EXPECT_EQ(*toJSON(U::millimeters).asString(), "millimeters");
    try {
        measurementUnitFromJSON(kelvo::json::JSONValue("inch"));
        FAIL() << "a singular decoded";
    } catch (const MeasurementUnitError& e) {
        EXPECT_EQ(e.kind, MeasurementUnitError::Kind::unknownValue);
        EXPECT_EQ(e.context(), "inch");
    }
    EXPECT_THROW(measurementUnitFromJSON(kelvo::json::JSONValue(true)), MeasurementUnitError);
}

} // namespace

} // namespace kelvo_measurement_unit_tests
