// Placeholders resolved from brand kit variables and role colours.
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/brandkits/BrandkitVariableResolver.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoPlatform/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

BrandkitVariable variable(const char* name, BrandkitVariable::Kind art,
                          std::optional<std::string> token = {}) {
    return {UUID::generate(), name, std::move(art), std::move(token)};
}

// Without a hex the kit has an accent as its sole colour. Brandkit::primaryColor() would fall back
// to that accent, which makes such a kit a good check that the resolver looks for the exact role.
Brandkit kitMitPrimaer(std::optional<const char*> hex) {
    Brandkit k = kelvo::assets::test::leeresBrandkit();
    k.id = UUID::generate();
    if (hex)
        k.colors = {BrandkitColor(UUID::generate(), "p", *hex, BrandkitColorRole::primary, std::nullopt)};
    k.colors.push_back(
        BrandkitColor(UUID::generate(), "a", "#445566", BrandkitColorRole::accent, std::nullopt));
    return k;
}

TEST(BrandkitResolverTest, BuiltInTokensComeFromTheFirstKitWithThatRole) {
    const Brandkit a = kitMitPrimaer(std::nullopt);
    const Brandkit b = kitMitPrimaer("#112233");
    // Kit a has no primary, so the search moves on to b and does not answer with a's accent
    // "#445566". Tokens match exactly, including case and inner spaces, and a placeholder that
    // finds no value stays in the text, braces included.
    const std::pair<const char*, const char*> faelle[] = {
        {"{{brand.primary}}", "#112233"},
        {"{{ brand.primary }}", "{{ brand.primary }}"},
        {"{{Brand.Primary}}", "{{Brand.Primary}}"},
        {"{{brand.accent}} und {{brand.accent}}", "#445566 und #445566"},
        {"{{brand.neutral}}", "{{brand.neutral}}"},
        {"ohne Platzhalter", "ohne Platzhalter"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(BrandkitVariableResolver::resolve(ein, std::vector<Brandkit>{a, b}), aus) << ein;
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{brand.primary}}", std::vector<Brandkit>{}),
              "{{brand.primary}}");
    // Both kits have a primary here, so the order of the list decides.
    const Brandkit c = kitMitPrimaer("#AAAAAA");
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{brand.primary}}", std::vector<Brandkit>{c, b}), "#AAAAAA");
}

TEST(BrandkitResolverTest, ValueTextsOfTheVariableKinds) {
    using V = BrandkitVariable;
    EXPECT_EQ(BrandkitVariables::valueText(variable("m", V::Measurement{12, "pt"})), "12.0pt");
    EXPECT_EQ(BrandkitVariables::valueText(variable("s", V::Spacing{2.5, "mm"})), "2.5mm");
    EXPECT_EQ(BrandkitVariables::valueText(variable("f", V::Font{"Inter", std::nullopt, std::nullopt})),
              "Inter");
    // Family, size and weight are joined by ", " and absent parts leave no gap. The size follows
    // the number format, so 14 becomes "14.0".
    EXPECT_EQ(BrandkitVariables::valueText(variable("f", V::Font{"Inter", 14, BrandkitFontWeight::bold})),
              "Inter, 14.0, bold");
    EXPECT_EQ(BrandkitVariables::valueText(
                  variable("f", V::Font{"Inter", std::nullopt, BrandkitFontWeight::medium})),
              "Inter, medium");
    // An empty hex yields no text even though a role is set; the role is not followed to a colour
    // of the kit.
    EXPECT_EQ(BrandkitVariables::valueText(variable("c", V::Color{"", BrandkitColorRole::primary})),
              std::nullopt);
    EXPECT_EQ(BrandkitVariables::numberText(0.1), "0.1");
    // Whole and fractional numbers of ordinary size stay plain decimals, never an exponent.
    EXPECT_EQ(BrandkitVariables::valueText(variable("m", V::Measurement{100000, "mm"})), "100000.0mm");
    EXPECT_EQ(BrandkitVariables::numberText(1200000), "1200000.0");
    // std::to_chars without a format picks the shorter form and would give "1e-04" here.
    EXPECT_EQ(BrandkitVariables::numberText(0.0001), "0.0001");
    // Six significant digits, the default of a stream, would lose the half.
    EXPECT_EQ(BrandkitVariables::numberText(-250000.5), "-250000.5");
}

TEST(BrandkitResolverTest, LookupLetsRoleColoursWinWhileTheTableLetsVariablesWin) {
    Brandkit kit = kitMitPrimaer("#112233");
    kit.variables = {
        variable("x", BrandkitVariable::Color{"#999999", std::nullopt}, "brand.primary"),
        variable("leer", BrandkitVariable::Color{"", std::nullopt}, "eigen.farbe"),
        variable("Rand", BrandkitVariable::Measurement{3, "mm"}),
        variable("Rand", BrandkitVariable::Measurement{4, "mm"}),
        variable("Titel", BrandkitVariable::Font{"Inter", std::nullopt, std::nullopt}, "brand.titel")};
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{brand.primary}}", kit), "#112233");
    // The same token gives "#112233" through resolve and "#999999" through the table, so the two
    // cannot be swapped for each other.
    EXPECT_EQ(BrandkitVariables::table(kit).at("brand.primary"), "#999999");
    // Uses count because the empty colour has no entry, and at() would throw.
    EXPECT_EQ(BrandkitVariables::table(kit).count("eigen.farbe"), 0u);
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{Rand}}", kit), "3.0mm"); // the first of a name
    // A variable with a token is found by that token alone; its name "Titel" does not work as a
    // placeholder.
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{brand.titel}} {{Titel}}", kit), "Inter {{Titel}}");
    // Takes the bare token without braces and gives it back unchanged if the kit does not know it.
    EXPECT_EQ(BrandkitVariables::materialize("brand.unbekannt", kit), "brand.unbekannt");
    EXPECT_TRUE(BrandkitVariables::isVariableToken("brand.accent"));
    // The check sees no kit, so "brand.titel" is refused although this kit defines a variable with
    // that token.
    EXPECT_FALSE(BrandkitVariables::isVariableToken("brand.titel"));

    // An empty colour leaves its placeholder for the next kit.
    Brandkit zweiter = kelvo::assets::test::leeresBrandkit();
    zweiter.variables = {variable("voll", BrandkitVariable::Color{"#ABCDEF", std::nullopt}, "eigen.farbe")};
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{eigen.farbe}}", std::vector<Brandkit>{kit, zweiter}),
              "#ABCDEF");
    EXPECT_EQ(BrandkitVariableResolver::resolve("{{eigen.farbe}}", kit), "{{eigen.farbe}}");
}

TEST(BrandkitResolverTest, ResolvesContainersThroughTheLibraryInTheOrderOfTheIDs) {
    assets::testing::TestFolder ordner;
    // The random suffix gives each run its own settings, so none are left over from an earlier or
    // parallel run.
    platform::UserDefaults defaults("kelvo.test.resolver." + UUID::generate().uuidString());
    BrandkitLibrary bibliothek(ordner / "brandkits.json", defaults, false);
    const Brandkit a = kitMitPrimaer(std::nullopt);
    const Brandkit b = kitMitPrimaer("#112233");
    bibliothek.setBrandkits({a, b});
    const BrandkitVariableResolver resolver(bibliothek);
    const std::map<std::string, std::string> werte = {{"titel", "{{brand.primary}}"}, {"fest", "Text"}};
    // The first id belongs to no kit in the library and is skipped; a has no primary, so b
    // supplies the value. Values are resolved, keys stay as they are.
    EXPECT_EQ(resolver.resolve(werte, {UUID::generate(), a.id, b.id}),
              (std::map<std::string, std::string>{{"titel", "#112233"}, {"fest", "Text"}}));
    // An empty list of ids means no kits, not the whole library, which does hold a primary in b.
    EXPECT_EQ(resolver.resolve("{{brand.primary}}", std::vector<UUID>{}), "{{brand.primary}}");
}

} // namespace
