// The start assistant's rules without widgets: field states, the area, the build parameters per
// choice, when finishing is locked and the preview key.
#include "KelvoCADAppLib/sheets/CADEinsteigAuswahl.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigVorschau.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace einsteig_auswahl_tests {

using namespace kelvo::app;
using kelvo::cad::CADEinsteigWahl;
using Z = CADEinsteigFeldZustand::Art;
using F = CADEinsteigFeld;

TEST(CADEinsteigAuswahl, FeldZustaendeUndFlaeche) {
    struct Fall {
        const char* text;
        Z art;
        double mm;
        std::optional<double> flaeche;
    };
    const Fall faelle[] = {
        {"7,5 m", Z::wert, 7500, std::nullopt},
        {"  4500 ", Z::wert, 4500, 4500},
        {"65,5", Z::wert, 65.5, 65.5},
        {"78 m", Z::wert, 78000, std::nullopt}, // passes the field check, yet gives no area
        {"", Z::leer, 0, std::nullopt},
        {"   ", Z::leer, 0, std::nullopt},
        // White space beyond ASCII: no-break spaces around the number, an ideographic space alone.
        {"\u00A04500\u00A0", Z::wert, 4500, 4500},
        {"\u3000", Z::leer, 0, std::nullopt},
        {"abc", Z::ungueltig, 0, std::nullopt},
        {"-5", Z::ungueltig, 0, -5.0}, // a number, refused later by the builder
        // A signed number all the same, though the length parser refuses the leading plus.
        {"+78", Z::ungueltig, 0, 78.0},
        {"+-78", Z::ungueltig, 0, std::nullopt},
        {"+", Z::ungueltig, 0, std::nullopt},
    };
    for (const auto& f : faelle) {
        CADEinsteigAuswahl a;
        a.feldText[F::flaeche] = f.text;
        a.feldText[F::breite] = f.text;
        const auto z = a.feldZustand(F::breite);
        EXPECT_EQ(z.art, f.art) << f.text;
        if (f.art == Z::wert) {
            EXPECT_NEAR(z.mm, f.mm, 1e-9) << f.text;
        }
        EXPECT_EQ(a.flaecheM2(), f.flaeche) << f.text;
    }
    EXPECT_EQ(alsDezimalzahl("inf"), std::nullopt);
    EXPECT_EQ(alsDezimalzahl("0x10"), std::nullopt);
    EXPECT_EQ(alsDezimalzahl("nan"), std::nullopt);
    EXPECT_EQ(alsDezimalzahl("1e400"), std::nullopt);
}

TEST(CADEinsteigAuswahl, WahlSetztDieTexteIhresProfils) {
    CADEinsteigAuswahl a;
    EXPECT_EQ(a.wahl, CADEinsteigWahl::wohnung);
    EXPECT_EQ(a.zimmer, 2);
    EXPECT_EQ(a.feldText, (std::map<F, std::string>{{F::flaeche, "78"}}));
    a.zimmer = 3;
    a.tuerenFenster = false;
    a.waehle(CADEinsteigWahl::tisch);
    EXPECT_EQ(a.feldText,
              (std::map<F, std::string>{{F::breite, "1200"}, {F::tiefe, "800"}, {F::hoehe, "750"}}));
    EXPECT_EQ(a.zimmer, 3) << "counts and equipment keep their values";
    EXPECT_FALSE(a.tuerenFenster);
    a.waehle(CADEinsteigWahl::werkstatt);
    EXPECT_EQ(a.feldText, (std::map<F, std::string>{{F::breite, "6 m"}, {F::tiefe, "8 m"}}));
    a.waehle(CADEinsteigWahl::einfamilienhaus);
    EXPECT_EQ(a.feldText, (std::map<F, std::string>{{F::breite, "10 m"}, {F::tiefe, "9 m"}}));
    a.waehle(CADEinsteigWahl::einzelraum);
    EXPECT_EQ(a.feldText, (std::map<F, std::string>{{F::breite, "5 m"}, {F::tiefe, "4 m"}}));
    a.waehle(CADEinsteigWahl::sanierung);
    EXPECT_TRUE(a.feldText.empty());
    a.waehle(std::nullopt);
    EXPECT_TRUE(a.feldText.empty());
}

TEST(CADEinsteigAuswahl, BauParameterJeWahl) {
    using Art = kelvo::cad::CADVorlagenBau::Art;
    CADEinsteigAuswahl a;
    a.feldText[F::flaeche] = " 65,5 ";
    auto p = a.bauParameter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->art, Art::wohnung);
    EXPECT_EQ(p->masse.zimmer, 2);
    EXPECT_EQ(p->masse.flaecheM2, 65.5);
    EXPECT_FALSE(p->masse.breite || p->masse.geschosse);
    EXPECT_TRUE(p->ausstattung.tuerenFensterAutomatisch && p->ausstattung.raumnamen);
    EXPECT_FALSE(p->ausstattung.moebelPlatzhalter);

    a.tor = true;
    a.geschosse = 2;
    a.waehle(CADEinsteigWahl::werkstatt);
    a.feldText[F::tiefe] = "";
    p = a.bauParameter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->masse.breite, 6000.0);
    EXPECT_EQ(p->masse.tiefe, std::nullopt) << "an empty field leaves the builder's default";
    EXPECT_EQ(p->masse.geschosse, std::nullopt);
    EXPECT_TRUE(p->ausstattung.sektionaltor);

    a.waehle(CADEinsteigWahl::einfamilienhaus);
    p = a.bauParameter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->masse.geschosse, 2);
    EXPECT_FALSE(p->ausstattung.sektionaltor) << "the door belongs to the workshop only";

    a.waehle(CADEinsteigWahl::schrank);
    p = a.bauParameter();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->art, Art::schrank);
    EXPECT_EQ(p->masse.hoehe, 750.0);
}

TEST(CADEinsteigAuswahl, FertigGesperrt) {
    CADEinsteigAuswahl a;
    EXPECT_FALSE(a.fertigGesperrt());
    a.feldText[F::flaeche] = "viel";
    EXPECT_TRUE(a.masseUngueltig());
    EXPECT_TRUE(a.fertigGesperrt());
    EXPECT_FALSE(a.bauParameter());
    a.waehle(CADEinsteigWahl::leeresBlatt);
    EXPECT_FALSE(a.fertigGesperrt()) << "a choice without starter document needs no measures";
    EXPECT_FALSE(a.bauParameter());
    a.waehle(std::nullopt);
    EXPECT_TRUE(a.fertigGesperrt());
    EXPECT_FALSE(a.masseUngueltig());
    // A field outside the profile is not looked at.
    a.waehle(CADEinsteigWahl::wohnung);
    a.feldText[F::breite] = "abc";
    EXPECT_FALSE(a.fertigGesperrt());
}

TEST(CADEinsteigAuswahl, VorschauSchluesselFolgtJederEingabe) {
    CADEinsteigAuswahl a;
    EXPECT_EQ(a.vorschauSchluessel(), "wohnung|2|1|false|78||||true|false|true");
    std::set<std::string> gesehen{a.vorschauSchluessel()};
    const std::vector<std::function<void(CADEinsteigAuswahl&)>> aenderungen = {
        [](auto& x) { x.zimmer = 3; },
        [](auto& x) { x.geschosse = 2; },
        [](auto& x) { x.tor = true; },
        [](auto& x) { x.feldText[F::flaeche] = "78 "; },
        [](auto& x) { x.feldText[F::breite] = "1"; },
        [](auto& x) { x.feldText[F::tiefe] = "1"; },
        [](auto& x) { x.feldText[F::hoehe] = "1"; },
        [](auto& x) { x.tuerenFenster = false; },
        [](auto& x) { x.moebelPlatzhalter = true; },
        [](auto& x) { x.raumnamen = false; },
        [](auto& x) { x.wahl.reset(); },
    };
    for (const auto& aendere : aenderungen) {
        aendere(a);
        EXPECT_TRUE(gesehen.insert(a.vorschauSchluessel()).second) << a.vorschauSchluessel();
    }
    EXPECT_EQ(a.vorschauSchluessel().substr(0, 2), "-|");
}

TEST(CADEinsteigVorschau, StandardwohnungZeigtBeideBilderOderNichts) {
    CADEinsteigVorschau vorschau;
    CADEinsteigAuswahl a;
    auto bilder = vorschau.erstelle(a);
    ASSERT_TRUE(bilder.plan);
    EXPECT_EQ(bilder.plan->size(), QSize(210, 150));
    ASSERT_TRUE(bilder.dreiD) << "the 3D preview needs an offscreen GL context";
    EXPECT_EQ(bilder.dreiD->size(), QSize(140, 105));
    EXPECT_FALSE(bilder.mass.empty());
    // An area the builder refuses clears the preview silently.
    a.feldText[F::flaeche] = "5";
    bilder = vorschau.erstelle(a);
    EXPECT_FALSE(bilder.plan || bilder.dreiD);
    EXPECT_TRUE(bilder.mass.empty());
}

} // namespace einsteig_auswahl_tests
