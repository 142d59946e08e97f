// Rooms from walls: the command with its explanations, and rooms placed by a click.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"

#include <set>

namespace kelvo::cad::test {

namespace {
// Texts as "key|arguments" so that the tests see which key and numbers were used.
struct TextQuelle : ::testing::Test {
    void SetUp() override {
        CADModellTexte::setzeQuelle([](std::string_view key) -> std::optional<std::string> {
            const std::string k(key);
            if (k == "s30.cad.raumAusWaenden.fastGeschlossen") return k + "|%d|%d";
            if (k == "s30.cad.raumAusWaenden.offen") return k + "|%d";
            if (k == "cad.raum.standardName") return "Zimmer %d";
            if (k.starts_with("s30.")) return k + "|";
            return std::nullopt;
        });
    }
    void TearDown() override { CADModellTexte::setzeQuelle({}); }

    CADWerkzeugController c;

    std::vector<Wand> rechteck(double x0, double y0, double x1, double y1) {
        return {wandAuf(c, {x0, y0}, {x1, y0}), wandAuf(c, {x1, y0}, {x1, y1}),
                wandAuf(c, {x1, y1}, {x0, y1}), wandAuf(c, {x0, y1}, {x0, y0})};
    }
    // Three walls of a U whose free ends lie `luecke` apart.
    std::vector<Wand> uForm(double luecke) {
        return {wandAuf(c, {0, 3000}, {0, 0}), wandAuf(c, {0, 0}, {4000, 0}),
                wandAuf(c, {4000, 0}, {4000, 3000}), wandAuf(c, {4000, 3000}, {luecke, 3000})};
    }
};
} // namespace

// The rooms operation: only rings through the given wall, the first new room selected on request, and
// no undo step of its own (its caller's step covers the rooms).
TEST_F(TextQuelle, RaeumeAusWaendenOhneEigenenSchritt) {
    const auto links = rechteck(0, 0, 4000, 3000);
    const auto rechts = rechteck(10000, 0, 14000, 3000);
    fuegeWaendeHinzu(c, links);
    fuegeWaendeHinzu(c, rechts);
    c.setzeAuswahl(CADAuswahl::wand(rechts[0].id));
    const int schritte = c.anzahlUndoSchritte();

    const auto nurRechts = c.raeumeAusWaendenErzeugen(rechts[2].id, false);
    ASSERT_EQ(nurRechts.size(), 1u);
    EXPECT_EQ(std::set<UUID>(nurRechts[0].quellWandIds.begin(), nurRechts[0].quellWandIds.end()),
              (std::set<UUID>{rechts[0].id, rechts[1].id, rechts[2].id, rechts[3].id}));
    EXPECT_EQ(nurRechts[0].name, "Zimmer 1");
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    EXPECT_EQ(c.dokument().raeume[0].id, nurRechts[0].id);
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(rechts[0].id));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    const auto rest = c.raeumeAusWaendenErzeugen(std::nullopt, true);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].name, "Zimmer 2");
    EXPECT_EQ(c.auswahl(), CADAuswahl::raum(rest[0].id));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    const CADDocument vorher = c.dokument();
    EXPECT_TRUE(c.raeumeAusWaendenErzeugen(std::nullopt, true).empty());
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.auswahl(), CADAuswahl::raum(rest[0].id));
}

TEST_F(TextQuelle, BefehlMachtRaeumeUndEinenSchritt) {
    aendereDokument(c, [](CADDocument& d) {
        Raum r(UUID::generate(), {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
               FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        d.raeume.push_back(r); // a room without source walls covers nothing
    });
    fuegeWaendeHinzu(c, rechteck(0, 0, 4000, 3000));
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_EQ(c.raeumeAusWaendenErzeugenMitMeldung(), std::nullopt);
    EXPECT_FALSE(c.hinweis().has_value());
    ASSERT_EQ(c.dokument().raeume.size(), 2u);
    EXPECT_EQ(c.dokument().raeume[1].name, "Zimmer 2");
    EXPECT_EQ(c.auswahl(), CADAuswahl::raum(c.dokument().raeume[1].id));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);

    EXPECT_EQ(c.raeumeAusWaendenErzeugenMitMeldung(), "s30.cad.raumAusWaenden.schonRaeume|");
    EXPECT_EQ(c.hinweis(), "s30.cad.raumAusWaenden.schonRaeume|");
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().raeume.size(), 1u);
    EXPECT_EQ(c.dokument().waende.size(), 4u);
}

TEST_F(TextQuelle, ErklaerungenOhneRaum) {
    EXPECT_EQ(c.raeumeAusWaendenGrund(), "s30.cad.raumAusWaenden.keineWaende|");

    struct Fall {
        double luecke;
        std::string erwartet;
    };
    for (const auto& f : {Fall{500.0, "s30.cad.raumAusWaenden.fastGeschlossen|2|500"},
                          Fall{499.6, "s30.cad.raumAusWaenden.fastGeschlossen|2|500"},
                          Fall{500.4, "s30.cad.raumAusWaenden.offen|2"}}) {
        aendereDokument(c, [&](CADDocument& d) { d.waende.clear(); });
        fuegeWaendeHinzu(c, uForm(f.luecke));
        // The U's gap lies between (0, 3000) and (luecke, 3000).
        EXPECT_EQ(c.raeumeAusWaendenGrund(), f.erwartet) << f.luecke;
    }

    aendereDokument(c, [&](CADDocument& d) { d.waende.clear(); });
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {600, 0})});
    EXPECT_EQ(c.raeumeAusWaendenGrund(), "s30.cad.raumAusWaenden.offen|2");

    // Ends 0.9 mm apart meet; 1.1 mm apart both are open.
    aendereDokument(c, [&](CADDocument& d) { d.waende.clear(); });
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {1000, 0}), wandAuf(c, {1000.9, 0}, {1000, 2000})});
    EXPECT_EQ(c.raeumeAusWaendenGrund(), "s30.cad.raumAusWaenden.offen|2");
    aendereDokument(c, [&](CADDocument& d) { d.waende.clear(); });
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {1000, 0}), wandAuf(c, {1001.1, 0}, {1000, 2000})});
    EXPECT_EQ(c.raeumeAusWaendenGrund(), "s30.cad.raumAusWaenden.fastGeschlossen|4|1");
}

TEST_F(TextQuelle, VerborgeneEbeneBildetKeinenRing) {
    auto waende = rechteck(0, 0, 4000, 3000);
    for (auto& w : waende)
        w.ebeneId = c.dokument().ebenen[2].id;
    fuegeWaendeHinzu(c, waende);
    c.setztEbeneSichtbar(c.dokument().ebenen[2].id, false);
    EXPECT_EQ(c.raeumeAusWaendenGrund(), "s30.cad.raumAusWaenden.offen|0");
    EXPECT_TRUE(c.dokument().raeume.empty());
    EXPECT_TRUE(c.geschlosseneZyklen().empty());
}

TEST_F(TextQuelle, KlickInRing) {
    EXPECT_TRUE(c.geschlosseneZyklen().empty());
    fuegeWaendeHinzu(c, rechteck(0, 0, 4000, 3000));
    ASSERT_EQ(c.geschlosseneZyklen().size(), 1u);
    EXPECT_EQ(c.geschlosseneZyklen()[0].size(), 4u);
    const int schritte = c.anzahlUndoSchritte();

    EXPECT_FALSE(c.raumEinsetzen({9000, 9000}, "Raum", "").has_value());
    const auto r = c.raumEinsetzen({2000, 1500}, "Küche", "0.01");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->name, "Küche");
    EXPECT_EQ(r->nummer, "0.01");
    EXPECT_EQ(c.auswahl(), CADAuswahl::raum(r->id));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // A second click into the covered ring makes nothing.
    EXPECT_FALSE(c.raumEinsetzen({2000, 1500}, "Raum", "").has_value());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST_F(TextQuelle, KlickInRingEinesAnderenGeschosses) {
    auto unten = rechteck(0, 0, 4000, 3000);
    const UUID eg = c.aktivesGeschoss()->id;
    for (auto& w : unten)
        w.geschossId = eg;
    fuegeWaendeHinzu(c, unten);
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    const int schritte = c.anzahlUndoSchritte();
    const auto ringe = WandZyklus::zyklen(c.dokument());
    ASSERT_EQ(ringe.size(), 1u);
    const auto licht = WandZyklus::lichtesMass(ringe[0]).polygon;

    // No ring of the active storey encloses the point: the ring below gives the outline, the room goes
    // to the active storey and its layer.
    const auto r = c.raumEinsetzen({2000, 1500}, "Raum", "");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->geschossId, og);
    EXPECT_EQ(r->ebeneId, c.aktiveEbene()->id);
    EXPECT_EQ(std::set<UUID>(r->quellWandIds.begin(), r->quellWandIds.end()),
              (std::set<UUID>{unten[0].id, unten[1].id, unten[2].id, unten[3].id}));
    EXPECT_EQ(r->umriss, licht);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST_F(TextQuelle, KlickNimmtDenRingDesAktivenGeschossesZuerst) {
    // The same rectangle on two storeys: the active storey's ring wins, whatever the order of the rings.
    auto unten = rechteck(0, 0, 4000, 3000);
    const UUID eg = c.aktivesGeschoss()->id;
    for (auto& w : unten)
        w.geschossId = eg;
    fuegeWaendeHinzu(c, unten);
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    auto oben = rechteck(0, 0, 4000, 3000);
    for (auto& w : oben)
        w.geschossId = og;
    fuegeWaendeHinzu(c, oben);
    const auto r = c.raumEinsetzen({2000, 1500}, "Raum", "");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->geschossId, og);
    EXPECT_EQ(std::set<UUID>(r->quellWandIds.begin(), r->quellWandIds.end()),
              (std::set<UUID>{oben[0].id, oben[1].id, oben[2].id, oben[3].id}));
}

TEST_F(TextQuelle, AutomatischNurFuerRingeMitDerWand) {
    fuegeWaendeHinzu(c, rechteck(10000, 0, 14000, 3000));
    c.wandringErzeugtRaum = true;
    zeichneKette(c, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}});
    // Only the ring that holds the new wall gets a room; the other waits for the command.
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    EXPECT_LT(c.dokument().raeume[0].umriss[0].x, 5000);
}

TEST_F(TextQuelle, InnenwandTeiltDenRaum) {
    c.wandringErzeugtRaum = true;
    zeichneKette(c, {{0, 0}, {6240, 0}, {6240, 4365}, {0, 4365}, {0, 0}});
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    const double ganz = c.dokument().raeume[0].flaecheQuadratmeter();
    aendereDokument(c, [](CADDocument& d) {
        Raum r = d.raeume[0];
        r.name = "Wohnen";
        r.nummer = "0.01";
        r.nutzung = "Wohnraum";
        r.lichteHoehe = 2600;
        r.loecher = {{{500, 500}, {700, 500}, {700, 700}}, {{5500, 500}, {5700, 500}, {5700, 700}}};
        d.raeume = {r};
    });
    const Raum vorher = c.dokument().raeume[0];
    const UUID altId = vorher.id;
    const int schritte = c.anzahlUndoSchritte();

    // An inner wall from the bottom wall to the top one, off centre: the left part is the larger.
    const double dicke = c.wandDicke();
    zeichneKette(c, {{4000, 0}, {4000, 4365}});
    const auto& raeume = c.dokument().raeume;
    ASSERT_EQ(raeume.size(), 2u);
    const Raum& gross = raeume[0];
    const Raum& klein = raeume[1];
    EXPECT_EQ(gross.id, altId);
    EXPECT_EQ(gross.name, "Wohnen");
    EXPECT_EQ(gross.nummer, "0.01");
    EXPECT_EQ(gross.nutzung, "Wohnraum");
    EXPECT_EQ(gross.lichteHoehe, 2600);
    EXPECT_GT(gross.flaecheQuadratmeter(), klein.flaecheQuadratmeter());
    EXPECT_EQ(klein.name, "Zimmer 2");
    // Each cut-out went with the part that holds it.
    ASSERT_EQ(gross.loecher.size(), 1u);
    EXPECT_EQ(gross.loecher[0][0].x, 500);
    ASSERT_EQ(klein.loecher.size(), 1u);
    EXPECT_EQ(klein.loecher[0][0].x, 5500);
    // The parts tile the old room less the new wall's footprint: nothing counted twice.
    const double ohneLoecher =
        CADGeometrie::polygonFlaeche(gross.umriss) + CADGeometrie::polygonFlaeche(klein.umriss);
    const double innenLaenge = 4365 - dicke;
    EXPECT_NEAR(ohneLoecher / 1e6, ganz - dicke * innenLaenge / 1e6, 1e-6);
    EXPECT_NEAR(CADGeometrie::schnittFlaeche(gross.umriss, klein.umriss), 0, 1e-6);

    // One undo brings back the whole room with the wall gone.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.rueckgaengig();
    ASSERT_EQ(c.dokument().raeume.size(), 1u);
    EXPECT_EQ(c.dokument().raeume[0], vorher);
}

TEST_F(TextQuelle, BefehlTeiltAuchEinenRaum) {
    // With the automatic rooms off, the command divides the room the inner wall cuts.
    fuegeWaendeHinzu(c, rechteck(0, 0, 4000, 3000));
    ASSERT_EQ(c.raeumeAusWaendenGrund(), std::nullopt);
    const UUID altId = c.dokument().raeume[0].id;
    fuegeWaendeHinzu(c, {wandAuf(c, {1000, 0}, {1000, 3000})});
    ASSERT_EQ(c.raeumeAusWaendenGrund(), std::nullopt);
    ASSERT_EQ(c.dokument().raeume.size(), 2u);
    EXPECT_EQ(c.dokument().raeume[0].name, "Zimmer 1");
    EXPECT_EQ(c.dokument().raeume[1].name, "Zimmer 2");
    EXPECT_EQ(c.auswahl(), CADAuswahl::raum(c.dokument().raeume[0].id));
    // The larger part, right of the inner wall, is the old room.
    EXPECT_EQ(c.dokument().raeume[0].id, altId);
    EXPECT_GT(c.dokument().raeume[0].flaecheQuadratmeter(), c.dokument().raeume[1].flaecheQuadratmeter());
}

} // namespace kelvo::cad::test
