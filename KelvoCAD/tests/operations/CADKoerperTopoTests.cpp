// Bodies with push/pull and fields, 3D axis moves, and polyhedron topology edits through the controller.
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"
#include "KelvoCAD/tests/operations/OperationenTestHilfen.hpp"

namespace kelvo::cad::test {
namespace {

namespace lz = listenzugriff;
using F = CADKoerper::Flaeche;

// A chosen part always names its kind and index.
static_assert(!std::is_default_constructible_v<CADTopoAuswahl>);
static_assert(!std::is_constructible_v<CADTopoAuswahl, CADTopoModus>);

class Koerper : public ::testing::Test {
protected:
    Koerper()
        : box(UUID::generate(), UUID::generate(), UUID::generate(), "Körper", CADKoerper::Art::quader,
              CADPoint3D{}, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt) {}
    void SetUp() override {
        LogMitschnitt::shared().neueMeldungen();
        CADDocument doc = c.dokument();
        box = quader(doc);
        aendereDokument(c, [&](CADDocument& x) { x = doc; });
    }
    CADWerkzeugController c;
    CADKoerper box;
    CADKoerper jetzt() const { return koerperIn(c.dokument(), box.id); }
};

TEST_F(Koerper, PushPullKeepsTheOppositeFace) {
    struct Fallbeispiel {
        double drehung;
        F flaeche;
        double delta;
        double breite, tiefe, hoehe;
        CADPoint3D position;
    };
    const std::vector<Fallbeispiel> faelle{
        {0, F::plusX, 100, 600, 500, 500, {50, 0, 0}},  {0, F::minusX, 100, 600, 500, 500, {-50, 0, 0}},
        {0, F::plusZ, 100, 500, 500, 600, {0, 0, 0}},   {0, F::minusZ, 100, 500, 500, 600, {0, 0, -100}},
        {90, F::plusX, 100, 600, 500, 500, {0, 50, 0}}, {0, F::minusY, -499, 500, 1, 500, {0, 249.5, 0}},
    };
    for (const auto& f : faelle) {
        CADWerkzeugController k(c.dokument());
        k.aktualisiereKoerper(box.id, [&](CADKoerper& b) { b.drehungGrad = f.drehung; });
        EXPECT_TRUE(k.pushPull(box.id, f.flaeche, f.delta));
        const auto b = koerperIn(k.dokument(), box.id);
        EXPECT_NEAR(*b.breite, f.breite, 1e-9);
        EXPECT_NEAR(*b.tiefe, f.tiefe, 1e-9);
        EXPECT_NEAR(*b.hoehe, f.hoehe, 1e-9);
        erwarte(b.position, f.position, 1e-9);
    }
}

TEST_F(Koerper, PushPullRefusals) {
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.pushPull(box.id, F::minusY, -500));
    EXPECT_FALSE(c.pushPull(box.id, F::plusX, 0));
    EXPECT_FALSE(c.pushPull(box.id, F::plusX, INFINITY));
    EXPECT_FALSE(c.pushPull(UUID::generate(), F::plusX, 10));
    CADDocument doc = c.dokument();
    auto zyl = CADKoerper::vorlage(CADKoerper::Art::zylinder, box.geschossId, box.ebeneId, "Z", {});
    auto rev = CADKoerper::vorlage(CADKoerper::Art::revolve, box.geschossId, box.ebeneId, "R", {});
    auto ext = CADKoerper::vorlage(CADKoerper::Art::extrusion, box.geschossId, box.ebeneId, "E", {});
    ext.hoehe.reset();
    for (const auto& k : {zyl, rev, ext})
        lz::haengeAn(doc.koerper, k);
    CADWerkzeugController k(doc);
    EXPECT_FALSE(k.pushPull(zyl.id, F::plusX, 10));
    EXPECT_TRUE(k.pushPull(zyl.id, F::minusZ, 10));
    EXPECT_FALSE(k.pushPull(rev.id, F::plusZ, 10));
    EXPECT_FALSE(k.pushPull(ext.id, F::plusZ, 10));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

// The body rows' own ways (which the inspector's setter takes after its own checks).
TEST_F(Koerper, FieldsRefuseBadSizesAndNeverCreateOne) {
    namespace weg = zahl_feld_weg;
    weg::koerperBreite.setze(c, box.id, 0);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_koerperfeld_abgelehnt"}));
    const int schritte = c.anzahlUndoSchritte();
    weg::koerperBreite.setze(c, box.id, 500);      // unchanged
    weg::koerperDurchmesser.setze(c, box.id, 100); // unset on a box
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_TRUE(LogMitschnitt::shared().neueMeldungen().empty());
    weg::koerperZ.setze(c, box.id, NAN);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen().size(), 1u);

    weg::koerperDrehung.setze(c, box.id, -30);
    weg::koerperZ.setze(c, box.id, -1200);
    weg::koerperHoehe.setze(c, box.id, 0);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_koerperfeld_abgelehnt"}));
    weg::koerperHoehe.setze(c, box.id, 0.5);
    const auto b = jetzt();
    EXPECT_EQ(b.drehungGrad, -30);
    EXPECT_EQ(b.position.z, -1200);
    EXPECT_EQ(*b.hoehe, 0.5);
    EXPECT_FALSE(b.durchmesser);
    EXPECT_EQ(weg::koerperDurchmesser.lies(c, b), 0);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 3);
}

TEST_F(Koerper, AddingGivesANewIdARefusalNoStepAndOnlyAChangingUpdateTakesAStep) {
    const auto zweite = c.koerperAnlegen(box);
    ASSERT_TRUE(zweite);
    ASSERT_EQ(c.dokument().koerper.size(), 2u);
    EXPECT_NE(*zweite, box.id);
    EXPECT_EQ(lz::idVon(c.dokument().koerper[1]), *zweite);
    CADKoerper flach = box;
    flach.hoehe = 0;
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.koerperAnlegen(flach));
    EXPECT_EQ(c.dokument().koerper.size(), 2u);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.aktualisiereKoerper(box.id, [](CADKoerper&) {});
    c.aktualisiereKoerper(UUID::generate(), [](CADKoerper&) {});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.aktualisiereKoerper(box.id, [](CADKoerper& k) { k.name = "Kiste"; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST_F(Koerper, GridRuleAndAxisMoves) {
    c.rasterSchrittSetzen(100);
    for (auto [ein, aus] :
         std::vector<std::pair<double, double>>{{149.9, 100}, {150, 200}, {-150, -200}, {49.9, 0}})
        EXPECT_EQ(c.dreiDWertGerastert(ein), aus);
    c.fangAktiv.setze(false);
    EXPECT_EQ(c.dreiDWertGerastert(149.9), 149.9);

    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.dreiDVerschiebe(box.id, CADDreiDAchse::z, 0));
    EXPECT_FALSE(c.dreiDVerschiebe(UUID::generate(), CADDreiDAchse::z, 10));
    EXPECT_FALSE(c.dreiDDreheUmZ(box.id, NAN));
    // Past the model's limit a move is refused: the body would be lost on reopening.
    const CADDocument vorher = c.dokument();
    EXPECT_FALSE(c.dreiDVerschiebe(box.id, CADDreiDAchse::x, 2e9));
    EXPECT_FALSE(c.pushPull(box.id, F::plusX, 3e9));
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_TRUE(c.dreiDVerschiebe(box.id, CADDreiDAchse::z, 250));
    EXPECT_TRUE(c.dreiDVerschiebe(box.id, CADDreiDAchse::x, -40));
    erwarte(jetzt().position, {-40, 0, 250});
    EXPECT_TRUE(c.dreiDDreheUmZ(box.id, 400));
    EXPECT_EQ(jetzt().drehungGrad, 400);
    EXPECT_TRUE(c.dreiDPushPullFlaeche(box.id, F::plusZ, 100));
    EXPECT_EQ(*jetzt().hoehe, 600);
}

class Topo : public Koerper {
protected:
    void SetUp() override {
        Koerper::SetUp();
        const auto p = c.wandleZuPolyeder(box.id);
        ASSERT_TRUE(p);
        pid = p->id;
        LogMitschnitt::shared().neueMeldungen();
    }
    UUID pid;
    CADPolyeder poly() const { return polyederIn(c.dokument(), pid); }
    // The facet whose normal points up.
    int oben() const {
        const auto p = poly();
        for (int i = 0; i < static_cast<int>(p.facetten.size()); ++i)
            if (CADPolyederGeometrie::flaechenNormale(p, i).z > 0.99) return i;
        return -1;
    }
};

TEST_F(Topo, ConversionReplacesTheBodyAndUndoBringsItBack) {
    EXPECT_EQ(pid, box.id);
    EXPECT_TRUE(c.dokument().koerper.empty());
    EXPECT_EQ(poly().vertices.size(), 8u);
    EXPECT_EQ(poly().facetten.size(), 6u);
    EXPECT_EQ(poly().name, box.name);
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::polyeder(pid)}));
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().koerper.size(), 1u);
    EXPECT_TRUE(c.dokument().polyeder.empty());
    EXPECT_FALSE(c.wandleZuPolyeder(UUID::generate()));
}

TEST_F(Topo, ExtrudingTheTopAndTheZeroDistance) {
    const int f = oben();
    ASSERT_GE(f, 0);
    const int schritte = c.anzahlUndoSchritte();
    const CADDocument vorher = c.dokument();
    EXPECT_TRUE(c.dreiDExtrudiereFlaeche(pid, f, 0));
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_TRUE(c.topoExtrudiereFlaeche(pid, f, 500));
    EXPECT_EQ(poly().vertices.size(), 12u);
    EXPECT_EQ(poly().facetten.size(), 10u);
    double hoechstes = 0;
    for (const auto& v : poly().vertices)
        hoechstes = std::max(hoechstes, v.z);
    EXPECT_NEAR(hoechstes, 1000, 1e-9);
    EXPECT_FALSE(c.topoLetzterGrund());
}

TEST_F(Topo, RefusalsLeaveAKeyAndOneLogLine) {
    const auto vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    const int kanten = static_cast<int>(CADPolyederGeometrie::topologie(poly()).kanten.size());
    EXPECT_FALSE(c.topoVerschiebeKante(pid, kanten, {0, 0, 10}));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.elementFehlt");
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_topo_abgelehnt"}));
    EXPECT_FALSE(c.topoTeileKante(pid, 0, 1));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.entartung");
    const auto p = poly();
    const auto& a = p.vertices[0];
    const auto& b = p.vertices[1];
    EXPECT_FALSE(c.topoVerschiebeKnoten(pid, 0, {b.x - a.x, b.y - a.y, b.z - a.z}));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.entartung");
    EXPECT_FALSE(c.topoVerschiebeKnoten(pid, 0, {NAN, 0, 0}));
    // A vertex past the model's limit is refused like any degenerate edit, with its one log line.
    LogMitschnitt::shared().neueMeldungen();
    EXPECT_FALSE(c.topoVerschiebeKnoten(pid, 0, {1e10, 0, 0}));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.entartung");
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_topo_abgelehnt"}));
    EXPECT_FALSE(c.topoVerschiebeKnoten(pid, 99, {1, 0, 0}));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.elementFehlt");
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    LogMitschnitt::shared().neueMeldungen();

    // An unknown polyhedron: false, the key kept, no log line.
    EXPECT_FALSE(c.topoLoescheFlaeche(UUID::generate(), 0));
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.elementFehlt");
    EXPECT_TRUE(LogMitschnitt::shared().neueMeldungen().empty());
    EXPECT_FALSE(c.dreiDVerschiebeTopoKnoten(pid, 99, CADDreiDAchse::x, 0));
    EXPECT_TRUE(c.topoTeileKante(pid, 0, 0.5));
    EXPECT_FALSE(c.topoLetzterGrund());
    EXPECT_EQ(poly().vertices.size(), 9u);
}

TEST_F(Topo, DeletingTheChosenFaceOrVertex) {
    c.topoWaehlen(CADTopoAuswahl{CADTopoModus::kante, 3});
    EXPECT_EQ(c.topoModus(), CADTopoModus::kante);
    EXPECT_FALSE(c.topoLoescheAuswahl());
    EXPECT_EQ(c.topoLetzterGrund(), "cad.topo.fehler.elementNichtLoeschbar");
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen().size(), 1u);
    c.topoModusSetzen(CADTopoModus::kante);
    EXPECT_FALSE(c.topoAuswahl());
    c.topoWaehlen(std::nullopt);
    EXPECT_EQ(c.topoModus(), CADTopoModus::kante);

    CADWerkzeugController zwilling(c.dokument());
    c.topoWaehlen(CADTopoAuswahl{CADTopoModus::flaeche, 2});
    const bool direkt = zwilling.topoLoescheFlaeche(pid, 2);
    EXPECT_EQ(c.topoLoescheAuswahl(), direkt);
    EXPECT_EQ(poly(), polyederIn(zwilling.dokument(), pid));
    EXPECT_EQ(c.topoAuswahl(), (CADTopoAuswahl{CADTopoModus::flaeche, 2}));
    EXPECT_EQ(topoModusSchluessel(CADTopoModus::flaeche), "cad.topo.modus.flaeche");
}

TEST_F(Topo, DuplicateAndDeleteWholePolyhedra) {
    c.topoWaehlen(CADTopoAuswahl{CADTopoModus::knoten, 0});
    const auto kopie = c.topoDuplizierePolyeder(pid, {100, 100, 0});
    ASSERT_TRUE(kopie);
    const auto k = polyederIn(c.dokument(), *kopie);
    EXPECT_EQ(k.name, poly().name);
    EXPECT_EQ(k.facetten, poly().facetten);
    EXPECT_EQ(k.vertices[0].x, poly().vertices[0].x + 100);
    EXPECT_EQ(c.auswahl(), CADAuswahl::polyeder(*kopie));
    EXPECT_TRUE(c.topoAuswahl());

    c.topoLoeschePolyeder(pid); // not the primary selection
    EXPECT_TRUE(c.topoAuswahl());
    c.topoLoeschePolyeder(*kopie);
    EXPECT_FALSE(c.topoAuswahl());
    EXPECT_TRUE(c.dokument().polyeder.empty());
    EXPECT_TRUE(c.auswahlMenge().empty());
}

// A duplicate is a new polyhedron: one beyond the model is refused like one drawn there.
TEST_F(Topo, ADuplicateBeyondTheModelIsRefused) {
    const CADDocument vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.topoDuplizierePolyeder(pid, {2e9, 0, 0}));
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

TEST_F(Topo, WholePolyhedronMovesAndTurns) {
    const auto vorher = poly();
    EXPECT_TRUE(c.dreiDVerschiebe(pid, CADDreiDAchse::y, 30));
    EXPECT_EQ(poly().vertices[3].y, vorher.vertices[3].y + 30);
    EXPECT_EQ(poly().facetten, vorher.facetten);
    const auto mitte = poly().schwerpunkt();
    EXPECT_TRUE(c.dreiDDreheUmZ(pid, 90));
    erwarte(poly().schwerpunkt(), mitte, 1e-9);
}

} // namespace
} // namespace kelvo::cad::test
