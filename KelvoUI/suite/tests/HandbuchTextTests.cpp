#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "KelvoUI/suite/HandbuchText.hpp"
#include "KelvoUI/suite/StartScreenResources.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::ui;
using Lauf = HandbuchText::Lauf;
namespace fs = std::filesystem;

TEST(HandbuchTextTest, LineRules) {
    const struct {
        std::string eingabe;
        std::optional<std::string> ergebnis;
    } faelle[] = {
        {"## Einrichtung", "**Einrichtung**"},
        {"###### Tief  ", "**Tief**"},
        {"#Einrichtung", "#Einrichtung"},
        {"#", "#"},
        {"   # Einrichtung", "   # Einrichtung"},
        {"#\tWort", "#\tWort"},
        {"#   ", "****"},
        {"| Raum | Fläche |", "Raum\tFläche"},
        {"|---|---|", std::nullopt},
        {"| :-- | --: |", std::nullopt},
        {"| - - |", std::nullopt},
        {"| --- | |", "---\t"},
        {"|", std::nullopt},
        {"|Hinweis", std::nullopt},
        {"||", ""},
        {"| a | b", "a"},
        {"  | a |", "a"},
        {"\xE3\x80\x80| a\xC2\xA0|", "a"}, // ideographic and no-break spaces count as whitespace
        {"- Punkt", "- Punkt"},
        {"> Zitat", "> Zitat"},
        {"", ""},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(HandbuchText::zeile(fall.eingabe), fall.ergebnis) << fall.eingabe;

    EXPECT_EQ(HandbuchText::aufbereiten("# A\n|-|\n| x | y |\n\n  b\t c"), "**A**\nx\ty\n\n  b\t c");
    EXPECT_EQ(HandbuchText::aufbereiten(""), "");
}

namespace {
Lauf art(std::string text, bool fett, bool kursiv, bool durch = false, bool code = false,
         std::string link = {}) {
    return Lauf{std::move(text), fett, kursiv, durch, code, std::move(link)};
}
} // namespace

TEST(HandbuchTextTest, OnlyInlineFormsAreInterpreted) {
    const auto fett = [](std::string t) { return art(std::move(t), true, false); };
    const auto kursiv = [](std::string t) { return art(std::move(t), false, true); };
    const auto text = [](std::string t) { return art(std::move(t), false, false); };
    const struct {
        std::string eingabe;
        std::vector<Lauf> laeufe;
    } faelle[] = {
        {"**fett** und *kursiv*", {fett("fett"), text(" und "), kursiv("kursiv")}},
        {"- Punkt\n> Zitat\n    Code", {text("- Punkt\n> Zitat\n    Code")}},
        {"****", {text("****")}},
        {"2 * 3 * 4", {text("2 * 3 * 4")}},
        {"snake_case_name", {text("snake_case_name")}},
        {"__stark__ _schräg_", {fett("stark"), text(" "), kursiv("schräg")}},
        {"~~weg~~", {art("weg", false, false, true)}},
        {"`a *b*`", {art("a *b*", false, false, false, true)}},
        {"\\*kein\\*", {text("*kein*")}},
        {"**a *b* c**", {fett("a "), art("b", true, true), fett(" c")}},
        {"[Seite](https://example.org/x) [x](y z)",
         {art("Seite", false, false, false, false, "https://example.org/x"), text(" [x](y z)")}},
        {"offen **ohne Ende", {text("offen **ohne Ende")}},
        {"a\t\tb  c", {text("a\t\tb  c")}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(HandbuchText::inlineLaeufe(fall.eingabe), fall.laeufe) << fall.eingabe;
}

namespace {

class ManualLookupTest : public ::testing::Test {
protected:
    fs::path handbuch(const fs::path& wurzel, const std::string& sprache) {
        const fs::path datei = wurzel / "docs" / "manuals" / sprache / "KelvoCAD.md";
        fs::create_directories(datei.parent_path());
        std::ofstream(datei) << "# " << sprache;
        return datei;
    }
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-manuals"};
    fs::path wurzel_ = ordner_ / "wurzel";
};

} // namespace

TEST_F(ManualLookupTest, LanguagesFallBackToEnglishThenGerman) {
    EXPECT_EQ(StartScreenResources::handbuchSprachen(AppLanguage::fr),
              (std::vector<std::string>{"fr", "en", "de"}));
    EXPECT_EQ(StartScreenResources::handbuchSprachen(AppLanguage::de),
              (std::vector<std::string>{"de", "en"}));
    EXPECT_EQ(StartScreenResources::handbuchSprachen(AppLanguage::en),
              (std::vector<std::string>{"en", "de"}));

    const fs::path ohne = wurzel_ / "ohne";
    const fs::path mit = wurzel_ / "mit";
    fs::create_directories(ohne);
    const auto& cad = AppIdentity::cad();
    EXPECT_EQ(StartScreenResources::manualURL(cad, {ohne, mit}, AppLanguage::fr), std::nullopt);

    const fs::path de = handbuch(mit, "de");
    EXPECT_EQ(StartScreenResources::manualURL(cad, {ohne, mit}, AppLanguage::fr), de);
    const fs::path en = handbuch(mit, "en");
    EXPECT_EQ(StartScreenResources::manualURL(cad, {ohne, mit}, AppLanguage::fr), en);
    EXPECT_EQ(StartScreenResources::manualURL(cad, {ohne, mit}, AppLanguage::de), de);
    // Another app has no manual there.
    EXPECT_EQ(StartScreenResources::manualURL(AppIdentity::photo(), {mit}, AppLanguage::de), std::nullopt);
    // The first root holding manuals decides, even without the app's file.
    const fs::path leer = wurzel_ / "leer";
    fs::create_directories(leer / "docs" / "manuals");
    EXPECT_EQ(StartScreenResources::manualURL(cad, {leer, mit}, AppLanguage::de), std::nullopt);
}

TEST(ManualLookupShippedTest, TheProgramShipsAManualInEachOfItsSixLanguages) {
    const fs::path quelle = KELVO_SOURCE_RESOURCES_DIR;
    for (const auto& [sprache, ordner] : {std::pair{AppLanguage::de, "de"}, std::pair{AppLanguage::en, "en"},
                                          std::pair{AppLanguage::es, "es"}, std::pair{AppLanguage::fr, "fr"},
                                          std::pair{AppLanguage::it, "it"}, std::pair{AppLanguage::nl, "nl"}})
        EXPECT_EQ(StartScreenResources::manualURL(AppIdentity::cad(), {quelle}, sprache),
                  quelle / "docs/manuals" / ordner / "KelvoCAD.md");
}
