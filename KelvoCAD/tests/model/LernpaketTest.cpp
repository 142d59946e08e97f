// The tutorial package check.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/model/CADLernpaket.hpp"

namespace kelvo::cad {
namespace {

using Pruefung = CADLernpaketPruefErgebnis;
// A result is made from both fields; only the passing value has a name of its own.
static_assert(!std::is_default_constructible_v<Pruefung>);
static_assert(!std::is_constructible_v<Pruefung, bool>);
constexpr auto paket = CADLernpaket::zimmerInFuenfMinuten;

// A square room that passes every check: four walls in a ring, one door, one window and one room.
// Tests spoil one thing at a time and look at the reasons.
struct Uebung {
    CADDocument d = CADDocument::neu("Unbenannt");
    std::vector<UUID> waende;

    // A value above 0 moves the end of the fourth wall along x and so opens the ring by that many
    // millimetres.
    explicit Uebung(double fehler = 0) {
        const std::vector<CADPoint> ecken{{0, 0}, {3800, 0}, {3800, 3800}, {0, 3800}};
        for (std::size_t i = 0; i < 4; ++i) {
            // The remainder leads the fourth wall back to the first corner.
            CADPoint b = ecken[(i + 1) % 4];
            if (i == 3) b.x += fehler; // the last wall misses the first corner
            auto w = test::wand(ecken[i], b, 240);
            d.waende.push_back(w);
            // Kept in the order of the walls, so openings can name their wall by index.
            waende.push_back(w.id);
        }
        oeffnung(OeffnungsArt::tuer, 0, 1000, 1010);
        // The middle of the window lies at 1900 on a wall of 3800, so it reaches from 1300 to
        // 2500.
        oeffnung(OeffnungsArt::fenster, 1, 1900, 1200);
        // The walls are 240 thick and centred on their axes, so the inner face lies 120 inside
        // each: 3800 - 240 = 3560 per side, or 12.6736 square metres.
        Raum r(UUID::generate(), {}, {}, {{120, 120}, {3680, 120}, {3680, 3680}, {120, 3680}}, "Raum", {},
               2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
               std::nullopt, std::nullopt);
        d.raeume.push_back(r);
    }
    void oeffnung(OeffnungsArt art, std::size_t wand, double abstand, double breite) {
        auto o = test::oeffnung(waende[wand], breite, 1000);
        // The shared builder makes doors at distance 0, so kind and distance are set afterwards.
        o.art = art;
        o.abstandAufAchse = abstand;
        d.oeffnungen.push_back(o);
    }
};

TEST(Lernpaket, Daten) {
    const auto p = daten(paket);
    EXPECT_EQ(p.id, "zimmerInFuenfMinuten");
    EXPECT_EQ(p.beispieldateiName, "zimmer-in-5-minuten.qvcad");
    EXPECT_EQ(p.schrittPDFName, "zimmer-in-5-minuten-schritte.pdf");
    EXPECT_EQ(p.titelSchluessel, "cad.lernpaket.zimmerInFuenfMinuten");
    EXPECT_EQ(p.beschreibungSchluessel, "cad.lernpaket.zimmerInFuenfMinuten.beschreibung");
    EXPECT_EQ(p.lichteBreiteMm, 3560);
    // 3.56 m times 3.56 m, the same clear width as above.
    EXPECT_EQ(p.erwarteteFlaecheQm, 12.6736);
    EXPECT_EQ(alleFaelle<CADLernpaket>().size(), 1u);
}

TEST(Lernpaket, Pruefung) {
    Uebung gut;
    EXPECT_EQ(CADLernpaketPruefung::pruefe(gut.d, paket), Pruefung::bestanden());
    EXPECT_EQ(Pruefung::bestanden(), (Pruefung{true, {}}));
    gut.oeffnung(OeffnungsArt::durchgang, 2, -5000, 900); // passages are not checked
    EXPECT_EQ(CADLernpaketPruefung::pruefe(gut.d, paket), Pruefung::bestanden());

    // An empty document yields only the four count reasons, in this order. Ring and area are not
    // reported on top of them.
    EXPECT_EQ(CADLernpaketPruefung::pruefe(CADDocument::neu("Unbenannt"), paket),
              (Pruefung{false,
                        {"cad.lernpaket.pruefung.wandAnzahl", "cad.lernpaket.pruefung.tuerAnzahl",
                         "cad.lernpaket.pruefung.fensterAnzahl", "cad.lernpaket.pruefung.raumAnzahl"}}));

    // Small gaps between wall ends are tolerated: 0.8 mm still closes the ring, 1.5 mm does not.
    EXPECT_TRUE(CADLernpaketPruefung::pruefe(Uebung(0.8).d, paket).gueltig);
    EXPECT_EQ(CADLernpaketPruefung::pruefe(Uebung(1.5).d, paket).gruende,
              std::vector<std::string>{"cad.lernpaket.pruefung.ringOffen"});

    Uebung zweiFenster;
    // The middle at 400 less half the width of 1000 gives -100, while the one below ends at 3301 +
    // 500 = 3801. There are now three windows, so the count fails as well.
    zweiFenster.oeffnung(OeffnungsArt::fenster, 1, 400, 1000);        // left jamb 100 before the start
    zweiFenster.oeffnung(OeffnungsArt::fenster, 1, 3800 - 499, 1000); // right jamb 1 beyond the end: inside
    EXPECT_EQ(CADLernpaketPruefung::pruefe(zweiFenster.d, paket).gruende,
              (std::vector<std::string>{"cad.lernpaket.pruefung.fensterAnzahl",
                                        "cad.lernpaket.pruefung.oeffnungAusserhalb"}));

    Uebung waise;
    // The first opening is the door. Its wall no longer exists, so it is reported as outside, yet
    // it still counts as the one door.
    waise.d.oeffnungen.bearbeiten(0).wandId = UUID::generate();
    EXPECT_EQ(CADLernpaketPruefung::pruefe(waise.d, paket).gruende,
              std::vector<std::string>{"cad.lernpaket.pruefung.oeffnungAusserhalb"});
}

TEST(Lernpaket, FlaechenToleranz) {
    // The expected area is 12.6736. A deviation of 0.0004 square metres still passes and one of
    // 0.0014 fails. The roots turn the wanted area into a side length in millimetres.
    const struct {
        double seite;
        bool ok;
    } faelle[] = {{3560, true}, {std::sqrt(12.674e6), true}, {std::sqrt(12.675e6), false}};
    for (const auto& f : faelle) {
        Uebung u;
        // The room now starts at the origin instead of inside the walls; only its area decides the
        // result here.
        u.d.raeume.bearbeiten(0).umriss = {{0, 0}, {f.seite, 0}, {f.seite, f.seite}, {0, f.seite}};
        EXPECT_EQ(CADLernpaketPruefung::pruefe(u.d, paket).gueltig, f.ok) << f.seite;
    }
}

} // namespace
} // namespace kelvo::cad
