// Deleting a wall with gap closing: which neighbours grow and how far, openings, selection, undo.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::erwartePunkt;
using baubefehltest::fuegeHinzu;
using baubefehltest::LogMitschnitt;
using baubefehltest::oeffnungIn;
using baubefehltest::wandAuf;

// Builds small wall layouts, deletes one wall through loescheWandMitLueckenschluss and checks how
// the neighbours' axis ends move to close the gap. The helper looks for the deletion's log entry
// and returns its level with the number of walls that grew, so "action 1" means one neighbour was
// extended; without an entry it returns a text that matches no expected value. Reading the entries
// uses them up, which is why the tests that call the helper empty the shared recorder first.
std::string gewachsen() {
    for (const auto& e : LogMitschnitt::shared().neueEintraege()) {
        if (e.message == "cad_wand_geloescht_luecke") return e.level + " " + e.details.at("gewachsen");
    }
    return "kein Eintrag";
}

TEST(CADWandLuecke, EckeWaechstBisZurNachbarwandEinSchritt) {
    LogMitschnitt::shared().neueEintraege();
    CADWerkzeugController c;
    const Wand a = wandAuf(c, {-5000, 0}, {0, 0});
    const Wand x = wandAuf(c, {0, 0}, {1000, 0});
    const Wand b = wandAuf(c, {1000, 0}, {1000, 3000});
    fuegeHinzu(c, {a, x, b}, {oeffnungIn(x, 500)});
    const CADDocument vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();

    EXPECT_FALSE(c.loescheWandMitLueckenschluss(UUID::generate()));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_TRUE(c.loescheWandMitLueckenschluss(x.id));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_FALSE(c.dokument().wand(x.id));
    EXPECT_TRUE(c.dokument().oeffnungen.empty());
    // a's line y = 0 meets b's line x = 1000 at (1000, 0), so a is extended by 1000; b already
    // starts there, which is why the log counts one wall.
    erwartePunkt(c.dokument().wand(a.id)->achseEnde, {1000, 0});
    erwartePunkt(c.dokument().wand(b.id)->achseStart, {1000, 0});
    EXPECT_EQ(gewachsen(), "action 1");
    // A single undo must bring back the wall, its opening and a's old end together.
    c.rueckgaengig();
    EXPECT_EQ(c.dokument(), vorher);
}

TEST(CADWandLuecke, FreieWandGehtAllein) {
    LogMitschnitt::shared().neueEintraege();
    CADWerkzeugController c;
    const Wand x = wandAuf(c, {0, 0}, {1000, 0});
    const Wand fern = wandAuf(c, {0, 5000}, {1000, 5000});
    Oeffnung dachfenster = oeffnungIn(x, 500);
    // Without a wall id the opening belongs to no wall, so it must survive while the one at 300
    // goes with x.
    dachfenster.wandId.reset();
    fuegeHinzu(c, {x, fern}, {oeffnungIn(x, 300), dachfenster});
    EXPECT_TRUE(c.loescheWandMitLueckenschluss(x.id));
    EXPECT_EQ(c.dokument().waende.size(), 1u);
    ASSERT_EQ(c.dokument().oeffnungen.size(), 1u);
    EXPECT_EQ(c.dokument().oeffnungen[0].id, dachfenster.id);
    EXPECT_EQ(gewachsen(), "action 0");
}

TEST(CADWandLuecke, WelcheNachbarnWachsen) {
    // soll lists the neighbours in the order of nachbarn. In the oblique case the axes meet at (0,
    // 1000), which lies inside the first neighbour: it would have to shrink to end there, so both
    // stay as they are.
    struct Fall {
        const char* name;
        std::vector<std::pair<CADPoint, CADPoint>> nachbarn;
        std::vector<std::pair<CADPoint, CADPoint>> soll;
    };
    // The deleted wall runs from (0, 0) to (1000, 0) unless a case says otherwise.
    const std::vector<Fall> faelle{
        {"zwei in einer Linie treffen sich in der Mitte",
         {{{-5000, 0}, {0, 0}}, {{1000, 0}, {5000, 0}}},
         {{{-5000, 0}, {500, 0}}, {{500, 0}, {5000, 0}}}},
        {"allein am Ende: über die ganze Länge", {{{1000, 0}, {4000, 0}}}, {{{0, 0}, {4000, 0}}}},
        {"allein am Anfang: über die ganze Länge", {{{-3000, 0}, {0, 0}}}, {{{-3000, 0}, {1000, 0}}}},
        {"Ecke schräg abgeschnitten: keine wächst",
         {{{0, 5000}, {0, 0}}, {{1000, 0}, {5000, -4000}}},
         {{{0, 5000}, {0, 0}}, {{1000, 0}, {5000, -4000}}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CADWerkzeugController c;
        const Wand x = wandAuf(c, {0, 0}, {1000, 0});
        std::vector<Wand> waende{x};
        for (const auto& [s, e] : f.nachbarn)
            waende.push_back(wandAuf(c, s, e));
        fuegeHinzu(c, waende);
        ASSERT_TRUE(c.loescheWandMitLueckenschluss(x.id));
        for (std::size_t i = 0; i < f.soll.size(); ++i) {
            // waende[0] is the deleted wall, hence the offset of one.
            const Wand* w = c.dokument().wand(waende[i + 1].id);
            erwartePunkt(w->achseStart, f.soll[i].first);
            erwartePunkt(w->achseEnde, f.soll[i].second);
        }
    }
}

TEST(CADWandLuecke, NaechsterKandidatGewinntUndOeffnungBleibtAmPlatz) {
    // a meets the deleted wall at its start; b and d end at its other end and cross a's line beyond
    // a's start, b nearer.
    CADWerkzeugController c;
    const Wand x = wandAuf(c, {0, 0}, {0, 3000});
    const Wand a = wandAuf(c, {0, 0}, {4000, 0});
    // d crosses y = 0 at x = -900, twice as far out as b, and comes before b in the list, so
    // taking the first candidate instead of the nearest would fail here.
    const Wand d = wandAuf(c, {0, 3000}, {-1200, -1000});
    const Wand b = wandAuf(c, {0, 3000}, {-600, -1000});
    Oeffnung o = oeffnungIn(a, 1000);
    fuegeHinzu(c, {x, a, d, b}, {o});
    ASSERT_TRUE(c.loescheWandMitLueckenschluss(x.id));
    // b's axis crosses y = 0 at x = -450.
    erwartePunkt(c.dokument().wand(a.id)->achseStart, {-450, 0}, 1e-9);
    // The wall's start moved back by 450, so the distance grows from 1000 to 1450 and the opening
    // stays at x = 1000.
    EXPECT_NEAR(c.dokument().oeffnung(o.id)->abstandAufAchse, 1450, 1e-9);
    EXPECT_TRUE(c.smartOeffnungsWarnungen().empty());
}

TEST(CADWandLuecke, AuswahlVerliertDieWandUndGesperrteNachbarnBleiben) {
    CADWerkzeugController c;
    const Wand x = wandAuf(c, {0, 0}, {1000, 0});
    Wand fest = wandAuf(c, {1000, 0}, {4000, 0});
    const Wand andere = wandAuf(c, {0, 5000}, {1000, 5000});
    const Ebene schloss = c.ebeneAnlegen("fest");
    fest.ebeneId = schloss.id;
    fuegeHinzu(c, {x, fest, andere});
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::wand(andere.id), CADAuswahl::wand(x.id)});
    c.setztEbeneGesperrt(schloss.id, true);
    ASSERT_TRUE(c.loescheWandMitLueckenschluss(x.id));
    // Unlocked, this lone neighbour in line would grow back to (0, 0); on a locked layer it keeps
    // its start, and the deletion still succeeds.
    erwartePunkt(c.dokument().wand(fest.id)->achseStart, {1000, 0});
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::wand(andere.id)}));
}

} // namespace
} // namespace kelvo::cad
