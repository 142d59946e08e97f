// The selection set: primary selection, toggling, select-all, rubber band and layer locks.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

namespace {
struct Auswahl : ::testing::Test {
    CADWerkzeugController c;
    Wand w1 = wandAuf(c, {0, 0}, {1000, 0});
    Wand w2 = wandAuf(c, {0, 500}, {1000, 500});
    UUID gesperrt;

    void SetUp() override { fuegeWaendeHinzu(c, {w1, w2}); }
    void sperreEbeneVon(const Wand& w) {
        aendereDokument(c, [&](CADDocument& d) {
            auto& e = d.ebenen.bearbeiten();
            for (auto& ebene : e)
                if (ebene.id == w.ebeneId) ebene.gesperrt = true;
        });
    }
};
} // namespace

TEST_F(Auswahl, LeerePrimaerUndUmschalten) {
    EXPECT_FALSE(c.auswahl().has_value());
    EXPECT_TRUE(c.auswahlIstLeer());
    EXPECT_EQ(c.anzahlAusgewaehlt(), 0);

    const auto x = CADAuswahl::wand(w1.id), y = CADAuswahl::wand(w2.id);
    c.waehleHinzu(x);
    c.waehleHinzu(y);
    EXPECT_EQ(c.auswahl(), y);
    EXPECT_TRUE(c.istAusgewaehlt(x));
    c.waehleHinzu(y);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{x});
    EXPECT_EQ(c.auswahl(), x);

    const auto z = CADAuswahl::linie(UUID::generate());
    c.waehle(std::vector<CADAuswahl>{x, y, z});
    c.setzeAuswahl(z);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{z});
    c.setzeAuswahl(std::nullopt);
    EXPECT_TRUE(c.auswahlIstLeer());
}

TEST_F(Auswahl, GleichheitUndHash) {
    const UUID id = UUID::generate();
    EXPECT_EQ(CADAuswahl::wand(id), CADAuswahl::wand(id));
    EXPECT_NE(CADAuswahl::wand(id), CADAuswahl::raum(id));
    std::unordered_set<CADAuswahl> s{CADAuswahl::wand(id), CADAuswahl::raum(id), CADAuswahl::wand(id)};
    EXPECT_EQ(s.size(), 2u);
}

TEST_F(Auswahl, GesperrteEbene) {
    c.waehle(CADAuswahl::wand(w2.id));
    // w1 and w2 share the layer: lock a layer of its own for w1.
    Wand w3 = wandAuf(c, {5000, 0}, {6000, 0});
    w3.ebeneId = c.dokument().ebenen[1].id;
    fuegeWaendeHinzu(c, {w3});
    sperreEbeneVon(w3);

    c.waehle(CADAuswahl::wand(w2.id));
    c.waehle(CADAuswahl::wand(w3.id));
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(w2.id));
    // Already in the set through an operation: the toggle neither adds nor removes it.
    c.setzeAuswahl(CADAuswahl::wand(w3.id));
    c.waehleHinzu(CADAuswahl::wand(w3.id));
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(w3.id)});
    c.waehle(std::nullopt);
    EXPECT_TRUE(c.auswahlIstLeer());

    c.waehleAlle();
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::wand(w1.id), CADAuswahl::wand(w2.id)}));

    // A layer id that names no layer counts as unlocked.
    Wand ohne = wandAuf(c, {0, 9000}, {10, 9000});
    ohne.ebeneId = UUID::generate();
    fuegeWaendeHinzu(c, {ohne});
    c.waehle(CADAuswahl::wand(ohne.id));
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(ohne.id));
}

TEST_F(Auswahl, AlleUmfasstVerborgenesAberKeineReferenzen) {
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    c.geschossUmschalten(og);
    Wand oben = wandAuf(c, {0, 0}, {10, 0});
    aendereDokument(c, [&](CADDocument& d) {
        d.linien.push_back(CADLinie{UUID::generate(), d.ebenen[0].id, {0, 0}, {1, 0}, 0});
        d.beschriftungen.push_back(CADBeschriftung{UUID::generate(), d.ebenen[0].id, {0, 0}, 0, "x", 250});
        d.meshReferenzen.push_back(CADMeshReferenz(UUID::generate(), "Referenz", "", {}, {}, std::nullopt,
                                                   std::nullopt, std::nullopt, std::nullopt));
        d.waende.push_back(oben);
    });
    c.waehleAlle();
    ASSERT_EQ(c.anzahlAusgewaehlt(), 4);
    EXPECT_EQ(c.auswahlMenge()[2], CADAuswahl::wand(oben.id));
    EXPECT_EQ(c.auswahlMenge()[3].art, CADAuswahl::Art::linie);
}

TEST_F(Auswahl, Gummiband) {
    // Only the end of w1 inside; w2 crosses the rectangle with both ends outside.
    const auto rechts = c.auswahl(CADPoint{900, -100}, CADPoint{1100, 100});
    EXPECT_EQ(rechts, std::vector<CADAuswahl>{CADAuswahl::wand(w1.id)});
    EXPECT_TRUE(c.auswahl(CADPoint{400, 400}, CADPoint{600, 600}).empty());
    // Corners in either order; a zero-size rectangle takes a point on its corner.
    EXPECT_EQ(c.auswahl(CADPoint{1100, 100}, CADPoint{900, -100}), rechts);
    EXPECT_EQ(c.auswahl(CADPoint{1000, 0}, CADPoint{1000, 0}), rechts);

    c.waehle(CADAuswahl::wand(w2.id));
    c.waehleAufzug({5000, 5000}, {6000, 6000});
    EXPECT_TRUE(c.auswahlIstLeer());
}

TEST_F(Auswahl, GummibandOeffnungAufKurzerWandUndBemassung) {
    Wand kurz = wandAuf(c, {3000, 0}, {3000.5, 0});
    Oeffnung o(UUID::generate(), kurz.id, kurz.ebeneId, 2, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links,
               false, std::nullopt, std::nullopt);
    Bemassung b = Bemassung(UUID::generate(), kurz.ebeneId, BemassungsArt::linear,
                            {{7000, 7000}, {8000, 7000}}, 100, CADVorlagenWerte::Bemassungsstil::modern,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        d.waende.push_back(kurz);
        d.oeffnungen.push_back(o);
        d.bemassungen.push_back(b);
    });
    // Axis shorter than 1 mm: the centre is start + 2 × axis vector = (3001, 0).
    const auto m = c.auswahl(CADPoint{3000.9, -1}, CADPoint{3001.1, 1});
    EXPECT_EQ(m, std::vector<CADAuswahl>{CADAuswahl::oeffnung(o.id)});
    EXPECT_EQ(c.auswahl(CADPoint{7900, 6900}, CADPoint{8100, 7100}),
              std::vector<CADAuswahl>{CADAuswahl::bemassung(b.id)});
}

// Kinds with their own rule for the band: a room by any outline point, a polyhedron by the mean of its
// vertices (not by any vertex), a stair by its foot; one band over all gives them in the kind order.
TEST_F(Auswahl, GummibandUeberDieArten) {
    const UUID ebene = w1.ebeneId;
    Raum r(UUID::generate(), {}, ebene, {{20000, 0}, {21000, 0}, {21000, 1000}}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.ebeneId = ebene;
    p.vertices = {{30000, 0, 0}, {32000, 0, 0}, {31000, 3000, 0}}; // mean (31000, 1000)
    CADTreppe t(UUID::generate(), {}, ebene, {}, {40000, 0}, 0, 0, 0, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) {
        d.raeume.push_back(r);
        d.polyeder.push_back(p);
        d.treppen = CADListe<CADTreppe>{t};
    });
    EXPECT_EQ(c.auswahl(CADPoint{20900, 900}, CADPoint{21100, 1100}),
              std::vector<CADAuswahl>{CADAuswahl::raum(r.id)});
    EXPECT_TRUE(c.auswahl(CADPoint{29900, -100}, CADPoint{30100, 100}).empty());
    EXPECT_EQ(c.auswahl(CADPoint{30900, 900}, CADPoint{31100, 1100}),
              std::vector<CADAuswahl>{CADAuswahl::polyeder(p.id)});
    EXPECT_EQ(c.auswahl(CADPoint{39900, -100}, CADPoint{40100, 100}),
              std::vector<CADAuswahl>{CADAuswahl::treppe(t.id)});
    EXPECT_EQ(
        c.auswahl(CADPoint{-100, -100}, CADPoint{50000, 5000}),
        (std::vector<CADAuswahl>{CADAuswahl::wand(w1.id), CADAuswahl::wand(w2.id), CADAuswahl::raum(r.id),
                                 CADAuswahl::polyeder(p.id), CADAuswahl::treppe(t.id)}));
}

} // namespace kelvo::cad::test
