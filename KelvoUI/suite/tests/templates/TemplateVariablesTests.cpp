#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/suite/templates/BrandkitChoice.hpp"
#include "KelvoUI/suite/templates/TemplateVariables.hpp"

namespace template_variables_tests {

using namespace kelvo::ui;
namespace TV = TemplateVariables;

// A context is made from all four of its values.
static_assert(!std::is_default_constructible_v<TemplateContext>);
static_assert(!std::is_default_constructible_v<BrandkitChoice>);

// 2026-03-05 14:07 UTC
const TemplateContext::Zeitpunkt moment =
    std::chrono::sys_days(std::chrono::year(2026) / 3 / 5) + std::chrono::hours(14) + std::chrono::minutes(7);

TemplateContext kontext(std::map<std::string, std::string> values = {},
                        std::map<std::string, std::string> brand = {}) {
    return TemplateContext{std::move(values), std::move(brand), moment, Locale{"de_DE"}};
}

// Which way an unresolved variable goes is said at every call.
static_assert(!std::is_default_constructible_v<TemplateRenderOptions>);

const TemplateRenderOptions behalten{true};
const TemplateRenderOptions entfernen{false};

TEST(TemplateVariablesTest, RenderKeepsOrDropsUnresolvedAndTheTextAround) {
    const struct {
        std::string text;
        std::string mitBehalten;
        std::string ohne;
    } faelle[] = {
        {"Hallo {{  kunde }}!", "Hallo {{  kunde }}!", "Hallo !"},
        {"{{}}", "{{}}", "{{}}"},     // no variable
        {"a{{ }}b", "a{{ }}b", "ab"}, // empty key, no value
        {"{{a}b}}", "{{a}b}}", "{{a}b}}"},
        {"{{{x}}", "{{{x}}", ""}, // key "{x"
        {"ohne Variablen", "ohne Variablen", "ohne Variablen"},
        {"{{ brand. primary }}", "{{ brand. primary }}", ""},
        {"\xC3\xA4{{\xE2\x80\x83q\xE2\x80\x83}}\xFF", "\xC3\xA4{{\xE2\x80\x83q\xE2\x80\x83}}\xFF",
         "\xC3\xA4\xFF"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(TV::render(fall.text, kontext(), behalten), fall.mitBehalten) << fall.text;
        EXPECT_EQ(TV::render(fall.text, kontext(), entfernen), fall.ohne) << fall.text;
    }
}

TEST(TemplateVariablesTest, ResolvesBuiltInsBeforeValuesAndBrandEntries) {
    const TemplateContext c = kontext(
        {{"datum", "nie"}, {"Datum", "gross"}, {"kunde", "Müller {{jahr}}"}, {"", "leer"}, {"q", "Q"}},
        {{"primary", "#FF8800"}, {" primary", "leading"}});
    EXPECT_EQ(TV::render("{{ brand.primary }}", c, entfernen), "#FF8800");
    EXPECT_EQ(TV::render("{{ brand.secondary }}", c, behalten), "{{ brand.secondary }}");
    // Blank-trimmed key: the space after "brand." is part of the role name.
    EXPECT_EQ(TV::render("{{ brand. primary }}", c, entfernen), "leading");
    EXPECT_EQ(TV::render("{{ datum }}", c, entfernen), "5. März 2026");
    EXPECT_EQ(TV::render("{{Datum}}", c, entfernen), "gross");
    EXPECT_EQ(TV::render("{{jahr}}", c, entfernen), "2026");
    EXPECT_EQ(TV::render("{{ datum.kurz }}", c, entfernen), "05.03.26");
    // Values are not rendered again.
    EXPECT_EQ(TV::render("{{kunde}}", c, entfernen), "Müller {{jahr}}");
    EXPECT_EQ(TV::render("[{{ }}]", c, entfernen), "[leer]");
    // Unicode spaces around the key are trimmed; a tab too.
    EXPECT_EQ(TV::render("{{\xE2\x80\x83q\t}}", c, entfernen), "Q");
    EXPECT_EQ(TV::resolve("\tq ", c, "U"), "Q");
    EXPECT_EQ(TV::resolve("uuid", c, "U"), "U");
    EXPECT_EQ(TV::resolve("fehlt", c, "U"), std::nullopt);
    EXPECT_FALSE(TV::render("{{zeit}}", c, entfernen).empty());
    const TemplateContext en{{}, {}, moment, Locale{"en_US"}};
    EXPECT_EQ(TV::render("{{datum}}", en, entfernen), "March 5, 2026");
}

TEST(TemplateVariablesTest, OneUuidPerRender) {
    const std::string a = TV::render("{{uuid}}-{{ uuid }}", kontext(), entfernen);
    ASSERT_EQ(a.size(), 73u) << a;
    EXPECT_EQ(a.substr(0, 36), a.substr(37)) << a;
    const auto uuid = kelvo::UUID::parse(a.substr(0, 36));
    ASSERT_TRUE(uuid.has_value()) << a;
    EXPECT_EQ(uuid->uuidString(), a.substr(0, 36)); // upper case
    const std::string b = TV::render("{{uuid}}-{{ uuid }}", kontext(), entfernen);
    EXPECT_NE(a, b);
}

TEST(TemplateVariablesTest, ExtractKeysOncePerKeyInOrder) {
    EXPECT_EQ(TV::extractKeys("{{ a }} {{a}} {{ b }} {{ brand.primary }} {{datum}}"),
              (std::vector<std::string>{"a", "b", "brand.primary", "datum"}));
    EXPECT_TRUE(TV::extractKeys("{{}} keine").empty());
}

TEST(TemplateVariablesTest, RenderColorHexChecksTheDigits) {
    const TemplateContext c = kontext({{"farbe", " 0a0B0c "}}, {{"primary", "#ABCDEF12"}});
    const struct {
        std::string text;
        std::string ergebnis;
    } faelle[] = {
        {" abc ", "#abc"},        {"#ABCDEF12", "#ABCDEF12"},
        {"{{farbe}}", "#0a0B0c"}, {"{{brand.primary}}", "#ABCDEF12"},
        {"#ABCD", "fb"},          {"12345", "fb"},
        {"#GG0000", "fb"},        {"{{fehlt}}", "fb"},
        {"##abc", "fb"},          {"", "fb"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(TV::renderColorHex(fall.text, c, "fb"), fall.ergebnis) << fall.text;
}

TEST(TemplateVariablesTest, AnzeigeNameLabelsNumberedKeys) {
    const AppLanguage vorher = L10n::overrideLanguage();
    L10n::apply(AppLanguage::en);
    const struct {
        std::string key;
        std::string label;
    } faelle[] = {
        {"text3", "Text 3"},
        {"dropZone-1", "Drop zone -1"},
        {"widget+2", "Widget 2"},
        {"text9223372036854775807", "Text 9223372036854775807"},
        {"text9223372036854775808", "text9223372036854775808"},
        {"text", "text"},
        {"textfeld", "textfeld"},
        {"Text1", "Text1"},
        {"text+-1", "text+-1"},
        {"text 1", "text 1"},
        {"kunde", "kunde"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(TV::anzeigeName(fall.key), fall.label) << fall.key;
    L10n::apply(vorher);
}

TEST(TemplateVariablesTest, ValuesCompareFieldByField) {
    EXPECT_EQ(&TemplateContext::empty(), &TemplateContext::empty());
    EXPECT_EQ(TemplateContext::empty().date, TemplateContext::empty().date);
    EXPECT_EQ(kontext({{"a", "1"}}), kontext({{"a", "1"}}));
    EXPECT_NE(kontext({{"a", "1"}}), kontext({{"a", "2"}}));
    TemplateContext andererOrt = kontext();
    andererOrt.locale = Locale{"fr"};
    EXPECT_NE(andererOrt, kontext());

    EXPECT_EQ(BrandkitChoice::none().id, "none");
    EXPECT_EQ(BrandkitChoice::none().name, "\u2013 Kein Brandkit gew\u00e4hlt \u2013");
    const BrandkitChoice a{"k", "Kit", {{"primary", "#111"}}};
    const BrandkitChoice b{"k", "Kit", {{"primary", "#222"}}};
    EXPECT_NE(a, b);
    const std::unordered_set<BrandkitChoice> menge{a, b, a};
    EXPECT_EQ(menge.size(), 2u);
}

} // namespace template_variables_tests
