// Numbers of the panels: printf's digits with the decimal mark of the interface language only.
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/text/SprachZahl.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace sprach_zahl_tests {

using kelvo::app::sprachZahl;
using kelvo::ui::AppLanguage;
namespace L10n = kelvo::ui::L10n;

// Runs tables of language, number and expected text through anzahlText and sprachZahl, setting the
// language override before each call. Texts looked up by key need inspektorTexteBereit() first.
// The last part drops the override and changes LC_ALL instead, then leaves German in force.
TEST(SprachZahl, AnzahlenNehmenDieEinzahlDerSprache) {
    kelvo::app::inspektorTexteBereit();
    struct Fall {
        AppLanguage sprache;
        std::int64_t anzahl;
        const char* text;
    };
    // French uses the singular for 0 as well ("0 mur"), English and German only for 1; the Spanish
    // row expects the plural for -1.
    const Fall faelle[] = {
        {AppLanguage::en, 1, "1 wall"},    {AppLanguage::en, 0, "0 walls"},   {AppLanguage::en, 2, "2 walls"},
        {AppLanguage::de, 1, "1 Wand"},    {AppLanguage::de, 21, "21 Wände"}, {AppLanguage::fr, 0, "0 mur"},
        {AppLanguage::fr, 1, "1 mur"},     {AppLanguage::fr, 2, "2 murs"},    {AppLanguage::nl, 1, "1 wand"},
        {AppLanguage::es, -1, "-1 muros"},
    };
    for (const auto& f : faelle) {
        L10n::setOverrideLanguage(f.sprache);
        EXPECT_EQ(kelvo::app::anzahlText("cad.anzahl.waende", f.anzahl), f.text) << f.anzahl;
    }
}

TEST(SprachZahl, DezimalzeichenDerOberflaechenspracheSonstWieprintf) {
    struct Fall {
        AppLanguage sprache;
        double wert;
        int stellen;
        const char* text;
    };
    // Rounding works on the stored binary value: -0.125 is an exact tie and goes to the even
    // digit, -0,12, while 0.005 is stored slightly above and becomes 0.01. Thousands are not
    // grouped.
    const Fall faelle[] = {
        {AppLanguage::de, 1234.5, 2, "1234,50"}, {AppLanguage::en, 1234.5, 2, "1234.50"},
        {AppLanguage::de, 2.75, 0, "3"},         {AppLanguage::en, 2.75, 0, "3"},
        {AppLanguage::de, -0.125, 2, "-0,12"},   {AppLanguage::fr, 1234567.891, 2, "1234567,89"},
        {AppLanguage::nl, -1500, 2, "-1500,00"}, {AppLanguage::en, 0.005, 2, "0.01"},
    };
    // Each call reads the language anew, so switching changes the very next text.
    for (const auto& f : faelle) {
        L10n::setOverrideLanguage(f.sprache);
        EXPECT_EQ(sprachZahl(f.wert, f.stellen), f.text) << f.wert << " " << f.stellen;
    }
    // Following the system, the user's locale decides; the process locale never does.
    const std::string alt = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    L10n::setOverrideLanguage(AppLanguage::system);
    EXPECT_EQ(sprachZahl(1234.5, 2), "1234,50");
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    // Only the environment has changed since the last call, so the locale must not be cached.
    EXPECT_EQ(sprachZahl(1234.5, 2), "1234.50");
    ::setenv("LC_ALL", alt.c_str(), 1);
    L10n::setOverrideLanguage(AppLanguage::de);
}

} // namespace sprach_zahl_tests
