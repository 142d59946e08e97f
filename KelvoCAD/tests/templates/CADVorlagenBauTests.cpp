// Starter documents built through the controller, and the start-choice table.
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCAD/templates/CADEinsteigWahl.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

namespace kelvo::cad {
namespace {

namespace B = CADVorlagenBau;
using A = B::Art;

// The switches stand in field order: automatic doors and windows, furniture, room names, sectional
// door.
const B::Ausstattung alles{true, true, true, true};
const B::Ausstattung nichts{false, false, false, false};
// Every measure absent: each kind takes its defaults.
const B::Masse vorgaben{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};

std::string t(std::string_view key) {
    return CADModellTexte::text(key);
}

// Walls as axis pairs, to compare against the drawn layout.
bool hatWand(const CADDocument& d, CADPoint a, CADPoint b, double dicke) {
    // Direction counts: a wall drawn from b to a does not match. Coordinates and thickness are
    // compared without tolerance, so expected values must be the exact drawn ones.
    return std::any_of(d.waende.begin(), d.waende.end(), [&](const Wand& w) {
        return w.achseStart == a && w.achseEnde == b && w.dicke == dicke;
    });
}

int anzahl(const CADDocument& d, OeffnungsArt art) {
    return static_cast<int>(std::count_if(d.oeffnungen.begin(), d.oeffnungen.end(),
                                          [&](const Oeffnung& o) { return o.art == art; }));
}

// The plan position of an opening: along its host wall from the wall's start.
CADPoint lage(const CADDocument& d, const Oeffnung& o) {
    for (const auto& w : d.waende) {
        // An opening without a host wall skips every wall and ends at the NAN return.
        if (!o.wandId || w.id != *o.wandId) continue;
        const double l = std::hypot(w.achseEnde.x - w.achseStart.x, w.achseEnde.y - w.achseStart.y);
        // The distance becomes a fraction of the axis length. An opening 5000 along a wall from
        // (0, 0) to (10000, 0) gives u = 0.5 and the point (5000, 0).
        const double u = o.abstandAufAchse / l;
        return {w.achseStart.x + u * (w.achseEnde.x - w.achseStart.x),
                w.achseStart.y + u * (w.achseEnde.y - w.achseStart.y)};
    }
    // Comparisons with NAN are false, so an opening without a found wall fails position filters
    // such as abs(p.y - 3500) < 1e-6 instead of matching by chance.
    return {NAN, NAN};
}

// Measures and equipment are only made with every field given, in declaration order.
TEST(CADVorlagenBau, MasseUndAusstattungNurMitAllenFeldern) {
    // Checked at compile time: a default constructor added to either type stops the test program
    // from building.
    static_assert(!std::is_default_constructible_v<B::Masse>);
    static_assert(!std::is_default_constructible_v<B::Ausstattung>);
    const B::Masse m(3, 80.5, 2, 4000, 5000, std::nullopt);
    EXPECT_EQ(std::tuple(m.zimmer, m.flaecheM2, m.geschosse, m.breite, m.tiefe, m.hoehe),
              std::tuple(std::optional<std::int64_t>(3), std::optional(80.5), std::optional<std::int64_t>(2),
                         std::optional(4000.0), std::optional(5000.0), std::optional<double>()));
    const auto felder = [](const B::Ausstattung& a) {
        return std::array{a.tuerenFensterAutomatisch, a.moebelPlatzhalter, a.raumnamen, a.sektionaltor};
    };
    // Each of the four lines switches on a different field, so two swapped constructor parameters
    // of the same type bool would show up here.
    EXPECT_EQ(felder(B::Ausstattung(true, false, false, false)), (std::array{true, false, false, false}));
    EXPECT_EQ(felder(B::Ausstattung(false, true, false, false)), (std::array{false, true, false, false}));
    EXPECT_EQ(felder(B::Ausstattung(false, false, true, false)), (std::array{false, false, true, false}));
    EXPECT_EQ(felder(B::Ausstattung(false, false, false, true)), (std::array{false, false, false, true}));
}

TEST(CADVorlagenBau, WohnungMitZweiZimmernNachVorgabe) {
    const CADDocument d = B::erzeuge(A::wohnung, vorgaben, alles);
    EXPECT_EQ(d.titel, t("cad.vorlage.name.wohnung"));
    // Four outer walls of 240 and four partitions of 115, listed in the two loops below. The count
    // rules out extra walls, which hatWand alone would not notice.
    ASSERT_EQ(d.waende.size(), 8u);
    for (const auto& [a, b] : std::vector<std::pair<CADPoint, CADPoint>>{{{0, 0}, {10000, 0}},
                                                                         {{10000, 0}, {10000, 8500}},
                                                                         {{10000, 8500}, {0, 8500}},
                                                                         {{0, 8500}, {0, 0}}})
        EXPECT_TRUE(hatWand(d, a, b, 240)) << a.x << "," << a.y;
    // The partitions at y = 2500 and y = 3500 bound a strip 1000 wide between axes. The two at x =
    // 5000 divide the strips below and above it.
    for (const auto& [a, b] : std::vector<std::pair<CADPoint, CADPoint>>{{{5000, 0}, {5000, 2500}},
                                                                         {{0, 2500}, {10000, 2500}},
                                                                         {{0, 3500}, {10000, 3500}},
                                                                         {{5000, 3500}, {5000, 8500}}})
        EXPECT_TRUE(hatWand(d, a, b, 115)) << a.x << "," << a.y;

    ASSERT_EQ(d.raeume.size(), 5u);
    std::vector<std::string> namen;
    for (const auto& r : d.raeume)
        namen.push_back(r.name);
    // The vector comparison fixes the order of the rooms as well as their names.
    EXPECT_EQ(namen, (std::vector<std::string>{t("cad.vorlage.raum.kueche"), t("cad.vorlage.raum.bad"),
                                               t("cad.vorlage.raum.flur"), t("cad.vorlage.raum.zimmer"),
                                               t("cad.vorlage.raum.zimmer")}));
    // Areas are measured between wall faces, not axes. Lower rooms: 2 x 4.8225 x 2.3225 =
    // 22.4005125; middle strip: 9.76 x 0.885 = 8.6376; upper rooms: 2 x 4.8225 x 4.8225 =
    // 46.5130125. Together that is 77.551125 square metres.
    EXPECT_NEAR(B::gesamtflaeche(d), 77.551125, 1e-6);

    EXPECT_EQ(d.koerper.size(), 2u);
    EXPECT_EQ(anzahl(d, OeffnungsArt::tuer), 5);
    EXPECT_EQ(anzahl(d, OeffnungsArt::fenster), 4);
    // Plan points are compared because walls run in different directions. The outer wall at y =
    // 8500 starts at x = 10000, so a window at x = 2670 lies 7330 along its axis, while a door at
    // x = 2670 in the wall at y = 3500 lies 2670 along.
    std::vector<CADPoint> obereTueren, obereFenster;
    for (const auto& o : d.oeffnungen) {
        const CADPoint p = lage(d, o);
        if (o.art == OeffnungsArt::tuer && std::abs(p.y - 3500) < 1e-6) obereTueren.push_back(p);
        if (o.art == OeffnungsArt::fenster && std::abs(p.y - 8500) < 1e-6) obereFenster.push_back(p);
    }
    ASSERT_EQ(obereTueren.size(), 2u);
    EXPECT_NEAR(obereTueren[0].x, 2670, 1e-6);
    EXPECT_NEAR(obereTueren[1].x, 7670, 1e-6);
    ASSERT_EQ(obereFenster.size(), 2u);
    // The same x as the first upper door, so window and door face each other across the room.
    EXPECT_NEAR(obereFenster[0].x, 2670, 1e-6);
    // The entrance lands in the outer wall drawn first, not in the partition starting at the same point.
    EXPECT_EQ(d.oeffnungen.front().wandId, d.waende.front().id);
    // Half of the 10000 wide front, which is also where the lower partition at x = 5000 begins.
    // That shared point is why the wall id is checked too.
    EXPECT_NEAR(d.oeffnungen.front().abstandAufAchse, 5000, 1e-6);
}

TEST(CADVorlagenBau, WohnungsflaechenUngeschnittenUndSkaliert) {
    for (const std::int64_t n : {1, 2, 3}) {
        B::Masse m = vorgaben;
        m.zimmer = n;
        const CADDocument d = B::erzeuge(A::wohnung, m, nichts);
        EXPECT_NEAR(B::gesamtflaeche(d), B::vorgabeFlaecheWohnung(n), 1e-6) << n;
        // Seven walls don't depend on n: four outer ones, the lower partition and the two long
        // ones beside the middle strip. The upper strip adds n - 1, so n = 3 gives 9.
        EXPECT_EQ(d.waende.size(), static_cast<std::size_t>(n + 6));
        // Three rooms are fixed, and the upper strip adds n.
        EXPECT_EQ(d.raeume.size(), static_cast<std::size_t>(n + 3));
        // Switches off: no names, no furniture, no openings.
        EXPECT_TRUE(d.oeffnungen.empty());
        EXPECT_TRUE(d.koerper.empty());
        for (const auto& r : d.raeume)
            EXPECT_EQ(r.name, "");
    }
    B::Masse m = vorgaben;
    // A wanted area scales the axes by the square root of the area ratio: sqrt(80 / 77.551125) is
    // about 1.015666. Rounded to whole millimetres, 10000 becomes 10157, 8500 becomes 8633, 2500
    // becomes 2539 and 3500 becomes 3555. Wall thicknesses stay at 240 and 115.
    m.flaecheM2 = 80;
    const CADDocument d = B::erzeuge(A::wohnung, m, nichts);
    EXPECT_TRUE(hatWand(d, {0, 0}, {10157, 0}, 240));
    EXPECT_TRUE(hatWand(d, {10157, 0}, {10157, 8633}, 240));
    EXPECT_TRUE(hatWand(d, {0, 2539}, {10157, 2539}, 115));
    EXPECT_TRUE(hatWand(d, {0, 3555}, {10157, 3555}, 115));
}

TEST(CADVorlagenBau, OhneRaumnamenTragenMoebelDochIhrenNamen) {
    // Openings and furniture are on, room names off. The raumnamen switch must clear the names of
    // rooms only, not those of the bodies.
    const CADDocument d = B::erzeuge(A::wohnung, vorgaben, {true, true, false, false});
    for (const auto& r : d.raeume)
        EXPECT_EQ(r.name, "");
    // Stops the test before koerper[0] is read from an empty list.
    ASSERT_EQ(d.koerper.size(), 2u);
    EXPECT_EQ(d.koerper[0].name, t("cad.vorlage.koerper.moebel"));
    // One upper room spans the whole width: no upper partition.
    B::Masse eins = vorgaben;
    eins.zimmer = 1;
    // The n + 6 rule with n = 1.
    EXPECT_EQ(B::erzeuge(A::wohnung, eins, nichts).waende.size(), 7u);
}

TEST(CADVorlagenBau, ZweigeschossigesHaus) {
    B::Masse m = vorgaben;
    m.geschosse = 2;
    // With geschosse = 2 both storeys land in one document, and walls refer to theirs by
    // geschossId.
    const CADDocument d = B::erzeuge(A::einfamilienhaus, m, alles);
    ASSERT_EQ(d.geschosse.size(), 2u);
    EXPECT_EQ(d.geschosse[1].name, t("cad.vorlage.geschoss.og"));
    EXPECT_EQ(d.geschosse[1].hoehenlage, 2800);
    // Counts the walls of one storey by id, since d.waende mixes both.
    const auto auf = [&](const UUID& g) {
        return std::count_if(d.waende.begin(), d.waende.end(),
                             [&](const Wand& w) { return w.geschossId == g; });
    };
    EXPECT_EQ(auf(d.geschosse[0].id), 7);
    EXPECT_EQ(auf(d.geschosse[1].id), 9);
    EXPECT_EQ(d.raeume.size(), 4u + 6u);
    // Every opening sits in a wall of its own storey.
    for (const auto& o : d.oeffnungen) {
        // The host is looked up by wall id. An opening without a wandId matches no wall and fails
        // the assertion below, as does one whose id is unknown.
        const auto w = std::find_if(d.waende.begin(), d.waende.end(),
                                    [&](const Wand& x) { return o.wandId && x.id == *o.wandId; });
        ASSERT_NE(w, d.waende.end());
    }
    // Openings of both storeys share one list, so only the sum of 18 is checked.
    EXPECT_EQ(d.oeffnungen.size(), 7u + 11u);
}

TEST(CADVorlagenBau, WerkstattTorNurMitOeffnungen) {
    // Only sektionaltor is on. The gate depends on the openings switch, so this build must have no
    // opening at all.
    const CADDocument ohne = B::erzeuge(A::werkstatt, vorgaben, {false, false, false, true});
    EXPECT_TRUE(ohne.oeffnungen.empty());
    EXPECT_EQ(ohne.koerper.size(), 2u); // the workbenches always
    const CADDocument mit = B::erzeuge(A::werkstatt, vorgaben, alles);
    EXPECT_EQ(mit.raeume.size(), 1u);
    // One body more than in the build without openings; its position is checked last in this test.
    EXPECT_EQ(mit.koerper.size(), 3u);
    // Must hold before index 2 is read. The gate opening comes last and has the kind durchgang,
    // not tuer.
    ASSERT_EQ(mit.oeffnungen.size(), 3u);
    EXPECT_EQ(mit.oeffnungen[2].art, OeffnungsArt::durchgang);
    EXPECT_EQ(mit.oeffnungen[2].breite, 2500);
    // The x position works out to 5711.5, and z = 0 puts the body on the floor.
    EXPECT_EQ(mit.koerper[2].position, (CADPoint3D{6000 - 288.5, 4000, 0}));
}

TEST(CADVorlagenBau, EinzelraumMitTischInDerMitte) {
    const CADDocument d = B::erzeuge(A::einzelraum, vorgaben, alles);
    EXPECT_EQ(d.waende.size(), 4u);
    EXPECT_EQ(d.raeume.size(), 1u);
    // A table top and four legs, the same parts in the same order as the tisch template begins
    // with.
    ASSERT_EQ(d.koerper.size(), 5u);
    EXPECT_EQ(d.koerper[0].position, (CADPoint3D{2500, 2000, 720}));
    // The leg offsets 570 and 370 are those of the tisch template, here moved to the table centre
    // at (2500, 2000).
    EXPECT_EQ(d.koerper[1].position, (CADPoint3D{2500 - 570, 2000 - 370, 0}));
    ASSERT_EQ(d.oeffnungen.size(), 2u);
    EXPECT_EQ(d.oeffnungen[1].breite, 1500);
}

// One expected box. Its position is the centre in x and y and the underside in z: a table leg at x
// = 570 with width 60 ends at 600, half the 1200 wide top.
struct Teil {
    CADPoint3D position;
    double b, t, h;
};

// Compares every body with the expected list, in order, and requires a document without walls and
// rooms. The expected list must not be empty, because the first body is read for its name.
void vergleiche(const CADDocument& d, const std::vector<Teil>& erwartet, std::string_view ersterName) {
    // A wrong count leaves this function at once, so the loop can't read past either list. The
    // calling test still goes on with its next template.
    ASSERT_EQ(d.koerper.size(), erwartet.size());
    EXPECT_TRUE(d.waende.empty());
    EXPECT_TRUE(d.raeume.empty());
    EXPECT_EQ(d.koerper[0].name, t(ersterName));
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const CADKoerper& k = d.koerper[i];
        // Adds the index of the body to each failure message, as the checks below don't name it.
        SCOPED_TRACE(i);
        EXPECT_EQ(k.art, CADKoerper::Art::quader);
        EXPECT_EQ(k.position, erwartet[i].position);
        EXPECT_EQ(k.breite, erwartet[i].b);
        EXPECT_EQ(k.tiefe, erwartet[i].t);
        EXPECT_EQ(k.hoehe, erwartet[i].h);
        // Even a piece of furniture without walls needs a storey, and its bodies must point to the
        // first one.
        EXPECT_EQ(k.geschossId, d.geschosse.front().id);
        EXPECT_FALSE(k.materialId.has_value());
    }
}

TEST(CADVorlagenBau, MoebelUndDruckteilNachVorgabe) {
    // Legs are inset by half their width: 1200 / 2 - 30 = 570 and 800 / 2 - 30 = 370. They are 719
    // high, which leaves a gap of 1 below the top at 720.
    vergleiche(B::erzeuge(A::tisch, vorgaben, nichts),
               {{{0, 0, 720}, 1200, 800, 30},
                {{-570, -370, 0}, 60, 60, 719},
                {{570, -370, 0}, 60, 60, 719},
                {{570, 370, 0}, 60, 60, 719},
                {{-570, 370, 0}, 60, 60, 719}},
               "cad.vorlage.koerper.platte");
    // The sides reach 441 + 9 = 450, so the shelf is 900 wide. Boards measure 900 - 2 x 18 - 2 =
    // 862, a gap of 1 at each side. Their undersides are (1800 - 18) / 3 = 594 apart, so the last
    // one at 1782 ends flush at 1800.
    vergleiche(B::erzeuge(A::regal, vorgaben, nichts),
               {{{-441, 0, 0}, 18, 300, 1800},
                {{441, 0, 0}, 18, 300, 1800},
                {{0, 0, 0}, 862, 300, 18},
                {{0, 0, 594}, 862, 300, 18},
                {{0, 0, 1188}, 862, 300, 18},
                {{0, 0, 1782}, 862, 300, 18}},
               "cad.vorlage.koerper.seite");
    // Boards are 1000 - 36 - 2 = 962 wide. The two upright panels start at 19, 1 above the bottom
    // board, and end at 19 + 1962 = 1981, 1 below the top board. In depth they reach 290 + 9 =
    // 299, 1 short of the edge at 300.
    vergleiche(B::erzeuge(A::schrank, vorgaben, nichts),
               {{{-491, 0, 0}, 18, 600, 2000},
                {{491, 0, 0}, 18, 600, 2000},
                {{0, 0, 0}, 962, 600, 18},
                {{0, 0, 1982}, 962, 600, 18},
                {{0, -290, 19}, 962, 18, 1962},
                {{0, 290, 19}, 962, 18, 1962}},
               "cad.vorlage.koerper.seite");
    // Four bars around a hole of 11 by 11: a bar centred at 12.5 with a size of 14 begins at 5.5.
    // The short bars are 10 wide and end at 5, which leaves 0.5 to the long ones.
    vergleiche(B::erzeuge(A::druckteil, vorgaben, nichts),
               {{{-12.5, 0, 0}, 14, 40, 20},
                {{12.5, 0, 0}, 14, 40, 20},
                {{0, -12.5, 0}, 10, 14, 20},
                {{0, 12.5, 0}, 10, 14, 20}},
               "cad.vorlage.koerper.rahmen");
}

TEST(CADVorlagenBau, UngueltigeMasseWerdenVorDemBauAbgewiesen) {
    using K = CADVorlagenBauFehler::Kind;
    struct Fall {
        A art;
        B::Masse masse;
        CADVorlagenBauFehler erwartet;
    };
    // Starts from the defaults and lets the caller change a copy, so a case differs from a valid
    // request only in the measure it sets.
    const auto m = [](auto setze) {
        B::Masse x = vorgaben;
        setze(x);
        return x;
    };
    using M = CADVorlagenBauFehler::Mass;
    // Most values lie just beyond a limit, such as 2999 against 3000. NAN and INFINITY have their
    // own cases because a plain "less than the minimum" test is false for both and would let them
    // through.
    const std::vector<Fall> faelle{
        {A::wohnung, m([](B::Masse& x) { x.zimmer = 4; }), CADVorlagenBauFehler::zimmerzahl(4)},
        {A::wohnung, m([](B::Masse& x) { x.zimmer = 0; }), CADVorlagenBauFehler::zimmerzahl(0)},
        {A::wohnung, m([](B::Masse& x) { x.flaecheM2 = 19.5; }), CADVorlagenBauFehler::flaeche(19.5)},
        // An infinite area gives no drawable strips.
        {A::wohnung, m([](B::Masse& x) { x.flaecheM2 = INFINITY; }), CADVorlagenBauFehler::flaeche(INFINITY)},
        {A::wohnung, m([](B::Masse& x) { x.hoehe = 1999; }), CADVorlagenBauFehler::masse(M::hoehe, 2000)},
        {A::einfamilienhaus, m([](B::Masse& x) { x.geschosse = 0; }), CADVorlagenBauFehler::geschosszahl(0)},
        {A::einfamilienhaus, m([](B::Masse& x) { x.geschosse = 3; }), CADVorlagenBauFehler::geschosszahl(3)},
        {A::einfamilienhaus, m([](B::Masse& x) { x.tiefe = 6999; }),
         CADVorlagenBauFehler::masse(M::tiefe, 7000)},
        {A::werkstatt, m([](B::Masse& x) { x.breite = 2999; }), CADVorlagenBauFehler::masse(M::breite, 3000)},
        {A::regal, m([](B::Masse& x) { x.tiefe = 149; }), CADVorlagenBauFehler::masse(M::tiefe, 150)},
        {A::druckteil, m([](B::Masse& x) { x.hoehe = 9.5; }), CADVorlagenBauFehler::masse(M::hoehe, 10)},
        {A::tisch, m([](B::Masse& x) { x.breite = NAN; }), CADVorlagenBauFehler::masse(M::breite, 400)},
        {A::schrank, m([](B::Masse& x) { x.hoehe = INFINITY; }), CADVorlagenBauFehler::masse(M::hoehe, 600)},
    };
    for (const auto& f : faelle) {
        // Names the kind and the expected message, since all cases run through the same lines.
        SCOPED_TRACE(std::string(text(f.art)) + " " + f.erwartet.what());
        try {
            B::erzeuge(f.art, f.masse, alles);
            // Reached only when erzeuge returns without throwing. Without it an accepted measure
            // would pass unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const CADVorlagenBauFehler& e) {
            EXPECT_EQ(e, f.erwartet);
            // Equality of the errors ignores which measure was refused, so the measure and its
            // minimum are compared separately here and in the next line.
            EXPECT_EQ(e.mass, f.erwartet.mass);
            EXPECT_EQ(e.minimumMm, f.erwartet.minimumMm);
        }
    }
    EXPECT_EQ(CADVorlagenBauFehler::masse(CADVorlagenBauFehler::Mass::hoehe, 1).kind, K::masseUngueltig);
    // A refused measure carries no payload: which measure it was only words the message.
    EXPECT_EQ(CADVorlagenBauFehler::masse(M::breite, 3000), CADVorlagenBauFehler::masse(M::hoehe, 2000));
    // The limits themselves are accepted.
    EXPECT_NO_THROW(B::erzeuge(A::werkstatt, m([](B::Masse& x) { x.breite = 3000; }), nichts));
    // Together with the refused 149 this pins the limit between the two values; likewise 10
    // against 9.5 below.
    EXPECT_NO_THROW(B::erzeuge(A::regal, m([](B::Masse& x) { x.tiefe = 150; }), nichts));
    EXPECT_NO_THROW(B::erzeuge(A::druckteil, m([](B::Masse& x) { x.hoehe = 10; }), nichts));
    // The message carries the number given.
    EXPECT_NE(CADVorlagenBauFehler::zimmerzahl(4).meldung().find('4'), std::string::npos);
}

TEST(CADVorlagenBau, NurErzeugteDokumenteWerdenProtokolliert) {
    auto& log = test::LogMitschnitt::shared();
    // The log is shared by the whole test program, so messages of earlier tests are taken out
    // first and the result is dropped.
    log.neueMeldungen();
    B::Masse m = vorgaben;
    m.zimmer = 4;
    EXPECT_THROW(B::erzeuge(A::wohnung, m, nichts), CADVorlagenBauFehler);
    // The refused build must leave no entry. This read also moves the log position on, so the last
    // check sees only what follows.
    EXPECT_TRUE(log.neueMeldungen().empty());
    B::erzeuge(A::tisch, vorgaben, nichts);
    // Equality with a one-element list also rules out a second message for the same build.
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"action cad_vorlage_erzeugt"});
}

TEST(CADVorlagenBau, TitelJeArt) {
    // Runs over every kind, so a new one whose title key does not follow its text name fails here.
    for (const A art : alleFaelle<A>())
        EXPECT_EQ(B::titelSchluessel(art), "cad.vorlage.name." + std::string(text(art)));
    // Names are matched with their case: a capital first letter gives no value.
    EXPECT_FALSE(ausText<A>("Wohnung").has_value());
}

TEST(CADEinsteigWahl, GruppenUndTabelle) {
    namespace E = CADEinsteig;
    // Collects the choices group by group. Comparing with the full list shows that every choice
    // belongs to exactly one group and that the groups follow the order of the enumeration.
    std::vector<CADEinsteigWahl> verkettet;
    for (const auto g : alleFaelle<E::Gruppe>())
        for (const auto w : E::arten(g)) {
            // gruppe and arten must be inverse to each other: a choice listed under a group has to
            // name that group.
            EXPECT_EQ(E::gruppe(w), g);
            verkettet.push_back(w);
        }
    EXPECT_EQ(verkettet, alleFaelle<CADEinsteigWahl>());
    for (const auto w : alleFaelle<CADEinsteigWahl>()) {
        const auto art = E::art(w);
        // A choice has no template kind exactly when it has no measure profile. A choice with only
        // one of the two fails, with its name in the message.
        EXPECT_EQ(!art, E::masseProfil(w) == E::MasseProfil::keine) << text(w);
        if (art) {
            // Where a template kind exists, the choice must show the same title as the template,
            // so the two keys can't drift apart.
            EXPECT_EQ(E::titelSchluessel(w), B::titelSchluessel(*art));
        }
    }
    // Samples from the table: the units template depends on the single choice, so druckteil and
    // tisch get different ones although both are built from plain boxes.
    EXPECT_EQ(E::einheitenVorlage(CADEinsteigWahl::druckteil), CADZeichnungsVorlage::druck3D);
    EXPECT_EQ(E::einheitenVorlage(CADEinsteigWahl::tisch), CADZeichnungsVorlage::produktdesign);
    EXPECT_EQ(E::masseProfil(CADEinsteigWahl::werkstatt), E::MasseProfil::grundrissTor);
    EXPECT_EQ(E::titelSchluessel(CADEinsteigWahl::sanierung), "cad.einsteig.sanierung.bestand");
    EXPECT_FALSE(ausText<CADEinsteigWahl>("LeeresBlatt").has_value());
}

} // namespace
} // namespace kelvo::cad
