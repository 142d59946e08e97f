// The starter-document builder: validation first, then the controller is driven step by step. Steps
// the controller refuses (no ring for a room, no host wall for an opening) are skipped silently.
#include "KelvoCAD/templates/CADVorlagenBau.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/StringFormat.hpp"

#include <cmath>
#include <vector>

namespace kelvo::cad {

namespace {

std::string uebersetzt(std::string_view key) {
    return CADModellTexte::text(key);
}

// Used while an error's message is being worded, so a failing locale lookup falls back to a
// default locale rather than replacing that error with another exception.
ui::Locale sprachLocale() {
    try {
        return ui::L10n::locale();
    } catch (...) {
        return ui::Locale{};
    }
}

// Not-a-number and infinite measures fail like measures below their minimum: neither gives a
// drawable document.
void mindestens(CADVorlagenBauFehler::Mass mass, double wert, double minimum) {
    // The minimum itself is allowed: a height of 2000 passes a minimum of 2000. The finite test is
    // needed for positive infinity, which would pass the comparison.
    if (!std::isfinite(wert) || !(wert >= minimum)) throw CADVorlagenBauFehler::masse(mass, minimum);
}

// Draws one starter document through a controller it only refers to, so the controller must
// outlive it. The methods for the kinds check the caller's measures before their first drawing
// step. Building plans have a corner of their wall axes at (0, 0); tables, shelves, cabinets and
// printed parts are centred on the origin.
class Bau {
public:
    Bau(CADWerkzeugController& c, const CADVorlagenBau::Ausstattung& a)
        : c_(c)
        , a_(a) {}

    // Asked anew for each body, so bodies follow a change of the active storey. Without an active
    // storey the result is a fresh id that belongs to no storey.
    UUID geschossId() const {
        const auto g = c_.aktivesGeschoss();
        return g ? g->id : UUID::generate();
    }
    UUID ebeneId() const {
        const auto e = c_.aktiveEbene();
        return e ? e->id : UUID::generate();
    }

    void wohnung(const CADVorlagenBau::Masse& m);
    void einfamilienhaus(const CADVorlagenBau::Masse& m);
    void werkstatt(const CADVorlagenBau::Masse& m);
    void einzelraum(const CADVorlagenBau::Masse& m);
    void tisch(const CADVorlagenBau::Masse& m);
    void regal(const CADVorlagenBau::Masse& m);
    void schrank(const CADVorlagenBau::Masse& m);
    void druckteil(const CADVorlagenBau::Masse& m);

private:
    // A wall takes three controller calls in this order: start point, end point, then the finish
    // with thickness and height.
    void wand(CADPoint von, CADPoint bis, double dicke, double hoehe) {
        c_.beginneLinie(von);
        c_.aktualisiereEnde(bis, false);
        c_.beendeWand(dicke, hoehe, false);
    }
    // With `raumnamen` off the room is still placed, only with an empty name.
    void raum(CADPoint am, std::string_view key) {
        c_.raumEinsetzen(am, a_.raumnamen ? uebersetzt(key) : std::string(), "");
    }
    void tuer(CADPoint an) { c_.oeffnungPlatzieren(OeffnungsArt::tuer, an, 1000, 2000, 0); }
    void fenster(CADPoint an, double breite = 1200) {
        c_.oeffnungPlatzieren(OeffnungsArt::fenster, an, breite, 1200, 900);
    }
    // `position` is the middle of the footprint in x and y and the underside in z; the callers
    // compute their offsets from that. A shelf side 18 wide at x = b/2 - 9 therefore ends flush at
    // b/2.
    void koerper(std::string_view key, CADPoint3D position, double breite, double tiefe, double hoehe) {
        CADKoerper k(UUID::generate(), geschossId(), ebeneId(), uebersetzt(key), CADKoerper::Art::quader,
                     position, 0, breite, tiefe, hoehe, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt);
        // Bodies are added straight to the document within a change step. The push has to follow
        // legeAn, since before it there is no change to record.
        CADAenderung schritt(c_);
        CADDokumentOperationen::legeAn<CADKoerper>(schritt.dokument(), k);
        schritt.pushWennGeaendert("cad.schritt.koerperAnlegen");
    }
    // Each wall starts where the previous one ended and the last returns to (0, 0), which closes
    // the ring a room needs. The points are wall axes, so the clear width is b minus one wall
    // thickness: 10000 with 240 walls leaves 9760.
    void vierAussenwaende(double b, double t, double dicke, double hoehe) {
        wand({0, 0}, {b, 0}, dicke, hoehe);
        wand({b, 0}, {b, t}, dicke, hoehe);
        wand({b, t}, {0, t}, dicke, hoehe);
        wand({0, t}, {0, 0}, dicke, hoehe);
    }
    void streifenGrundriss(double b, double t, std::string_view untenLinks, std::string_view untenRechts,
                           const std::vector<std::string_view>& oben, double k, double f, double h);
    void tischKoerper(double b, double t, double h, CADPoint3D bei);

    CADWerkzeugController& c_;
    CADVorlagenBau::Ausstattung a_;
};

// Lays out three strips from y = 0 upwards: one of depth `k` split in half at b/2, a corridor of
// depth `f`, and the rest up to `t` divided evenly among the rooms in `oben`. The caller must make
// sure that k + f stays clearly below `t`; nothing here checks it.
void Bau::streifenGrundriss(double b, double t, std::string_view untenLinks, std::string_view untenRechts,
                            const std::vector<std::string_view>& oben, double k, double f, double h) {
    const double aussen = 240, innen = 115;
    const auto n = static_cast<double>(oben.size());
    const double y2 = k + f;
    // Centre of upper room i: with b = 10000 and two rooms the centres lie at 2500 and 7500.
    const auto mitte = [&](std::size_t i) { return (static_cast<double>(i) + 0.5) * b / n; };

    // All walls come before rooms and openings, because a room needs its closed ring and an
    // opening its host wall; placed earlier, they would be missing from the result without an
    // error.
    vierAussenwaende(b, t, aussen, h);
    wand({b / 2, 0}, {b / 2, k}, innen, h);
    wand({0, k}, {b, k}, innen, h);
    wand({0, y2}, {b, y2}, innen, h);
    // Starts at 1 because n rooms need n - 1 partitions; a single upper room gets none.
    for (std::size_t i = 1; i < oben.size(); ++i)
        wand({static_cast<double>(i) * b / n, y2}, {static_cast<double>(i) * b / n, t}, innen, h);

    // Each room is placed by a point inside its strip, at the middle of the area that the wall
    // axes enclose, so the point stays clear of the walls.
    raum({b / 4, k / 2}, untenLinks);
    raum({3 * b / 4, k / 2}, untenRechts);
    raum({b / 2, k + f / 2}, "cad.vorlage.raum.flur");
    for (std::size_t i = 0; i < oben.size(); ++i) {
        raum({mitte(i), (y2 + t) / 2}, oben[i]);
        if (a_.moebelPlatzhalter)
            koerper("cad.vorlage.koerper.moebel", {mitte(i), (y2 + t) / 2, 0}, 1000, 600, 450);
    }

    // Switches off doors and windows together; walls, rooms and furniture are complete by now.
    if (!a_.tuerenFensterAutomatisch) return;
    // The entrance point is also where the lower partition starts; the outer wall, drawn first, wins.
    tuer({b / 2, 0});
    // Door points lie on the axis of the corridor walls, y = k for the two lower rooms and y = y2
    // for the upper ones.
    tuer({b / 4, k});
    tuer({3 * b / 4, k});
    for (std::size_t i = 0; i < oben.size(); ++i) {
        tuer({mitte(i) + 170, y2});
        fenster({mitte(i) + 170, t});
    }
    fenster({b / 4, 0});
    fenster({3 * b / 4, 0});
}

// Picks a base plan by room count and scales it to the requested area. Both sides grow by the same
// factor, hence the square root. Walls keep their thickness, so the resulting floor area only
// approximates the request. For 50 m² and two rooms s is about 0.803, which gives b = 8030, t =
// 6825, k = 2007 and f = 803.
void Bau::wohnung(const CADVorlagenBau::Masse& m) {
    const std::int64_t n = m.zimmer.value_or(2);
    if (n < 1 || n > 3) throw CADVorlagenBauFehler::zimmerzahl(n);
    double s = 1;
    if (m.flaecheM2) {
        // Written as a negated comparison so that not-a-number is refused along with areas below
        // 20.
        if (!(*m.flaecheM2 >= 20)) throw CADVorlagenBauFehler::flaeche(*m.flaecheM2);
        s = std::sqrt(*m.flaecheM2 / CADVorlagenBau::vorgabeFlaecheWohnung(n));
    }
    const double basisB = n == 1 ? 8000 : n == 2 ? 10000 : 12000;
    const double basisT = n == 1 ? 8000 : n == 2 ? 8500 : 9000;
    // std::round takes halves away from zero.
    const double b = std::round(basisB * s), t = std::round(basisT * s);
    // The strips scale with the plan, or a small flat would lose its upper rooms. At the smallest
    // area, 20 m² with two rooms, b/2 and the upper strip both come to 2539, still above the 2000
    // required below.
    const double k = std::round(2500 * s), f = std::round(1000 * s);
    // Also catches an infinite area, whose strips come out as not-a-number.
    if (!(b / 2 >= 2000) || !(t - k - f >= 2000))
        throw CADVorlagenBauFehler::flaeche(m.flaecheM2.value_or(0));
    const double h = m.hoehe.value_or(2800);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 2000);
    // The upper rooms all carry the same name key; their number is what sets the partitions.
    const std::vector<std::string_view> oben(static_cast<std::size_t>(n), "cad.vorlage.raum.zimmer");
    streifenGrundriss(b, t, "cad.vorlage.raum.kueche", "cad.vorlage.raum.bad", oben, k, f, h);
}

void Bau::einfamilienhaus(const CADVorlagenBau::Masse& m) {
    const std::int64_t n = m.geschosse.value_or(1);
    if (n < 1 || n > 2) throw CADVorlagenBauFehler::geschosszahl(n);
    const double b = m.breite.value_or(10000), t = m.tiefe.value_or(9000), h = m.hoehe.value_or(2800);
    // The minimums follow from the strips: a width of 6000 leaves each of the three upstairs rooms
    // 2000 between axes, and a depth of 7000 leaves 3000 behind the 3000 strip and the 1000
    // corridor.
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 6000);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 7000);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 2000);
    streifenGrundriss(b, t, "cad.vorlage.raum.kueche", "cad.vorlage.raum.bad", {"cad.vorlage.raum.wohnen"},
                      3000, 1000, h);
    if (n < 2) return;
    // The second plan uses the same drawing calls with no storey argument, so it relies on the new
    // storey being the active one from here on.
    c_.geschossAnlegen(uebersetzt("cad.vorlage.geschoss.og"), std::nullopt);
    streifenGrundriss(b, t, "cad.vorlage.raum.bad", "cad.vorlage.raum.abstellraum",
                      {"cad.vorlage.raum.schlafen", "cad.vorlage.raum.kind", "cad.vorlage.raum.buero"}, 2500,
                      1000, h);
}

void Bau::werkstatt(const CADVorlagenBau::Masse& m) {
    const double b = m.breite.value_or(6000), t = m.tiefe.value_or(8000), h = m.hoehe.value_or(2800);
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 3000);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 4000);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 2000);
    vierAussenwaende(b, t, 175, h);
    raum({b / 2, t / 2}, "cad.vorlage.raum.werkstatt");
    // 388.5 is half the 175 wall (87.5) plus a 1 mm gap plus half the bench's 600 width, which
    // stands the bench just off the wall's inner face. The 288.5 of the shelf unit below is the
    // same sum with half of 400.
    koerper("cad.vorlage.koerper.werkbank", {388.5, t / 4, 0}, 600, 2000, 900);
    koerper("cad.vorlage.koerper.werkbank", {388.5, 3 * t / 4, 0}, 600, 2000, 900);
    if (a_.moebelPlatzhalter) koerper("cad.vorlage.koerper.ablage", {b - 288.5, t / 2, 0}, 400, 1200, 2000);
    if (!a_.tuerenFensterAutomatisch) return;
    tuer({b / 2, 0});
    fenster({b, t / 2});
    // Reached only when automatic doors and windows are on, so `sektionaltor` alone has no effect.
    if (a_.sektionaltor) c_.oeffnungPlatzieren(OeffnungsArt::durchgang, {b / 2, t}, 2500, 2125, 0);
}

void Bau::einzelraum(const CADVorlagenBau::Masse& m) {
    const double b = m.breite.value_or(5000), t = m.tiefe.value_or(4000), h = m.hoehe.value_or(2800);
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 2000);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 2000);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 2000);
    vierAussenwaende(b, t, 240, h);
    raum({b / 2, t / 2}, "cad.vorlage.raum.zimmer");
    // Has fixed measures that meet tischKoerper's own minimums, so a small room cannot make it
    // throw. It comes before the return below because furniture does not depend on the door and
    // window switch.
    if (a_.moebelPlatzhalter) tischKoerper(1200, 800, 750, {b / 2, t / 2, 0});
    if (!a_.tuerenFensterAutomatisch) return;
    tuer({b / 2, 0});
    fenster({b / 2, t}, 1500);
}

// `bei` is the middle of the table at floor level, shared by the table document at the origin and
// the table inside a room.
void Bau::tischKoerper(double b, double t, double h, CADPoint3D bei) {
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 400);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 300);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 200);
    // The 30 thick top ends exactly at the height: for 750 it spans 720 to 750 and the legs reach
    // 719. Leg centres sit 30 in from the edges, so the 60 wide legs end flush with the top: at a
    // width of 1200, from 540 to 600.
    koerper("cad.vorlage.koerper.platte", {bei.x, bei.y, h + bei.z - 30}, b, t, 30);
    // Legs stop 1 mm below the underside of the top.
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        koerper("cad.vorlage.koerper.bein", {bei.x + sx * (b / 2 - 30), bei.y + sy * (t / 2 - 30), bei.z}, 60,
                60, h - 31);
}

void Bau::tisch(const CADVorlagenBau::Masse& m) {
    tischKoerper(m.breite.value_or(1200), m.tiefe.value_or(800), m.hoehe.value_or(750), {0, 0, 0});
}

void Bau::regal(const CADVorlagenBau::Masse& m) {
    const double b = m.breite.value_or(900), t = m.tiefe.value_or(300), h = m.hoehe.value_or(1800);
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 300);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 150);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 400);
    for (const int sx : {-1, 1})
        koerper("cad.vorlage.koerper.seite", {sx * (b / 2 - 9), 0, 0}, 18, t, h);
    // Four boards spread evenly, the last ending flush with the sides: for h = 1800 their
    // undersides are at 0, 594, 1188 and 1782. The width b - 38 is the two 18 sides plus 1 mm of
    // air at each end.
    for (int i = 0; i < 4; ++i)
        koerper("cad.vorlage.koerper.boden", {0, 0, i * (h - 18) / 3}, b - 38, t, 18);
}

void Bau::schrank(const CADVorlagenBau::Masse& m) {
    const double b = m.breite.value_or(1000), t = m.tiefe.value_or(600), h = m.hoehe.value_or(2000);
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 300);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 300);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 600);
    for (const int sx : {-1, 1})
        koerper("cad.vorlage.koerper.seite", {sx * (b / 2 - 9), 0, 0}, 18, t, h);
    koerper("cad.vorlage.koerper.boden", {0, 0, 0}, b - 38, t, 18);
    koerper("cad.vorlage.koerper.decke", {0, 0, h - 18}, b - 38, t, 18);
    // Back and door fit between floor and ceiling boards with 1 mm above and below: for h = 2000
    // they span 19 to 1981, while the ceiling starts at 1982. In depth they stay 1 mm inside the
    // sides' edges: for t = 600 the back spans y = -299 to -281, and the door mirrors it.
    koerper("cad.vorlage.koerper.rueckwand", {0, -(t / 2 - 10), 19}, b - 38, 18, h - 38);
    koerper("cad.vorlage.koerper.tuer", {0, t / 2 - 10, 19}, b - 38, 18, h - 38);
}

void Bau::druckteil(const CADVorlagenBau::Masse& m) {
    const double b = m.breite.value_or(40), t = m.tiefe.value_or(40), h = m.hoehe.value_or(20);
    mindestens(CADVorlagenBauFehler::Mass::breite, b, 30);
    mindestens(CADVorlagenBauFehler::Mass::tiefe, t, 30);
    mindestens(CADVorlagenBauFehler::Mass::hoehe, h, 10);
    // Two outer pieces leave an 11 mm channel; the two 10 mm pieces stand in it with 0.5 mm play.
    const double gx = (b - 10) / 2 - 1, gy = (t - 10) / 2 - 1;
    // With b = 40, gx is 14 and the centre 12.5, so this pair covers 5.5 to 19.5 on either side
    // and the part measures 39 overall, 1 less than `b`. The second pair repeats this along y,
    // which leaves a square opening of about 11 in the middle.
    koerper("cad.vorlage.koerper.rahmen", {-(gx / 2 + 5.5), 0, 0}, gx, t, h);
    koerper("cad.vorlage.koerper.rahmen", {gx / 2 + 5.5, 0, 0}, gx, t, h);
    koerper("cad.vorlage.koerper.rahmen", {0, -(gy / 2 + 5.5), 0}, 10, gy, h);
    koerper("cad.vorlage.koerper.rahmen", {0, gy / 2 + 5.5, 0}, 10, gy, h);
}

} // namespace

// The key is composed from the kind's text, so a new kind needs a matching entry in the text
// tables.
std::string CADVorlagenBau::titelSchluessel(Art art) {
    return "cad.vorlage.name." + std::string(text(art));
}

// Clear floor area in m² of the unscaled plans in Bau::wohnung, wall thickness deducted. One room:
// 7.76 x 7.76 = 60.2176, less two corridor walls (1.7848) and the lower partition (0.2670875),
// gives 58.1657125. Changing the base sizes, strip depths or wall thicknesses there means
// recomputing these values, or the scaling drifts. Any count other than 1 or 2 gets the value for
// three rooms.
double CADVorlagenBau::vorgabeFlaecheWohnung(std::int64_t zimmer) {
    if (zimmer == 1) return 58.1657125;
    if (zimmer == 2) return 77.551125;
    return 98.8215375;
}

double CADVorlagenBau::gesamtflaeche(const CADDocument& dokument) {
    double summe = 0;
    CADElementArt<CADAuswahl::Art::raum>::fuerJedes(dokument,
                                                    [&](const Raum& r) { summe += r.flaecheQuadratmeter(); });
    return summe;
}

// Builds in a controller of its own, so when a measure is refused the exception leaves no
// half-built document behind, and nothing is logged.
CADDocument CADVorlagenBau::erzeuge(Art art, const Masse& masse, const Ausstattung& ausstattung) {
    CADWerkzeugController c(CADWerkzeugController::standardDokument());
    c.wandringErzeugtRaum = false; // rooms come only from the builder's own steps
    Bau bau(c, ausstattung);
    switch (art) {
    case Art::wohnung:
        bau.wohnung(masse);
        break;
    case Art::einfamilienhaus:
        bau.einfamilienhaus(masse);
        break;
    case Art::werkstatt:
        bau.werkstatt(masse);
        break;
    case Art::einzelraum:
        bau.einzelraum(masse);
        break;
    case Art::tisch:
        bau.tisch(masse);
        break;
    case Art::regal:
        bau.regal(masse);
        break;
    case Art::schrank:
        bau.schrank(masse);
        break;
    case Art::druckteil:
        bau.druckteil(masse);
        break;
    }
    // The title is set on this copy, after the drawing steps, so it is not a step of the
    // controller.
    CADDocument d = c.dokument();
    d.titel = uebersetzt(titelSchluessel(art));
    diagnostics::LogDetails felder{{"art", std::string(text(art))}};
    for (const auto k : {CADAuswahl::Art::wand, CADAuswahl::Art::raum, CADAuswahl::Art::koerper})
        felder.emplace(CADElementArten::listenName(k), std::to_string(CADElementArten::anzahl(d, k)));
    diagnostics::KelvoLog::shared().action("cad_vorlage_erzeugt", felder);
    return d;
}

namespace {
// masseUngueltig leaves the switch for the final return, which also gives a key to a value outside
// the enumeration.
std::string_view schluesselVon(CADVorlagenBauFehler::Kind kind) {
    using K = CADVorlagenBauFehler::Kind;
    switch (kind) {
    case K::zimmerzahlUngueltig:
        return "cad.vorlage.fehler.zimmer";
    case K::geschosszahlUngueltig:
        return "cad.vorlage.fehler.geschosse";
    case K::flaecheUngueltig:
        return "cad.vorlage.fehler.flaeche";
    case K::masseUngueltig:
        break;
    }
    return "cad.vorlage.fehler.masse";
}
} // namespace

// The base class receives the untranslated key; translation waits until meldung is called.
CADVorlagenBauFehler::CADVorlagenBauFehler(Kind k, std::int64_t n, double m2)
    : KelvoError("cadTemplateBuilder", k, std::string(schluesselVon(k)))
    , kind(k)
    , anzahl(n)
    , flaecheM2(m2) {}

CADVorlagenBauFehler CADVorlagenBauFehler::zimmerzahl(std::int64_t n) {
    return {Kind::zimmerzahlUngueltig, n, 0};
}
CADVorlagenBauFehler CADVorlagenBauFehler::geschosszahl(std::int64_t n) {
    return {Kind::geschosszahlUngueltig, n, 0};
}
CADVorlagenBauFehler CADVorlagenBauFehler::flaeche(double m2) {
    return {Kind::flaecheUngueltig, 0, m2};
}
// The constructor does not take the measure and its minimum, so they are filled in afterwards; the
// count and area stay 0 for this kind.
CADVorlagenBauFehler CADVorlagenBauFehler::masse(Mass mass, double minimumMm) {
    CADVorlagenBauFehler f{Kind::masseUngueltig, 0, 0};
    f.mass = mass;
    f.minimumMm = minimumMm;
    return f;
}

std::string_view CADVorlagenBauFehler::schluessel() const {
    return schluesselVon(kind);
}

// Translates at the time of the call and inserts the rejected count or area. For a bad measure the
// text is returned without any insertion, so a caller who wants to name the measure and its
// minimum reads `mass` and `minimumMm`.
std::string CADVorlagenBauFehler::meldung() const {
    const std::string format = uebersetzt(schluessel());
    switch (kind) {
    case Kind::zimmerzahlUngueltig:
    case Kind::geschosszahlUngueltig: {
        const std::array<ui::FormatArgument, 1> werte{ui::makeFormatArgument(anzahl)};
        return ui::formatString(format, werte, sprachLocale());
    }
    case Kind::flaecheUngueltig: {
        const std::array<ui::FormatArgument, 1> werte{ui::makeFormatArgument(flaecheM2)};
        return ui::formatString(format, werte, sprachLocale());
    }
    case Kind::masseUngueltig:
        break;
    }
    return format;
}

} // namespace kelvo::cad
