// Free 2D elements, dimensions, symbols, underlays, the user coordinate system, purposes and rooms.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

// Every field is given when a free element is made.
static_assert(!std::is_default_constructible_v<CADLinie>);
static_assert(!std::is_default_constructible_v<CADBogen>);
static_assert(!std::is_default_constructible_v<CADPolylinie>);
static_assert(!std::is_default_constructible_v<CADBeschriftung>);
static_assert(!std::is_default_constructible_v<CADBenutzerKS>);
// A free element's id is fixed when it is made; its other fields can be changed.
template <typename T>
constexpr bool idFest = !std::is_assignable_v<decltype((std::declval<T&>().id)), kelvo::UUID> &&
                        std::is_assignable_v<decltype((std::declval<T&>().ebeneId)), kelvo::UUID>;
// The doubled parentheses in idFest make decltype see the member as an lvalue, so the trait asks
// whether an existing element's field can be assigned. The check on ebeneId shows that the refusal
// belongs to the id and not to the whole element.
static_assert(idFest<CADLinie> && idFest<CADBogen> && idFest<CADPolylinie> && idFest<CADBeschriftung>);

// Lengths are plain distances summed along the points, and an arc's length comes from its radius
// and its sweep.
TEST(CADPrimitive, Laengen) {
    // A 3-4-5 triangle times 1000, so the exact comparison holds.
    EXPECT_EQ((CADLinie{{}, {}, {0, 0}, {3000, 4000}, 0}.laenge()), 5000);
    CADPolylinie p(UUID(), UUID(), {}, 0, false);
    EXPECT_EQ(p.laenge(), 0);
    // Closing adds the way from the last point to the first. With a single point that way has no
    // length, so the result stays 0.
    p.geschlossen = true;
    p.punkte = {{5, 5}};
    EXPECT_EQ(p.laenge(), 0);
    p.punkte = {{0, 0}, {1000, 0}, {1000, 1000}};
    p.geschlossen = false;
    EXPECT_EQ(p.laenge(), 2000);
    p.geschlossen = true;
    // The closing edge from (1000, 1000) to (0, 0) adds 1414.21 to the 2000 of the open line.
    EXPECT_NEAR(p.laenge(), 3414.21, 0.01);
    p.punkte = {{0, 0}, {1000, 0}};
    // Two points closed count out and back: 1000 + 1000.
    EXPECT_EQ(p.laenge(), 2000);

    struct Fall {
        double start, ende, laenge;
    };
    // The sweep runs from start to end in the positive direction and is brought into 0 up to but
    // not including 360 degrees. From 350 to 10 it is 20 degrees, which at radius 1000 gives
    // 349.07; from 10 to 0 it is 350 degrees, giving 6108.65. Angles a full turn apart, such as 30
    // and 390, give length 0 and not a full circle.
    for (const auto& f : {Fall{0, 90, 1570.80}, Fall{0, 270, 4712.39}, Fall{350, 10, 349.07},
                          Fall{0, 180, 3141.59}, Fall{10, 0, 6108.65}, Fall{10, -350, 0}, Fall{45, 45, 0},
                          Fall{30, 390, 0}, Fall{-90, 0, 1570.80}}) {
        CADBogen b(UUID(), UUID(), CADPoint{}, 1000, f.start, f.ende, 0);
        EXPECT_NEAR(b.bogenlaenge(), f.laenge, 0.01) << f.start << " " << f.ende;
    }
}

// Free elements have no defaults when read: a missing key is an error whose path names that key.
// Each kind must also come back from its own JSON equal to what was written.
TEST(CADPrimitive, JSONAllesPflicht) {
    const char* label =
        R"({"id":"00000000-0000-0000-0000-000000000001","ebeneId":"00000000-0000-0000-0000-000000000002",
        "position":{"x":1,"y":2},"z":0,"text":"","schrifthoehe":250})";
    const auto l = ausJSON<CADBeschriftung>(parse(label));
    // An empty text is a valid value; only a missing key is refused.
    EXPECT_EQ(l.text, "");
    EXPECT_EQ(ausJSON<CADBeschriftung>(zuJSON(l)), l);
    auto ohne = parse(label);
    ohne.asObject()->remove("schrifthoehe");
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADBeschriftung>(ohne); }).pfad, "schrifthoehe");
    const CADPolylinie p{UUID::generate(), UUID::generate(), {{0, 0}, {1, 1}}, 3, true};
    // The keys are compared as an ordered list, so this also fixes the order in which they are
    // written.
    EXPECT_EQ(zuJSON(p).asObject()->keys(),
              (std::vector<std::string>{"id", "ebeneId", "punkte", "z", "geschlossen"}));
    EXPECT_EQ(ausJSON<CADPolylinie>(zuJSON(p)), p);
    // The numbers all differ, so two fields swapped in reading or writing would break the
    // equality.
    const CADBogen b{UUID::generate(), UUID::generate(), {1, 2}, 10, 20, 30, 40};
    EXPECT_EQ(ausJSON<CADBogen>(zuJSON(b)), b);
    EXPECT_EQ(zuJSON(b).asObject()->keys(),
              (std::vector<std::string>{"id", "ebeneId", "mittelpunkt", "radius", "startWinkelGrad",
                                        "endWinkelGrad", "z"}));
    CADBogen ersetzt{UUID::generate(), UUID::generate(), {}, 1, 0, 0, 0};
    ersetzt = b; // a whole element takes the other's place, its id with it
    EXPECT_EQ(ersetzt, b);
    // Every field but the id agrees with b here, so this holds only because equality takes the id
    // into account.
    EXPECT_NE(ersetzt, (CADBogen{UUID::generate(), b.ebeneId, b.mittelpunkt, 10, 20, 30, 40}));
    auto kein = zuJSON(b);
    kein.asObject()->remove("z");
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADBogen>(kein); }).pfad, "z");
}

static_assert(!std::is_default_constructible_v<Bemassung>);
// A wall anchor names its wall and the end it follows.
static_assert(!std::is_default_constructible_v<BemassungsAnker::WandEndpunkt>);
static_assert(!std::is_constructible_v<BemassungsAnker::WandEndpunkt, UUID>);

// A dimension stores its points and a list of anchors. aktuellePunkte looks up each anchor in the
// document and falls back to the stored point where an anchor is missing or leads nowhere.
TEST(Bemassung, LaengeUndAnkerAufloesung) {
    auto doc = CADDocument::neu("Unbenannt");
    auto w = wand({0, 0}, {4000, 0});
    auto o = oeffnung(w.id, 900, 2000);
    // Measured from the wall's start along its axis to the middle of the opening; the width of 900
    // does not enter into the point expected below.
    o.abstandAufAchse = 1000;
    doc.waende.push_back(w);
    doc.oeffnungen.push_back(o);

    // The first of the empty optional arguments leaves the anchors out, and the constructor then
    // makes one fixed anchor for each point.
    auto b = Bemassung(UUID::generate(), UUID::generate(), BemassungsArt::linear,
                       {{0, 0}, {3000, 0}, {3000, 4000}}, 0, CADVorlagenWerte::Bemassungsstil::modern,
                       std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // 3000 along x and then 4000 along y.
    EXPECT_EQ(b.gesamtlaenge(), 7000);
    // ASSERT stops the test here if the list is shorter, since the next line reads index 1.
    ASSERT_EQ(b.anker.size(), 3u);
    EXPECT_EQ(b.anker[1], BemassungsAnker::punkt({3000, 0}));

    // Two anchors for three points: the third point has none and keeps its stored place.
    b.anker = {BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende),
               BemassungsAnker::oeffnungMitte(o.id)};
    // The wall's end gives (4000, 0) and the opening lies 1000 along the axis at (1000, 0). The
    // stored points of those two are passed over.
    EXPECT_EQ(b.aktuellePunkte(doc), (std::vector<CADPoint>{{4000, 0}, {1000, 0}, {3000, 4000}}));
    // Turning the wall moves both anchored points without touching the dimension: its end is now
    // (0, 2000), and 1000 along the new axis is (0, 1000).
    doc.waende.bearbeiten(0).achseEnde = {0, 2000};
    EXPECT_EQ(b.aktuellePunkte(doc), (std::vector<CADPoint>{{0, 2000}, {0, 1000}, {3000, 4000}}));
    doc.waende.bearbeiten(0).achseEnde = {0, 0};
    EXPECT_EQ(b.aktuellePunkte(doc)[1], (CADPoint{0, 0})); // zero-length wall: its start
    // The opening is still in the document but its wall is gone, so neither anchor can be resolved
    // and all three stored points are used again.
    doc.waende.clear();
    EXPECT_EQ(b.aktuellePunkte(doc), b.punkte);
    EXPECT_EQ(b.gesamtlaengeAufgeloest(doc), 7000);

    // A fixed anchor wins over its stored point; extra anchors are ignored.
    b.anker = {BemassungsAnker::punkt({1, 1}), BemassungsAnker::punkt({2, 2}), BemassungsAnker::punkt({3, 3}),
               BemassungsAnker::punkt({4, 4})};
    // The stored points set the number of results, so the fourth anchor adds none.
    EXPECT_EQ(b.aktuellePunkte(doc).size(), 3u);
    EXPECT_EQ(b.aktuellePunkte(doc)[0], (CADPoint{1, 1}));
}

// The text depends on the kind of dimension, the measured length and the document's drawing
// template. Numbers are written with a decimal comma.
TEST(Bemassung, MassText) {
    auto doc = CADDocument::neu("Unbenannt");
    // Builds a dimension without any of the optional values, so the text comes from kind and
    // points alone.
    auto mk = [](BemassungsArt art, std::vector<CADPoint> p) {
        return Bemassung(UUID::generate(), UUID::generate(), art, std::move(p), 0,
                         CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt);
    };
    EXPECT_EQ(mk(BemassungsArt::linear, {{0, 0}, {2500, 0}}).massText(doc), "2,50 m");
    // Under the new document's template 999 is still given in whole millimetres, while 2500 above
    // is given in metres with two decimals.
    EXPECT_EQ(mk(BemassungsArt::linear, {{0, 0}, {999, 0}}).massText(doc), "999 mm");
    // An angle dimension with only two points reads like a linear one.
    EXPECT_EQ(mk(BemassungsArt::winkel, {{0, 0}, {999, 0}}).massText(doc), "999 mm");
    // Radius and diameter are rounded to whole millimetres and carry no unit: 1234.6 becomes 1235.
    EXPECT_EQ(mk(BemassungsArt::radius, {{0, 0}, {1234.6, 0}}).massText(doc), "R 1235");
    // The two points are the ends of the diameter, so their distance of 1200 is used as it is and
    // not doubled.
    EXPECT_EQ(mk(BemassungsArt::durchmesser, {{-600, 0}, {600, 0}}).massText(doc), "\u00D8 1200");
    // With a single point there is nothing to measure, and the plain zero length appears without
    // the R.
    EXPECT_EQ(mk(BemassungsArt::radius, {{5, 5}}).massText(doc), "0 mm");
    // A level mark shows koteM in metres, not a distance between points. Without a value it counts
    // as zero, which carries the plus-minus sign; other values show their own sign.
    auto kote = mk(BemassungsArt::kote, {{0, 0}});
    EXPECT_EQ(kote.massText(doc), "\u00B10,00");
    kote.koteM = 2.75;
    EXPECT_EQ(kote.massText(doc), "+2,75");
    kote.koteM = -0.4;
    EXPECT_EQ(kote.massText(doc), "-0,40");
    // This template gives metres even below 1000: 0.999 m rounds to 1,00 m.
    doc.zeichnungsvorlage = "sanierungHausbau";
    EXPECT_EQ(mk(BemassungsArt::linear, {{0, 0}, {999, 0}}).massText(doc), "1,00 m");
    doc.einheit = CADVorlagenWerte::Einheiten::cm; // the document's unit plays no part
    EXPECT_EQ(mk(BemassungsArt::linear, {{0, 0}, {999, 0}}).massText(doc), "1,00 m");
}

// Unlike the free elements, a dimension needs only few of its keys. The rest get the defaults
// checked here.
TEST(Bemassung, JSON) {
    const auto b = ausJSON<Bemassung>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "ebeneId":"00000000-0000-0000-0000-000000000002","punkte":[{"x":0,"y":0},{"x":10,"y":0}]})"));
    EXPECT_EQ(b.art, BemassungsArt::linear);
    EXPECT_EQ(b.stil, CADVorlagenWerte::Bemassungsstil::modern);
    EXPECT_EQ(b.versatz, 0);
    // Without an anchor list in the JSON, each point gets a fixed anchor at its own place.
    EXPECT_EQ(b.anker, (std::vector{BemassungsAnker::punkt({0, 0}), BemassungsAnker::punkt({10, 0})}));
    const auto j = zuJSON(b);
    // The optional fields without a value are left out, while the anchors are written even though
    // the input had none.
    EXPECT_EQ(j.asObject()->keys(),
              (std::vector<std::string>{"id", "ebeneId", "art", "punkte", "versatz", "anker", "stil"}));
    // An anchor is an object with one key naming its case; the unnamed value of that case sits
    // under "_0".
    EXPECT_EQ(j.asObject()->get("anker")->asArray()->at(1), parse(R"({"punkt":{"_0":{"x":10,"y":0}}})"));
    EXPECT_EQ(ausJSON<Bemassung>(j), b);

    // Puts the given text into the anchor list of a dimension with one point. Several anchors can
    // be passed, separated by commas.
    auto mitAnker = [](const std::string& anker) {
        return parse(
            R"({"id":"00000000-0000-0000-0000-000000000001","ebeneId":"00000000-0000-0000-0000-000000000002",
            "punkte":[{"x":0,"y":0}],"anker":[)" +
            anker + "]}");
    };
    // No case at all, two cases at once, and only a name that is no case: all three fail with the
    // same message, since exactly one known case must remain.
    for (const char* falsch : {"{}", R"({"punkt":{"_0":{"x":0,"y":0}},"wandEndpunkt":{"wandId":
        "00000000-0000-0000-0000-000000000001","ende":"start"}})",
                               R"({"fremd":1})"}) {
        const auto e = fehlerVon([&] { ausJSON<Bemassung>(mitAnker(falsch)); });
        EXPECT_EQ(e.beschreibung, "Invalid number of keys found, expected one.") << falsch;
        // The path carries the index within the list, so the faulty anchor can be found.
        EXPECT_EQ(e.pfad, "anker[0]");
    }
    // Names that are no case are ignored beside one case.
    const auto ok = ausJSON<Bemassung>(mitAnker(R"({"oeffnungMitte":{"oeffnungId":
        "00000000-0000-0000-0000-000000000009"},"x":1})"));
    EXPECT_EQ(ok.anker[0], BemassungsAnker::oeffnungMitte(uuid("00000000-0000-0000-0000-000000000009")));
    // The case is known but its end is neither of the accepted texts. The path then leads down to
    // that field instead of stopping at the anchor.
    EXPECT_EQ(fehlerVon([&] {
                  ausJSON<Bemassung>(mitAnker(R"({"wandEndpunkt":{"wandId":
        "00000000-0000-0000-0000-000000000001","ende":"mitte"}})"));
              }).pfad,
              "anker[0].wandEndpunkt.ende");
    // A present anchor list is kept whatever its length.
    const auto zwei =
        ausJSON<Bemassung>(mitAnker(R"({"punkt":{"_0":{"x":5,"y":5}}},{"punkt":{"_0":{"x":6,"y":6}}})"));
    // There is one stored point but two anchors: reading neither cuts the list nor fills it up.
    EXPECT_EQ(zwei.anker.size(), 2u);
}

static_assert(!std::is_default_constructible_v<CADSymbol>);
static_assert(!std::is_default_constructible_v<CADAbmessung>);

// The optional parts of a symbol may be absent or null, while its other fields must be present.
TEST(CADSymbol, JSON) {
    const char* basis = R"({"id":"00000000-0000-0000-0000-000000000001","symbolId":"door-swing-left",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "einfuegepunkt":{"x":1,"y":2,"z":3},"drehungGrad":0,"skalierung":1,"zustand":null})";
    const auto s = ausJSON<CADSymbol>(parse(basis));
    EXPECT_FALSE(s.hoehe || s.abmessung || s.zustand);
    // Seven required keys are left: the null state from the input is not written back.
    EXPECT_EQ(zuJSON(s).asObject()->count(), 7u);
    auto ohne = parse(basis);
    ohne.asObject()->remove("skalierung");
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADSymbol>(ohne); }).pfad, "skalierung");
    // The size as a whole may be missing, but once given it needs all three measures. The path
    // names the missing part inside it.
    auto halb = parse(basis);
    halb.asObject()->set("abmessung", parse(R"({"breite":900,"tiefe":600})"));
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADSymbol>(halb); }).pfad, "abmessung.hoehe");
    auto anders = s;
    // Height alone makes a difference: z takes part in the comparison of symbols.
    anders.einfuegepunkt.z = 4;
    EXPECT_NE(anders, s);
}

TEST(CADUnterlage, EckenTrefferUndGrenzen) {
    EXPECT_FALSE(std::is_default_constructible_v<CADUnterlage>); // every field is given
    // The image is 1000 by 500 pixels at 2 mm per pixel, so it covers 2000 by 1000 mm.
    CADUnterlage u(UUID::generate(), UUID::generate(), "a.png", {1000, 2000}, 0, 2, 1000, 500, 1, false,
                   false);
    // The insertion point is the upper left corner, and the others follow clockwise: 2000 to the
    // right gives x = 3000, and 1000 downwards gives y = 1000.
    const std::array<CADPoint, 4> ecken{CADPoint{1000, 2000}, {3000, 2000}, {3000, 1000}, {1000, 1000}};
    EXPECT_EQ(u.ecken(), ecken);
    // Points on the border count as hits, so both opposite corners are inside.
    EXPECT_TRUE(u.trifft({3000, 1000}));
    EXPECT_TRUE(u.trifft({1000, 2000}));
    EXPECT_FALSE(u.trifft({999.9, 1500}));
    EXPECT_FALSE(u.trifft({std::nan(""), 1500}));
    auto gesperrt = u;
    // A locked underlay cannot be hit, even in its middle.
    gesperrt.gesperrt = true;
    EXPECT_FALSE(gesperrt.trifft({2000, 1500}));
    auto leer = u;
    // Without width there is no area, and then even the insertion point is no hit.
    leer.bildBreitePx = 0;
    EXPECT_FALSE(leer.trifft({1000, 2000}));

    auto gedreht = u;
    // The image turns counterclockwise about its insertion point. The upper right corner's offset
    // (2000, 0) becomes (0, 2000), which gives (1000, 4000); the lower left corner's offset (0,
    // -1000) becomes (1000, 0), which gives (2000, 2000).
    gedreht.rotationGrad = 90;
    const auto e = gedreht.ecken();
    EXPECT_NEAR(e[1].x, 1000, 1e-9);
    EXPECT_NEAR(e[1].y, 4000, 1e-9);
    EXPECT_NEAR(e[3].x, 2000, 1e-9);
    EXPECT_NEAR(e[3].y, 2000, 1e-9);

    // The constructor limits opacity to the range 0.2 to 1 and raises a scale of 0 to 1e-9, so a
    // made underlay has a positive scale.
    EXPECT_EQ(CADUnterlage({}, {}, "", {}, 0, 1, 1, 1, 0.05, false, false).deckkraft, 0.2);
    EXPECT_EQ(CADUnterlage({}, {}, "", {}, 0, 1, 1, 1, 1.5, false, false).deckkraft, 1);
    EXPECT_EQ(CADUnterlage({}, {}, "", {}, 0, 0, 1, 1, 1, false, false).massstabMmProPx, 1e-9);

    // Reading keeps the values unlimited; all eleven members are required.
    auto j = zuJSON(u);
    // Both values lie outside the constructor's limits, so a reader that applied those limits
    // would change them.
    j.asObject()->set("deckkraft", kelvo::json::JSONValue::number(0.05));
    j.asObject()->set("massstabMmProPx", kelvo::json::JSONValue::number(0));
    const auto roh = ausJSON<CADUnterlage>(j);
    EXPECT_EQ(roh.deckkraft, 0.05);
    EXPECT_EQ(roh.massstabMmProPx, 0);
    j.asObject()->remove("kalibriert");
    EXPECT_EQ(fehlerVon([&] { ausJSON<CADUnterlage>(j); }).pfad, "kalibriert");
    EXPECT_EQ(zuJSON(u).asObject()->keys().front(), "id");

    // The id is fixed when the underlay is made; under another id it is another underlay, with every
    // field as it was (an unlimited opacity read from a file included).
    static_assert(!std::is_assignable_v<decltype((std::declval<CADUnterlage&>().id)), UUID>);
    // Shows that an ordinary field can be changed, so the refusal above is particular to the id.
    static_assert(std::is_assignable_v<decltype((std::declval<CADUnterlage&>().deckkraft)), double>);
    static_assert(std::is_copy_assignable_v<CADUnterlage>);
    // mitId must not pass the values through the constructor's limits: 0.05 would turn into 0.2
    // and the scale of 0 into 1e-9.
    const auto andere = roh.mitId(UUID::generate());
    EXPECT_NE(andere, roh);
    EXPECT_EQ(andere.deckkraft, 0.05);
    EXPECT_EQ(andere.massstabMmProPx, 0);
    auto ganz = u;
    // Whole assignment takes over the id as well, although the id alone cannot be assigned.
    ganz = andere;
    EXPECT_EQ(ganz, andere);
}

// The scale is the true length divided by the measured pixel distance. The result holds either
// that number or the error.
TEST(CADUnterlage, Kalibrierung) {
    using K = std::variant<double, CADUnterlageFehler>;
    // (300, 400) is 500 pixels away, and 5000 mm / 500 gives 10 mm per pixel.
    EXPECT_EQ(CADUnterlageKalibrierung::massstabMmProPx({0, 0}, {300, 400}, 5000), K(10.0));
    EXPECT_EQ(CADUnterlageKalibrierung::massstabMmProPx({0, 0}, {300, 400}, 0),
              K(CADUnterlageFehler::laengeUngueltig));
    EXPECT_EQ(CADUnterlageKalibrierung::massstabMmProPx({0, 0}, {300, 400}, -5),
              K(CADUnterlageFehler::laengeUngueltig));
    EXPECT_EQ(CADUnterlageKalibrierung::massstabMmProPx({0, 0}, {300, 400}, std::nan("")),
              K(CADUnterlageFehler::laengeUngueltig));
    // Both inputs are unusable here. The error names the measured distance, so that one is checked
    // before the length.
    EXPECT_EQ(CADUnterlageKalibrierung::massstabMmProPx({7, 7}, {7, 7}, 0),
              K(CADUnterlageFehler::messstreckeZuKurz));
}

// relativ goes from world to user coordinates and welt goes back. Only x and y are shifted and
// turned.
TEST(CADBenutzerKS, UmrechnungUndJSON) {
    const auto leer = ausJSON<CADBenutzerKS>(parse("{}"));
    // Both keys may be missing. The result is the world system itself, so the conversions below
    // change nothing.
    EXPECT_EQ(leer, (CADBenutzerKS{CADPoint3D{}, 0}));
    EXPECT_EQ(leer.relativ(CADPoint{12, 34}), (CADPoint{12, 34}));
    EXPECT_EQ(leer.welt(CADPoint{12, 34}), (CADPoint{12, 34}));

    const CADBenutzerKS ks{{1000, 500, 2750}, 90};
    // The offset from the origin is (0, 1000). Turned back by 90 degrees it lies on the user
    // system's x axis at (1000, 0).
    const auto r = ks.relativ(CADPoint{1000, 1500});
    EXPECT_NEAR(r.x, 1000, 1e-9);
    EXPECT_NEAR(r.y, 0, 1e-9);
    const auto w = ks.welt(CADPoint{1000, 0});
    EXPECT_NEAR(w.x, 1000, 1e-9);
    EXPECT_NEAR(w.y, 1500, 1e-9);
    // The height passes through unchanged in both directions, although the origin lies at 2750.
    EXPECT_EQ(ks.relativ(CADPoint3D{1000, 1500, 300}).z, 300);
    EXPECT_EQ(ks.welt(CADPoint3D{0, 0, 300}).z, 300);
    EXPECT_EQ(ausJSON<CADBenutzerKS>(zuJSON(ks)), ks);
    EXPECT_EQ(zuJSON(ks).asObject()->keys(), (std::vector<std::string>{"ursprung", "drehungGrad"}));
    // A missing angle gets a default, but one of the wrong type is refused.
    EXPECT_EQ(fehlerVon([] { ausJSON<CADBenutzerKS>(parse(R"({"drehungGrad":"90"})")); }).pfad,
              "drehungGrad");
}

// A purpose decides which tools are offered, which menus are shown and which panels start open.
TEST(CADZweck, WerkzeugeUndVorgaben) {
    using W = Werkzeug;
    EXPECT_EQ(CADZweckWerte::werkzeuge(CADZweck::grundriss).size(), 15u);
    EXPECT_EQ(CADZweckWerte::werkzeuge(CADZweck::visualisierung),
              (std::vector<W>{W::auswahl, W::raum, W::symbol}));
    EXPECT_EQ(CADZweckWerte::werkzeuge(CADZweck::druckobjekt),
              (std::vector<W>{W::auswahl, W::bemassung, W::linie, W::bogen, W::polylinie}));
    for (auto z : alleFaelle<CADZweck>()) {
        // These editing commands belong to the same enumeration as the drawing tools but must not
        // turn up in the list of any purpose.
        for (auto w : {W::verschieben, W::drehen, W::spiegeln, W::kopieren, W::loeschen}) {
            // begin and end come from separate calls, so werkzeuge must hand out the same stored
            // list each time.
            EXPECT_EQ(std::count(CADZweckWerte::werkzeuge(z).begin(), CADZweckWerte::werkzeuge(z).end(), w),
                      0);
        }
        EXPECT_EQ(CADZweckWerte::zeigtPushPull(z), z != CADZweck::grundriss);
        EXPECT_EQ(CADZweckWerte::zeigtKoerperMenue(z), z != CADZweck::grundriss);
        // A lookup that only gave back its key would fail here, so each purpose needs a text of
        // its own.
        EXPECT_NE(CADModellTexte::text(CADZweckWerte::l10nKey(z)), CADZweckWerte::l10nKey(z));
    }
    EXPECT_EQ(CADZweckWerte::l10nKey(CADZweck::druckobjekt), "cad.zweck.druckobjekt");
    EXPECT_EQ(CADZweckWerte::panelVorgabe(CADZweck::visualisierung),
              (CADPanelVorgabe{true, false, true, false, false}));
    EXPECT_EQ(CADZweckWerte::panelVorgabe(CADZweck::druckobjekt),
              (CADPanelVorgabe{false, true, true, false, false}));
}

static_assert(!std::is_default_constructible_v<Raum>);
static_assert(!std::is_default_constructible_v<CADGefaelle>);

// Only the ids and the outline are given; the other values come from defaults.
TEST(Raum, JSONVorgabenUndBedingteSchluessel) {
    const auto r = ausJSON<Raum>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "umriss":[{"x":0,"y":0},{"x":1000,"y":0},{"x":1000,"y":1000}]})"));
    EXPECT_EQ(r.name, "Raum");
    EXPECT_EQ(r.nummer, "");
    EXPECT_EQ(r.lichteHoehe, 2500);
    EXPECT_EQ(r.flaechenErmittlung, FlaechenErmittlung::licht);
    EXPECT_TRUE(r.loecher.empty());
    EXPECT_EQ(r.fussbodenVersatz, 0);
    EXPECT_FALSE(r.gefaelle);
    // Holes, floor offset and slope are left out while they are empty, zero or unset. The
    // remaining keys are written even when the input did not have them.
    const std::vector<std::string> keys = zuJSON(r).asObject()->keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "geschossId", "ebeneId", "umriss", "name", "nummer",
                                              "lichteHoehe", "quellWandIds", "flaechenErmittlung", "nutzung",
                                              "bodenbelag"}));
    // An outline that crosses itself is read as it stands: a saved drawing is never refused for it.
    auto kreuz = r;
    // The second and fourth edges run along y = 0 and y = 1000, and the first and third cross
    // between them.
    kreuz.umriss = {{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}};
    EXPECT_EQ(ausJSON<Raum>(zuJSON(kreuz)).umriss, kreuz.umriss);
    auto mit = r;
    // The hole has only two points and still survives the round trip, since the points are not
    // checked as a shape.
    mit.loecher = {{{1, 1}, {2, 1}}};
    mit.fussbodenVersatz = -15;
    const auto j = zuJSON(mit);
    EXPECT_TRUE(j.asObject()->contains("loecher"));
    EXPECT_TRUE(j.asObject()->contains("fussbodenVersatz"));
    EXPECT_EQ(ausJSON<Raum>(j), mit);

    // Slopes are normalised when made and when read.
    EXPECT_EQ(CADGefaelle({0, 0}, -50), CADGefaelle({1, 0}, 0));
    EXPECT_EQ(CADGefaelle({0, 3}, 40).richtung, (CADPoint{0, 1}));
    // A direction counts when its length exceeds 1e-9.
    EXPECT_EQ(CADGefaelle({1e-9, 0}, 5), CADGefaelle({1, 0}, 5));
    EXPECT_EQ(CADGefaelle({0, -2e-9}, 5).richtung, (CADPoint{0, -1}));
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite fall back like unusable ones: the direction to (1, 0) and the
    // difference to 0.
    EXPECT_EQ(CADGefaelle({inf, 0}, inf), CADGefaelle({1, 0}, 0));
    EXPECT_EQ(CADGefaelle({std::nan(""), 1}, std::nan("")), CADGefaelle({1, 0}, 0));
    // Either key may be missing, and the given one is still normalised: (0, -2) becomes (0, -1).
    EXPECT_EQ(ausJSON<CADGefaelle>(parse(R"({"richtung":{"x":0,"y":-2}})")), CADGefaelle({0, -1}, 0));
    EXPECT_EQ(ausJSON<CADGefaelle>(parse(R"({"differenzMm":-3})")), CADGefaelle({1, 0}, 0));
    // A missing area method means licht, but an unknown text is refused and not replaced by that
    // default.
    EXPECT_EQ(fehlerVon([] {
                  ausJSON<Raum>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "umriss":[],"flaechenErmittlung":"DIN277"})"));
              }).pfad,
              "flaechenErmittlung");
}
