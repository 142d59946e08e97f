#include <gtest/gtest.h>

#include "KelvoUI/suite/AppIdentity.hpp"

#include <type_traits>

using namespace kelvo::ui;

TEST(AppIdentityTest, RowsAndLookups) {
    const auto& all = AppIdentity::all();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.front(), AppIdentity::hub());
    EXPECT_EQ(all.back(), AppIdentity::cad());
    EXPECT_EQ(std::count(all.begin(), all.end(), AppIdentity::officeLight()), 0);

    EXPECT_EQ(AppIdentity::cad().bundleIdentifier, "com.kelvocreative.kelvocad");
    EXPECT_EQ(AppIdentity::cad().glyph, KelvoGlyph::ruler);
    EXPECT_EQ(AppIdentity::cad().accentColor, *DesignTokens::KelvoColor::fromHex("#4B5563"));
    EXPECT_EQ(AppIdentity::officeLight().name, "KelvoOffice Light");

    EXPECT_EQ(AppIdentity::identity("KelvoCAD"), AppIdentity::cad());
    EXPECT_EQ(AppIdentity::identity("kelvocad"), std::nullopt);
    EXPECT_EQ(AppIdentity::identity("KelvoOfficeLight"), AppIdentity::officeLight());
    EXPECT_EQ(AppIdentity::identityForBundleIdentifier("com.kelvocreative.kelvoofficelight"),
              AppIdentity::officeLight());
    EXPECT_EQ(AppIdentity::identityForBundleIdentifier("com.kelvocreative.kelvopdf"), AppIdentity::pdf());
    EXPECT_EQ(AppIdentity::identityForBundleIdentifier(" com.kelvocreative.kelvopdf"), std::nullopt);
    EXPECT_EQ(AppIdentity::identityOrHub(""), AppIdentity::hub());
    EXPECT_EQ(AppIdentity::identityOrHub("KelvoText"), AppIdentity::text());
}

TEST(AppIdentityTest, DerivedValuesFollowTheIdAlone) {
    EXPECT_EQ(AppIdentity::defaultMeasurementUnit(std::optional<std::string_view>{"KelvoCAD"}),
              MeasurementUnit::millimeters);
    EXPECT_EQ(AppIdentity::defaultMeasurementUnit(std::optional<std::string_view>{"KelvoPhoto"}),
              MeasurementUnit::pixels);
    EXPECT_EQ(AppIdentity::defaultMeasurementUnit(std::optional<std::string_view>{"Unknown"}),
              MeasurementUnit::points);
    EXPECT_EQ(AppIdentity::defaultMeasurementUnit(std::nullopt), MeasurementUnit::points);

    EXPECT_EQ(AppIdentity::office().colorName(), "Violet");
    EXPECT_EQ(AppIdentity::officeLight().colorName(), "Custom");
    EXPECT_EQ(AppIdentity::officeLight().defaultMeasurementUnit(), MeasurementUnit::points);
    EXPECT_EQ(AppIdentity::cad().colorName(), "Graphit");

    // An identity is always given whole, its five values in field order.
    static_assert(!std::is_default_constructible_v<AppIdentity>);
    const AppIdentity handMade("KelvoMotion", "Anything", {0, 0, 0, 1}, KelvoGlyph::x, "x");
    EXPECT_EQ(handMade.name, "Anything");
    EXPECT_EQ(handMade.glyph, KelvoGlyph::x);
    EXPECT_EQ(handMade.bundleIdentifier, "x");
    EXPECT_EQ(handMade.colorName(), "Red");
    EXPECT_EQ(handMade.defaultMeasurementUnit(), MeasurementUnit::pixels);

    AppIdentity otherAccent = AppIdentity::cad();
    otherAccent.accentColor.alpha = 0.5;
    EXPECT_NE(otherAccent, AppIdentity::cad());
    EXPECT_EQ(std::hash<AppIdentity>{}(AppIdentity::cad()), std::hash<AppIdentity>{}(AppIdentity::cad()));
}

TEST(AppIdentityTest, MainBundleIdentifierDefaultsToApp) {
    EXPECT_EQ(AppIdentity::mainBundleIdentifier(), "app");
    AppIdentity::setMainBundleIdentifier(AppIdentity::cad().bundleIdentifier);
    EXPECT_EQ(AppIdentity::mainBundleIdentifier(), "com.kelvocreative.kelvocad");
    AppIdentity::setMainBundleIdentifier("app");
}

TEST(MeasurementUnitTest, RawValues) {
    EXPECT_EQ(rawValue(MeasurementUnit::millimeters), "millimeters");
    EXPECT_EQ(measurementUnit("inches"), MeasurementUnit::inches);
    EXPECT_EQ(measurementUnit("Inches"), std::nullopt);
    EXPECT_EQ(allMeasurementUnits.front(), MeasurementUnit::points);
}
