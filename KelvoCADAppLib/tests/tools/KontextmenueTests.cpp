// The context menus' targets and entries on one small house: the entry tables per target, the hit
// rule for a clicked plan point, values taken when the menu is built, and the library entry.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPrimitive.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace kontextmenue_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using Art = CADKontextZiel::Art;

// An upper storey (elevation 2800) holding a 4 m wall along y = 0 with a door at its middle, a room,
// a symbol, a body, a polyhedron and a line far from everything else.
struct Haus {
    std::shared_ptr<CADWerkzeugController> c;
    UUID og = UUID::generate();
    UUID wand = UUID::generate();
    UUID raum = UUID::generate();
    UUID symbol = UUID::generate();
    UUID linie = UUID::generate();
    UUID tuer;
    UUID koerper;
    UUID polyeder;

    Haus() {
        CADDocument d = CADWerkzeugController::standardDokument();
        const UUID ebene = d.ebenen[0].id;
        Geschoss g(og, "OG", 2800, 2800);
        d.geschosse.push_back(g);
        Wand w(wand, og, ebene, {1000, 0}, {5000, 0}, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
        d.waende = {w};
        Raum r(raum, og, ebene, {{20000, 0}, {24000, 0}, {24000, 3000}, {20000, 3000}}, "Raum", {}, 2500, {},
               std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
               std::nullopt, std::nullopt);
        d.raeume = {r};
        CADSymbol s(symbol, "gibt.es.nicht", og, ebene, {10000, 10000, 0}, 0, 1, std::nullopt, std::nullopt,
                    std::nullopt);
        d.symbole = {s};
        CADLinie l(linie, ebene, {0, 30000}, {5000, 30000}, 0);
        d.linien = {l};
        d.rasterMm = 250;
        c = std::make_shared<CADWerkzeugController>(d);
        c->aktivesGeschossId.setze(og);
        tuer = c->oeffnungPlatzieren(OeffnungsArt::tuer, {3000, 0}, std::nullopt, std::nullopt, std::nullopt)
                   ->id;
        c->koerperAnlegen(
            CADKoerper::vorlage(CADKoerper::Art::quader, og, ebene, "Kiste", {-8000, -8000, 0}));
        koerper = c->dokument().koerper.front().id;
        c->koerperAnlegen(CADKoerper::vorlage(CADKoerper::Art::quader, og, ebene, "Block", {-20000, 0, 0}));
        polyeder = c->wandleZuPolyeder(c->dokument().koerper[1].id)->id;
        c->waehle(std::nullopt);
    }

    std::vector<CADKontextEintrag> eintraege(const CADKontextZiel& z) { return cadKontextEintraege(z, *c); }
    void waehle(const CADKontextZiel& z, const std::string& schluessel) {
        for (auto& e : eintraege(z))
            if (e.titelSchluessel == schluessel) return e.aktion();
        ADD_FAILURE() << "no entry " << schluessel;
    }
};

// A target is one of its eight cases, never a blank one.
static_assert(!std::is_default_constructible_v<CADKontextZiel>);

TEST(Kontextmenue, EachTargetHasItsFixedEntriesOnceEach) {
    Haus h;
    const struct {
        CADKontextZiel ziel;
        std::size_t anzahl;
        const char* erster;
    } faelle[] = {
        {CADKontextZiel::element(Art::wand, h.wand), 10, "cad.kontext.wand.verschieben"},
        {CADKontextZiel::element(Art::oeffnung, h.tuer), 4, "cad.kontext.oeffnung.breiteHoehe"},
        {CADKontextZiel::element(Art::raum, h.raum), 6, "cad.kontext.raum.umbenennen"},
        {CADKontextZiel::element(Art::symbol, h.symbol), 4, "cad.kontext.baueil.verschieben"},
        {CADKontextZiel::element(Art::koerper, h.koerper), 7, "cad.kontext.baueil.verschieben"},
        {CADKontextZiel::element(Art::polyeder, h.polyeder), 5, "cad.kontext.baueil.verschieben"},
        {CADKontextZiel::leereFlaeche({1, 2}), 7, "cad.kontext.leer.einfuegen"},
        {CADKontextZiel::dreiD(), 4, "cad.kontext.dreiD.isolieren"},
    };
    for (const auto& f : faelle) {
        const auto e = h.eintraege(f.ziel);
        ASSERT_EQ(e.size(), f.anzahl) << f.erster;
        EXPECT_EQ(e.front().titelSchluessel, f.erster);
        std::set<std::string> schluessel;
        for (const auto& x : e)
            schluessel.insert(x.titelSchluessel);
        EXPECT_EQ(schluessel.size(), e.size()) << f.erster;
        // The Qt menu shows the same entries, localised.
        std::unique_ptr<QMenu> m(cadKontextmenue(f.ziel, *h.c));
        ASSERT_EQ(static_cast<std::size_t>(m->actions().size()), f.anzahl);
        EXPECT_FALSE(m->actions().front()->text().startsWith(QStringLiteral("cad.")));
    }
    // Keys with an odd spelling stay as spelt: the text tables know them by it.
    EXPECT_EQ(h.eintraege(CADKontextZiel::leereFlaeche({0, 0}))[3].titelSchluessel,
              "s29j.cad.raumAusWaenden");
    EXPECT_EQ(h.eintraege(CADKontextZiel::element(Art::koerper, h.koerper)).back().titelSchluessel,
              "cad.kontext.baueil.bibliothek");
}

TEST(Kontextmenue, AClickedPointFindsItsTargetByTheControllersPriority) {
    Haus h;
    const struct {
        CADPoint punkt;
        CADKontextZiel ziel;
    } faelle[] = {
        {{3000, 50}, CADKontextZiel::element(Art::oeffnung, h.tuer)}, // door over wall
        {{1500, 100}, CADKontextZiel::element(Art::wand, h.wand)},
        {{22000, 1500}, CADKontextZiel::element(Art::raum, h.raum)},
        {{10000, 10100}, CADKontextZiel::element(Art::symbol, h.symbol)},
        {{2500, 30000}, CADKontextZiel::leereFlaeche({2500, 30000})}, // a line has no menu
        {{-50000, 50000}, CADKontextZiel::leereFlaeche({-50000, 50000})},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(cadKontextZiel(f.punkt, *h.c), f.ziel) << f.punkt.x << "," << f.punkt.y;
    // Empty-area targets are equal only at exactly the same point.
    EXPECT_FALSE(CADKontextZiel::leereFlaeche({1, 2}) == CADKontextZiel::leereFlaeche({1, 2.000001}));
    EXPECT_EQ(CADKontextZiel::dreiD(), CADKontextZiel::dreiD());
}

TEST(Kontextmenue, DuplicatesMoveByTheGridStepOfTheirBuildTime) {
    Haus h;
    // Wall: the menu built at grid 250, chosen after the grid became 500.
    const auto wandMenue = h.eintraege(CADKontextZiel::element(Art::wand, h.wand));
    h.c->rasterSchrittSetzen(500);
    wandMenue[1].aktion();
    const auto& waende = h.c->dokument().waende;
    ASSERT_EQ(waende.size(), 2u);
    EXPECT_EQ(waende[1].achseStart, (CADPoint{1250, 250}));
    EXPECT_EQ(waende[1].achseEnde, (CADPoint{5250, 250}));
    // Polyhedron: the grid in force when chosen, z unchanged.
    const auto polyMenue = h.eintraege(CADKontextZiel::element(Art::polyeder, h.polyeder));
    h.c->rasterSchrittSetzen(100);
    const auto vorher = h.c->dokument().polyeder.front();
    polyMenue[1].aktion();
    ASSERT_EQ(h.c->dokument().polyeder.size(), 2u);
    const auto& kopie = h.c->dokument().polyeder[1];
    ASSERT_EQ(kopie.vertices.size(), vorher.vertices.size());
    EXPECT_DOUBLE_EQ(kopie.vertices[0].x, vorher.vertices[0].x + 100);
    EXPECT_DOUBLE_EQ(kopie.vertices[0].y, vorher.vertices[0].y + 100);
    EXPECT_DOUBLE_EQ(kopie.vertices[0].z, vorher.vertices[0].z);
}

TEST(Kontextmenue, RotationAndOriginUseTheElementsOwnPoints) {
    Haus h;
    h.waehle(CADKontextZiel::element(Art::symbol, h.symbol), "cad.kontext.baueil.drehen90");
    ASSERT_EQ(h.c->dokument().symbole.size(), 1u);
    EXPECT_DOUBLE_EQ(h.c->dokument().symbole[0].drehungGrad, 90);
    EXPECT_EQ(h.c->dokument().symbole[0].einfuegepunkt, (CADPoint3D{10000, 10000, 0}));
    // From a wall: its start and its storey's elevation.
    h.waehle(CADKontextZiel::element(Art::wand, h.wand), "cad.kontext.wand.nullpunkt");
    ASSERT_TRUE(h.c->dokument().benutzerKS);
    EXPECT_EQ(h.c->dokument().benutzerKS->ursprung, (CADPoint3D{1000, 0, 2800}));
    // From the empty area: the clicked point and the active storey's elevation.
    h.waehle(CADKontextZiel::leereFlaeche({7, 8}), "cad.kontext.leer.nullpunkt");
    EXPECT_EQ(h.c->dokument().benutzerKS->ursprung, (CADPoint3D{7, 8, 2800}));
    // A wall gone before the entry is chosen: nothing.
    const auto menue = h.eintraege(CADKontextZiel::element(Art::wand, UUID::generate()));
    menue[9].aktion();
    EXPECT_EQ(h.c->dokument().benutzerKS->ursprung, (CADPoint3D{7, 8, 2800}));
}

TEST(Kontextmenue, TheUnitEntryCyclesMillimetresCentimetresMetres) {
    Haus h;
    using E = CADVorlagenWerte::Einheiten;
    h.c->einheitSetzen(E::m);
    const auto leer = CADKontextZiel::leereFlaeche({0, 0});
    h.waehle(leer, "cad.kontext.leer.rasterEinheit");
    EXPECT_EQ(h.c->effektiveEinheit(), E::mm);
    h.waehle(leer, "cad.kontext.leer.rasterEinheit");
    EXPECT_EQ(h.c->effektiveEinheit(), E::cm);
    h.waehle(leer, "cad.kontext.leer.rasterEinheit");
    EXPECT_EQ(h.c->effektiveEinheit(), E::m);
}

// The entries hold their controller: a list kept after the window let go of it still acts on it.
TEST(Kontextmenue, EntriesKeepTheirControllerAlive) {
    Haus h;
    const std::weak_ptr<CADWerkzeugController> beobachtet = h.c;
    auto eintraege = h.eintraege(CADKontextZiel::element(Art::wand, h.wand));
    h.c.reset();
    ASSERT_FALSE(beobachtet.expired());
    const auto loeschen = std::find_if(eintraege.begin(), eintraege.end(), [](const CADKontextEintrag& e) {
        return e.titelSchluessel == "cad.kontext.wand.loeschen";
    });
    ASSERT_NE(loeschen, eintraege.end());
    loeschen->aktion();
    const auto& waende = beobachtet.lock()->dokument().waende;
    EXPECT_TRUE(std::none_of(waende.begin(), waende.end(), [&](const Wand& w) { return w.id == h.wand; }));
    eintraege.clear();
    EXPECT_TRUE(beobachtet.expired());
}

TEST(Kontextmenue, ExtrudeAndSplitNeedThisPolyhedronsFaceOrEdge) {
    Haus h;
    const auto ziel = CADKontextZiel::element(Art::polyeder, h.polyeder);
    const auto knoten = h.c->dokument().polyeder.front().vertices.size();
    h.waehle(ziel, "cad.kontext.polyeder.teilen");
    h.waehle(ziel, "cad.kontext.polyeder.extrudieren");
    EXPECT_EQ(h.c->dokument().polyeder.front().vertices.size(), knoten);
    h.c->waehle(CADAuswahl::polyeder(h.polyeder));
    h.c->topoAuswahl.setze(CADTopoAuswahl{CADTopoModus::kante, 0});
    h.waehle(ziel, "cad.kontext.polyeder.teilen");
    EXPECT_EQ(h.c->dokument().polyeder.front().vertices.size(), knoten + 1);
}

TEST(Kontextmenue, TheLibraryEntrySavesTheSymbolAsItIsWhenChosen) {
    const kelvo::testwerkzeuge::TempOrdner kontextOrdner("kelvo-kontext");
    const auto ordner = kontextOrdner / "bibliothek";
    BibliotheksZugriff::basisUebersteuerungSetzen(ordner);
    Haus h;
    h.waehle(CADKontextZiel::element(Art::symbol, h.symbol), "cad.kontext.baueil.bibliothek");
    // A symbol that is gone saves nothing.
    h.waehle(CADKontextZiel::element(Art::symbol, UUID::generate()), "cad.kontext.baueil.bibliothek");
    // Both saves are done, the one that saves nothing too.
    ASSERT_TRUE(katalogtest::speichernAbwarten());
    std::vector<kelvo::assets::CADBibliothekEintrag> eintraege;
    if (const auto b = BibliotheksZugriff::oeffnen()) eintraege = b->eintraegeSynchron();
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].symbolId, "gibt.es.nicht");
    BibliotheksZugriff::basisUebersteuerungSetzen(std::nullopt);
}

} // namespace kontextmenue_tests
