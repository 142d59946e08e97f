// Context bar entries per tool, step and purpose, and the demo tiles' steps.
#include "KelvoCAD/commands/CADDemoKatalog.hpp"
#include "KelvoCAD/commands/CADKontextText.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo::cad;
using O = CADKontextOption;
using S = CADZeichenschritt;
using W = Werkzeug;

// An entry names its tool and step; there is no entry of no tool.
static_assert(!std::is_default_constructible_v<CADKontextEintrag>);

// Selecting is the one tool whose idle entry varies with the purpose, so it is tested apart from
// the table below. The first check compares the whole entry, tool and step included; the later
// ones look only at the hint and the options.
TEST(CADKontextText, AuswahlJeSchrittUndZweck) {
    const auto e = CADKontextText::eintrag(W::auswahl, S::leerlauf, CADZweck::grundriss);
    EXPECT_EQ(e,
              (CADKontextEintrag{
                  W::auswahl, S::leerlauf, "cad.werkzeug.auswahl", "cad.kontext.leerlauf", {O::wandStart}}));
    // Without a floor plan the idle hint switches to its own key and the wall option goes away,
    // because starting a wall is offered for CADZweck::grundriss alone.
    for (const auto z : {CADZweck::visualisierung, CADZweck::druckobjekt}) {
        const auto o = CADKontextText::eintrag(W::auswahl, S::leerlauf, z);
        EXPECT_EQ(o.aktionSchluessel, "cad.kontext.leerlauf.ohneWand");
        EXPECT_TRUE(o.optionen.empty());
    }
    // Once a step is under way the purpose no longer matters: hint and empty option list must come
    // out the same for each CADZweck.
    for (const auto z : alleFaelle<CADZweck>()) {
        const auto p = CADKontextText::eintrag(W::auswahl, S::punktErwartet, z);
        EXPECT_EQ(p.aktionSchluessel, "cad.kontext.elementWaehlen");
        EXPECT_TRUE(p.optionen.empty());
        const auto g = CADKontextText::eintrag(W::auswahl, S::ziehen, z);
        EXPECT_EQ(g.aktionSchluessel, "cad.kontext.griffZiehen");
        EXPECT_TRUE(g.optionen.empty());
    }
}

// The whole table: hint while waiting, hint while dragging, options while waiting and while dragging.
TEST(CADKontextText, TabelleFuerAlleWerkzeuge) {
    // One expected row per tool. The warten columns cover both steps other than S::ziehen, so
    // S::leerlauf and S::punktErwartet share a hint and options.
    struct Zeile {
        W werkzeug;
        std::string warten, ziehen;
        std::vector<O> optWarten, optZiehen;
    };
    // The wall tool offers the same five options before and during the drag. The comparison is
    // between vectors, so their order counts too.
    const std::vector<O> wand{O::wandDicke, O::wandHoehe, O::wandKettenzug, O::smartWand,
                              O::smartNachruecken};
    const std::vector<Zeile> tabelle{
        {W::wand, "cad.kontext.startpunkt", "cad.kontext.endpunktZiehen", wand, wand},
        {W::tuer, "cad.kontext.tuerSetzen", "cad.kontext.tuerSetzen", {}, {}},
        {W::fenster, "cad.kontext.fensterSetzen", "cad.kontext.fensterSetzen", {}, {}},
        {W::durchgang, "cad.kontext.durchgangSetzen", "cad.kontext.durchgangSetzen", {}, {}},
        {W::raum, "cad.kontext.raumSetzen", "cad.kontext.raumSetzen", {}, {}},
        {W::treppe, "cad.kontext.treppeAntritt", "cad.kontext.treppeRichtung", {}, {}},
        {W::dach, "cad.kontext.dachEcke", "cad.kontext.dachGegenecke", {}, {}},
        {W::schnitt, "cad.kontext.schnittStart", "cad.kontext.schnittEnde", {}, {}},
        {W::symbol, "cad.kontext.symbolSetzen", "cad.kontext.symbolSetzen", {O::symbolWahl}, {O::symbolWahl}},
        {W::bemassung, "cad.kontext.bemassungStart", "cad.kontext.bemassungZiel", {}, {}},
        {W::text, "cad.kontext.textSetzen", "cad.kontext.textSetzen", {}, {}},
        {W::linie, "cad.kontext.startpunkt", "cad.kontext.endpunktZiehen", {}, {}},
        {W::bogen, "cad.kontext.bogenStart", "cad.kontext.bogenZiehen", {}, {O::bogenAbbrechen}},
        {W::polylinie,
         "cad.kontext.polylinieStart",
         "cad.kontext.polylinieWeiter",
         {},
         {O::polylinieFertig, O::polylinieSchliessen}},
        {W::verschieben, "cad.kontext.verschiebenZiehen", "cad.kontext.verschiebenZiehen", {}, {}},
        {W::drehen, "cad.kontext.drehenStart", "cad.kontext.drehenZiehen", {}, {}},
        {W::spiegeln, "cad.kontext.spiegelnStart", "cad.kontext.spiegelnZiehen", {}, {O::spiegelnAbbrechen}},
        {W::kopieren, "cad.kontext.kopierenZiehen", "cad.kontext.kopierenZiehen", {}, {}},
        {W::loeschen, "cad.kontext.loeschenKlick", "cad.kontext.loeschenKlick", {}, {}},
    };
    // The extra one stands for W::auswahl, which has no row here. A tool added to the enum stops
    // the test at this point until it gets a row.
    ASSERT_EQ(tabelle.size() + 1, alleFaelle<W>().size());
    for (const auto& z : tabelle) {
        // Only the selection tool depends on the purpose.
        for (const auto zweck : alleFaelle<CADZweck>()) {
            for (const auto s : alleFaelle<S>()) {
                const auto e = CADKontextText::eintrag(z.werkzeug, s, zweck);
                // Only this flag picks the column. For W::bogen, S::punktErwartet expects
                // "cad.kontext.bogenStart" with no options, and S::ziehen expects
                // "cad.kontext.bogenZiehen" with O::bogenAbbrechen.
                const bool ziehen = s == S::ziehen;
                EXPECT_EQ(e.werkzeug, z.werkzeug);
                EXPECT_EQ(e.schritt, s);
                // The title key is built from the tool's raw text, so renaming that text also
                // means renaming the key in the language tables.
                EXPECT_EQ(e.titelSchluessel, "cad.werkzeug." + std::string(text(z.werkzeug)));
                EXPECT_EQ(e.aktionSchluessel, ziehen ? z.ziehen : z.warten) << text(z.werkzeug) << text(s);
                EXPECT_EQ(e.optionen, ziehen ? z.optZiehen : z.optWarten) << text(z.werkzeug) << text(s);
                // The palette hint depends on the step alone: it shows in S::leerlauf and is gone
                // as soon as a point is awaited or dragged.
                EXPECT_EQ(e.paletteHinweisSichtbar(), s == S::leerlauf);
            }
        }
    }
}

TEST(CADKontextText, OptionenUndRohwerte) {
    EXPECT_EQ(CADKontextOptionWerte::startWerkzeug(O::wandStart), W::wand);
    // O::wandStart is the single option that leads to a tool. The loop runs over the enum, so a
    // new option is also expected to give std::nullopt.
    for (const auto o : alleFaelle<O>()) {
        if (o != O::wandStart) {
            EXPECT_EQ(CADKontextOptionWerte::startWerkzeug(o), std::nullopt);
        }
    }
    EXPECT_EQ(CADKontextOptionWerte::titelSchluessel(O::polylinieSchliessen),
              "cad.option.polylinieSchliessen");
    EXPECT_EQ(alleFaelle<O>().size(), 11u);
    // Reading raw text is case-sensitive, and an unknown word gives std::nullopt instead of some
    // default case.
    EXPECT_EQ(ausText<O>("smartWand"), O::smartWand);
    EXPECT_EQ(ausText<O>("SmartWand"), std::nullopt);
    EXPECT_EQ(ausText<S>("punktErwartet"), S::punktErwartet);
    EXPECT_EQ(ausText<S>("idle"), std::nullopt);
}

TEST(CADKontextText, AusDemController) {
    CADWerkzeugController c;
    c.aktivesWerkzeug.setze(W::polylinie);
    // This overload takes the tool from the controller and the step from the caller. The polyline
    // entry is the same for each purpose, so this check covers the tool; the idle selection check
    // further down covers the purpose.
    EXPECT_EQ(CADKontextText::eintrag(c, S::ziehen),
              CADKontextText::eintrag(W::polylinie, S::ziehen, CADZweck::grundriss));
    c.aktivesWerkzeug.setze(W::auswahl);
    // A document without a purpose counts as a floor plan.
    EXPECT_EQ(CADKontextText::eintrag(c, S::leerlauf).optionen, std::vector<O>{O::wandStart});
}

TEST(CADDemoKatalog, SchritteJeWerkzeug) {
    // Counts the tools with three steps. With the 20 tools the table test implies, 11 have three
    // and the other nine have two.
    int dreier = 0;
    for (const auto w : alleFaelle<W>()) {
        const auto schritte = CADDemoKatalog::schritte(w);
        ASSERT_TRUE(schritte.size() == 2 || schritte.size() == 3) << text(w);
        if (schritte.size() == 3) ++dreier;
        // Indexes start at 0 but the keys count from 1, so schritte[0] of W::wand must carry
        // "cad.demo.wand.1.titel".
        for (std::size_t n = 0; n < schritte.size(); ++n) {
            EXPECT_EQ(schritte[n].titelSchluessel,
                      "cad.demo." + std::string(text(w)) + "." + std::to_string(n + 1) + ".titel");
            // Tile geometry lives in a square from 0 to 100, edges included. A step without points
            // passes, since some steps draw nothing.
            for (const auto& p : schritte[n].geometrie) {
                EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100) << text(w);
            }
        }
    }
    EXPECT_EQ(dreier, 11);

    const auto loeschen = CADDemoKatalog::schritte(W::loeschen);
    ASSERT_EQ(loeschen.size(), 2u);
    EXPECT_EQ(loeschen[1], (CADDemoSchritt{"cad.demo.loeschen.2.titel", {}}));
    EXPECT_EQ(CADDemoKatalog::schritte(W::bogen).size(), 3u);
    EXPECT_EQ(CADDemoKatalog::schritte(W::wand)[0].geometrie, (std::vector<CADPoint>{{15, 30}}));
    // The outline is closed by repeating its first point. It is 70 wide and 12 high and centred on
    // y = 30, the height of the start point in step one.
    EXPECT_EQ(CADDemoKatalog::schritte(W::wand)[2].geometrie,
              (std::vector<CADPoint>{{15, 24}, {15, 36}, {85, 36}, {85, 24}, {15, 24}}));
    EXPECT_EQ(CADDemoKatalog::schritte(W::drehen)[1].geometrie.size(), 9u);
    EXPECT_EQ(CADDemoKatalog::schritte(W::auswahl)[2].geometrie, std::vector<CADPoint>{});
}

// Every key the tables hand out has a text in all six languages.
TEST(CADKontextText, SchluesselStehenInDenTabellen) {
    namespace L10n = kelvo::ui::L10n;
    // The override language is shared by the whole test program, so it is saved here and put back
    // on both ways out.
    const auto vorher = L10n::overrideLanguage();
    std::vector<std::string> schluessel;
    // Gathers keys over each combination of tool, purpose and step. Repeated keys stay in the list
    // and merely cost another lookup.
    for (const auto w : alleFaelle<W>()) {
        for (const auto z : alleFaelle<CADZweck>()) {
            for (const auto s : alleFaelle<S>()) {
                const auto e = CADKontextText::eintrag(w, s, z);
                schluessel.push_back(e.titelSchluessel);
                schluessel.push_back(e.aktionSchluessel);
            }
        }
        for (const auto& d : CADDemoKatalog::schritte(w))
            schluessel.push_back(d.titelSchluessel);
    }
    for (const auto o : alleFaelle<O>())
        schluessel.push_back(CADKontextOptionWerte::titelSchluessel(o));
    L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    // A key without a text comes back unchanged, which makes one known key a probe for the
    // resource bundle. GTEST_SKIP leaves the function at once, so the language has to be restored
    // before it.
    if (CADModellTexte::text("cad.option.wandStart") == "cad.option.wandStart") {
        L10n::setOverrideLanguage(vorher);
        GTEST_SKIP() << "CAD resource bundle not found beside the test program";
    }
    for (const auto lang :
         {kelvo::ui::AppLanguage::de, kelvo::ui::AppLanguage::en, kelvo::ui::AppLanguage::es,
          kelvo::ui::AppLanguage::fr, kelvo::ui::AppLanguage::it, kelvo::ui::AppLanguage::nl}) {
        L10n::setOverrideLanguage(lang);
        // EXPECT_NE carries on after a failure, so one run reports each missing text and still
        // reaches the restore at the end.
        for (const auto& k : schluessel)
            EXPECT_NE(CADModellTexte::text(k), k) << kelvo::ui::AppLanguages::rawValue(lang);
    }
    L10n::setOverrideLanguage(vorher);
}
