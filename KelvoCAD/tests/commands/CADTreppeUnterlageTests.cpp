// Stairs, the purpose setter and underlays: defaults of new stairs, normalised edits, undo steps.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::LogMitschnitt;

// Drives a fresh controller through commands for stairs and underlays, then reads back the
// document, the selection, the log and the undo count. The undo count is the common yardstick: an
// edit of stairs that changes nothing after normalising adds no step, while adding an underlay or
// setting the purpose adds one even when the value repeats. The log recorder is shared, so a test
// that compares messages empties it first.
TEST(CADTreppe, SteigungenAusDerGeschosshoehe) {
    struct Fall {
        double hoehe;
        bool geschossDarueber;
        std::int64_t steigungen;
    };
    // 2800 / 175 gives 16, and 437 and 438 lie on either side of 2.5 · 175 = 437.5, so the results
    // fit rounding to the nearest whole rise: 2.497 becomes 2 and 2.503 becomes 3.
    for (const auto& f : {Fall{2800, true, 16}, Fall{437, false, 2}, Fall{438, false, 3}}) {
        CADWerkzeugController c;
        const UUID eg = c.aktivesGeschoss()->id;
        aendereDokument(c, [&](CADDocument& d) { d.geschosse.bearbeiten(0).geschosshoehe = f.hoehe; });
        if (f.geschossDarueber) {
            c.geschossAnlegen("OG", 2800);
            c.geschossWaehlen(eg);
        }
        const auto t = c.treppeAnlegen({0, 0}, std::nullopt, 1000);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->steigungen, f.steigungen) << f.hoehe;
        EXPECT_EQ(t->geschossId, eg);
        EXPECT_EQ(c.auswahl(), CADAuswahl::treppe(t->id));
    }
}

TEST(CADTreppe, RichtungNameUndVerweigerung) {
    CADWerkzeugController c;
    const std::vector<std::pair<CADPoint, double>> faelle{{{0.5, 0}, 0}, {{0, 2000}, 90}, {{-10, 0}, 180}};
    for (const auto& [punkt, grad] : faelle)
        EXPECT_DOUBLE_EQ(c.treppeAnlegen({0, 0}, punkt, 250)->richtungGrad, grad);
    EXPECT_EQ((*c.dokument().treppen)[0].laufbreite, 250) << "not clamped when created";
    // Renaming one of the three stairs must not lower the number in the next default name: it
    // still has to be 4.
    c.aktualisiereTreppe((*c.dokument().treppen)[0].id, [](CADTreppe& t) { t.name = "Keller"; });
    const std::string vierte = c.treppeAnlegen({0, 0}, std::nullopt, 1000)->name;
    EXPECT_NE(vierte.find('4'), std::string::npos) << vierte;

    LogMitschnitt::shared().neueMeldungen();
    auto ohneGeschosse = CADDocument::neu("Leer");
    ohneGeschosse.geschosse = {};
    CADWerkzeugController leer(ohneGeschosse);
    EXPECT_FALSE(leer.treppeAnlegen({0, 0}, std::nullopt, 1000));
    EXPECT_EQ(leer.anzahlUndoSchritte(), 0);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"error cad_treppe_ohne_geschoss"}));
}

TEST(CADTreppe, BearbeitungWirdNormalisiert) {
    CADWerkzeugController c;
    const UUID id = c.treppeAnlegen({0, 0}, std::nullopt, 1000)->id;
    c.aktualisiereTreppe(id, [](CADTreppe& t) {
        t.hoeheMm = 3000;
        t.auftrittMm = 260;
    });
    const int schritte = c.anzahlUndoSchritte();
    // The three values are out of range but not treated alike: rises and width are raised to 2 and
    // 300, whereas a height of 0 is dropped and the earlier 3000 stays.
    c.aktualisiereTreppe(id, [](CADTreppe& t) {
        t.steigungen = 1;
        t.laufbreite = 250;
        t.hoeheMm = 0;
    });
    const CADTreppe& t = *c.dokument().treppe(id);
    EXPECT_EQ(t.steigungen, 2);
    EXPECT_EQ(t.laufbreite, 300);
    EXPECT_EQ(t.hoeheMm, 3000);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // 120 is raised to 300, which is already stored, so no change is left to record.
    c.aktualisiereTreppe(id, [](CADTreppe& t) { t.laufbreite = 120; });
    c.aktualisiereTreppe(UUID::generate(), [](CADTreppe& t) { t.laufbreite = 900; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1) << "unchanged after normalising";
    // A negative tread clears the stored value, unlike the height, which keeps its last valid one.
    c.aktualisiereTreppe(id, [](CADTreppe& t) { t.auftrittMm = -1; });
    EXPECT_FALSE(c.dokument().treppe(id)->auftrittMm);
    c.aktualisiereTreppe(id, [](CADTreppe& t) { t.auftrittMm = 270; });
    c.treppeAuftrittNachRegel(id);
    EXPECT_FALSE(c.dokument().treppe(id)->auftrittMm);
}

TEST(CADUnterlage, BefehleNehmenImmerEinenSchritt) {
    CADWerkzeugController c;
    const CADUnterlage u(UUID::generate(), c.aktivesGeschoss()->id, "plan.png", {0, 0}, 0, 1, 0, 0, 1, false,
                         false);
    // The twin keeps the id of the first underlay and is still accepted, which lets the later
    // lines show which commands stop at the first match and which take both.
    CADUnterlage zwilling = u;
    zwilling.assetName = "zwilling.png";
    c.unterlageHinzufuegen(u);
    c.unterlageHinzufuegen(zwilling);
    c.zweckSetzen(CADZweck::grundriss);
    c.zweckSetzen(CADZweck::grundriss);
    EXPECT_EQ(c.anzahlUndoSchritte(), 4);

    for (double falsch : std::vector<double>{0.0, -2.0, INFINITY, NAN})
        c.unterlageAktualisieren(u.id, falsch);
    EXPECT_FALSE(c.dokument().unterlagen[0].kalibriert);
    EXPECT_EQ(c.dokument().unterlagen[0].massstabMmProPx, 1);
    c.unterlageAktualisieren(u.id, 2.5);
    EXPECT_TRUE(c.dokument().unterlagen[0].kalibriert);
    EXPECT_EQ(c.dokument().unterlagen[0].massstabMmProPx, 2.5);
    EXPECT_EQ(c.dokument().unterlagen[1].massstabMmProPx, 1) << "only the first with the id";

    // Opacity is clamped to 0…1; NaN is ignored.
    c.unterlageDarstellungAendern(u.id, 1.5, true);
    EXPECT_EQ(c.dokument().unterlagen[0].deckkraft, 1);
    EXPECT_TRUE(c.dokument().unterlagen[0].gesperrt);
    // The order matters for NaN: it expects 1 because the infinite value before it left 1 behind.
    for (const auto& [wert, erwartet] : std::vector<std::pair<double, double>>{
             {0.4, 0.4}, {-0.2, 0}, {INFINITY, 1}, {NAN, 1}, {-INFINITY, 0}}) {
        c.unterlageDarstellungAendern(u.id, wert, std::nullopt);
        EXPECT_EQ(c.dokument().unterlagen[0].deckkraft, erwartet) << wert;
    }
    const int schritte = c.anzahlUndoSchritte();
    // The underlay is still locked by the call with true above, so the move leaves the position
    // alone yet takes its undo step, as does the next call, which has nothing to change.
    c.unterlageVerschieben(u.id, {500, 500});
    c.unterlageDarstellungAendern(u.id, std::nullopt, std::nullopt);
    EXPECT_EQ(c.dokument().unterlagen[0].position, (CADPoint{}));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    c.unterlageDarstellungAendern(u.id, std::nullopt, false);
    c.unterlageVerschieben(u.id, {500, 500});
    EXPECT_EQ(c.dokument().unterlagen[0].position, (CADPoint{500, 500}));

    // Removal takes both entries with this id, although the scale update above reached just the
    // first.
    c.unterlageEntfernen(u.id);
    EXPECT_TRUE(c.dokument().unterlagen.empty());
}

} // namespace
} // namespace kelvo::cad
