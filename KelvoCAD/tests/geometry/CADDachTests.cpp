// Rectangle roofs: record and JSON form, roof coordinates, surface, outlines, corner-cut form, measures.
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace cad_dach_tests {

using namespace kelvo;
using namespace kelvo::cad;

// A roof has no default constructor, so its values must be given wherever one is built; adding a
// default constructor stops compilation here.
static_assert(!std::is_default_constructible_v<CADDach>);

namespace {

// Builds a roof centred on the origin with direction 0, so its plan spans plus and minus half of
// laenge in x and half of breite in y. Each call draws new ids, also for the Geschoss, so tests
// that need several roofs on one floor copy a roof instead of calling this twice.
CADDach rechteckDach(CADDach::Form form, double laenge, double breite, double neigung, double traufe,
                     double ueberstand = 0) {
    CADDach d(UUID::generate(), UUID::generate(), UUID::generate(), "Dach", form, {0, 0}, laenge, breite, 0,
              neigung, traufe, ueberstand, std::nullopt, std::nullopt);
    return d;
}

void erwartePunkt(const CADPoint& p, double x, double y, double tol = 1e-6) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Holds laenge 0, a negative pitch and an unknown key on purpose, and leaves out both optional
// keys. Tests edit this text by searching for exact pieces such as "laenge":0, so spacing and
// spelling must stay as they are.
const char* dachJSON =
    R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","geschossId":"6F9619FF-8B86-D011-B42D-00C04FC964F0",
 "ebeneId":"6F9619FF-8B86-D011-B42D-00C04FC964F1","name":"Dach","form":"walmdach","mitte":{"x":1,"y":2},
 "laenge":0,"breite":8000,"richtungGrad":0,"neigungGrad":-5,"traufhoeheMm":3000,"ueberstandMm":500,"extra":true})";

} // namespace

TEST(CADDachJSON, DecodesWithoutOptionalsAndWritesTwelveKeysInOrder) {
    const CADDach d = ausJSON<CADDach>(json::JSONValue::parse(dachJSON));
    EXPECT_FALSE(d.polygonUmriss);
    EXPECT_FALSE(d.krueppelEinzugMm);
    EXPECT_EQ(d.laenge, 0);       // no clamping
    EXPECT_EQ(d.neigungGrad, -5); // no clamping
    EXPECT_EQ(d.form, CADDach::Form::walmdach);
    const auto j = zuJSON(d);
    const std::vector<std::string> keys{"id",           "geschossId",  "ebeneId",      "name",
                                        "form",         "mitte",       "laenge",       "breite",
                                        "richtungGrad", "neigungGrad", "traufhoeheMm", "ueberstandMm"};
    // The unknown key extra is dropped on writing, and the two unset optionals are left out rather
    // than written as null.
    EXPECT_EQ(j.asObject()->keys(), keys);
    EXPECT_EQ(ausJSON<CADDach>(j), d);
}

TEST(CADDachJSON, OptionalMembersRoundTripAndNullIsAbsent) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000);
    d.polygonUmriss = std::vector<CADPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Zero is a value of its own here: it has to be written as a key, which gives 12 fixed plus 2
    // optional keys, 14 in all.
    d.krueppelEinzugMm = 0;
    const auto j = zuJSON(d);
    EXPECT_EQ(j.asObject()->keys().size(), 14u);
    // Index 12 is the first place after the fixed keys, so polygonUmriss comes before
    // krueppelEinzugMm.
    EXPECT_EQ(j.asObject()->keys()[12], "polygonUmriss");
    EXPECT_EQ(ausJSON<CADDach>(j), d);

    CADDach ohne = d;
    ohne.krueppelEinzugMm.reset();
    EXPECT_NE(ohne, d); // absent differs from 0

    auto text = std::string(dachJSON);
    // The search runs from the back because the first closing brace belongs to mitte; the new keys
    // must land in the outer object.
    text.insert(text.rfind('}'), R"(,"krueppelEinzugMm":null,"polygonUmriss":null)");
    const CADDach n = ausJSON<CADDach>(json::JSONValue::parse(text));
    EXPECT_FALSE(n.krueppelEinzugMm);
    EXPECT_FALSE(n.polygonUmriss);
}

TEST(CADDachJSON, RefusesBadFormsMissingKeysAndWrongTypes) {
    // Swaps the first occurrence of alt for neu and parses the result. alt must occur in dachJSON:
    // otherwise find returns npos and replace throws std::out_of_range before the decoder runs.
    const auto mit = [](const std::string& alt, const std::string& neu) {
        std::string t = dachJSON;
        t.replace(t.find(alt), alt.size(), neu);
        return json::JSONValue::parse(t);
    };
    // A wrong capital, an empty text and an unknown name must fail alike, and the kind is checked
    // so that a missing key or a wrong type cannot pass for a bad value.
    for (const char* form : {R"("Walmdach")", R"("")", R"("zeltdach")"}) {
        try {
            ausJSON<CADDach>(mit(R"("walmdach")", form));
            // Reached only when decoding threw nothing, so a form that is accepted by mistake does
            // not go unnoticed.
            ADD_FAILURE() << form;
        } catch (const CADJSONFehler& f) {
            EXPECT_EQ(f.kind, CADJSONFehler::Kind::wertUngueltig);
        }
    }
    // The comma goes together with the key, so the text stays valid JSON and the failure comes
    // from the missing member.
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("laenge":0,)", "")), CADJSONFehler);
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("laenge":0)", R"("laenge":"0")")), CADJSONFehler);
    // An optional key may be absent or null, but text in it is still refused.
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("extra":true)", R"("krueppelEinzugMm":"1")")), CADJSONFehler);
}

TEST(CADDachForm, TextsAndOrder) {
    const std::vector<CADDach::Form> alle{CADDach::Form::satteldach, CADDach::Form::pultdach,
                                          CADDach::Form::walmdach, CADDach::Form::krueppelwalm};
    // The list follows this fixed order, so moving an enumerator fails here.
    EXPECT_EQ(alleFaelle<CADDach::Form>(), alle);
    EXPECT_EQ(ausText<CADDach::Form>("pultdach"), CADDach::Form::pultdach);
    EXPECT_FALSE(ausText<CADDach::Form>("Pultdach"));
}

TEST(CADDachKoordinaten, WirksamTurnsHipRoofsOnly) {
    CADDach walm = rechteckDach(CADDach::Form::walmdach, 6000, 10000, 45, 3000);
    // The longer side becomes the effective length: 6000 by 10000 turns into 10000 by 6000 with a
    // turn of 90 degrees. The gable roof below keeps its sides and turn 0.
    EXPECT_EQ(CADDachGeometrie::wirksam(walm), (CADDachGeometrie::Wirksam{10000, 6000, 90}));
    CADDach sattel = walm;
    sattel.form = CADDach::Form::satteldach;
    EXPECT_EQ(CADDachGeometrie::wirksam(sattel), (CADDachGeometrie::Wirksam{6000, 10000, 0}));
    // An outline that is present but empty already stops the turn; what counts is that the
    // optional is set, not how many points it has.
    walm.polygonUmriss = std::vector<CADPoint>{};
    EXPECT_EQ(CADDachGeometrie::wirksam(walm), (CADDachGeometrie::Wirksam{6000, 10000, 0}));

    // Hip roof turned: u runs along plan y.
    walm.polygonUmriss.reset();
    walm.mitte = {100, 200};
    erwartePunkt(CADDachGeometrie::punkt(walm, 1000, 0), 100, 1200);
    // After the quarter turn, w runs against plan x: 100 - 1000 = -900, while y stays at the
    // centre's 200.
    erwartePunkt(CADDachGeometrie::punkt(walm, 0, 1000), -900, 200);
}

// The effective pitch stays within 0.1 and 89.9 degrees, which keeps the tangent finite and the
// cosine above zero. The record itself keeps the raw value, as the JSON test shows with -5.
TEST(CADDachKoordinaten, PitchIsClamped) {
    CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 0, 3000);
    EXPECT_DOUBLE_EQ(CADDachGeometrie::wirksameNeigungRad(d), 0.0017453292519943296);
    d.neigungGrad = 90;
    EXPECT_DOUBLE_EQ(CADDachGeometrie::wirksameNeigungRad(d), 89.9 * M_PI / 180);
}

TEST(CADDachGeometrie, SatteldachWorkedValues) {
    const CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 3000, 500);
    // The slope rises over half the width: 3000 + 4000 · tan 45° = 7000.
    EXPECT_NEAR(CADDachGeometrie::firsthoehe(d), 7000, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::oberflaechenPunkt(d, 0, 0)->z, 7000, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::oberflaechenPunkt(d, 0, 4000)->z, 3000, 1e-6);
    // The overhang carries the slope on below the eaves, 3000 - 500 = 2500 at w = 4500. One
    // millimetre further out there is no surface and the optional is empty.
    EXPECT_NEAR(CADDachGeometrie::oberflaechenPunkt(d, 0, 4500)->z, 2500, 1e-6);
    EXPECT_FALSE(CADDachGeometrie::oberflaechenPunkt(d, 0, 4501));
    // The volume leaves the overhang out: walls 10 · 8 · 3 = 240 plus the gable prism 10 · 8 · 4 /
    // 2 = 160.
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(d), 400, 1e-9);
    // The roof area includes the overhang on all sides: 11 · 9 = 99 square metres in plan, divided
    // by cos 45°.
    EXPECT_NEAR(CADDachGeometrie::dachflaecheQuadratmeter(d), 140.0071427, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::grundflaecheQuadratmeter(d), 80, 1e-12);

    const auto lines = CADDachGeometrie::firstUndGrate(d);
    ASSERT_EQ(lines.size(), 1u);
    erwartePunkt(lines[0].first, -5000, 0);
    erwartePunkt(lines[0].second, 5000, 0);

    // Face at w < 0: normal points to −w and up.
    const auto el = CADDachGeometrie::flaechenElement(d, 0, -2000);
    ASSERT_TRUE(el);
    EXPECT_LT(el->normale.y, 0);
    EXPECT_GT(el->normale.z, 0);
    EXPECT_NEAR(el->normale.z, std::sqrt(0.5), 1e-9);
    // Within 25 mm of the upper u edge of the overhang there is no element.
    EXPECT_FALSE(CADDachGeometrie::flaechenElement(d, 5490, 0));

    // 4000 is half the width, so nothing is left inside. A negative distance in the next check
    // acts like 0 and gives the plan outline itself.
    EXPECT_TRUE(CADDachGeometrie::innenRechteck(d, 4000).empty());
    EXPECT_EQ(CADDachGeometrie::innenRechteck(d, -5), CADDachGeometrie::grundriss(d));
    // A height below the eaves at 3000 gives distance 0 instead of a negative one; 4000 is reached
    // (4000 - 3000) / tan 45° = 1000 in from the eaves.
    EXPECT_EQ(CADDachGeometrie::abstandBeiHoehe(d, 1000), 0);
    EXPECT_NEAR(CADDachGeometrie::abstandBeiHoehe(d, 4000), 1000, 1e-9);
}

TEST(CADDachGeometrie, PultAndWalm) {
    const CADDach pult = rechteckDach(CADDach::Form::pultdach, 10000, 8000, 45, 3000);
    // A single slope rises over the whole width, so the top is 3000 + 8000, and the low side lies
    // at w = -4000.
    EXPECT_NEAR(CADDachGeometrie::firsthoehe(pult), 11000, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::oberflaechenPunkt(pult, 0, -4000)->z, 3000, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(pult), (10000.0 * 8000 * 3000 + 64e6 * 10000 / 2) / 1e9,
                1e-9);

    const CADDach walm = rechteckDach(CADDach::Form::walmdach, 10000, 6000, 45, 3000);
    // The short ends slope too: u = 4500 is 500 in from the end at 5000, which gives 3000 + 500.
    EXPECT_NEAR(CADDachGeometrie::oberflaechenPunkt(walm, 4500, 0)->z, 3500, 1e-6);
    // Walls 10 · 6 · 3 = 180, then 36 under the 4 m ridge and 36 for the two hip ends together,
    // which form a pyramid of 6 · 6 · 3 / 3.
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(walm), 252, 1e-9);
    // One ridge and four hips.
    EXPECT_EQ(CADDachGeometrie::firstUndGrate(walm).size(), 5u);
    EXPECT_EQ(CADDachGeometrie::innenRechteck(walm, 1000).size(), 4u);
    erwartePunkt(CADDachGeometrie::innenRechteck(walm, 1000)[0], -4000, -2000);

    // Square hip roof: the pyramid.
    const CADDach pyramide = rechteckDach(CADDach::Form::walmdach, 8000, 8000, 45, 3000);
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(pyramide), (8000.0 * 8000 * 3000 + 512e9 / 6) / 1e9,
                1e-9);
    const CADDach gedreht = rechteckDach(CADDach::Form::walmdach, 6000, 10000, 45, 3000);
    EXPECT_NEAR(CADDachGeometrie::grundflaecheQuadratmeter(gedreht), 60, 1e-12);
    // Pitch 0: overhang area divided by cos 0.1°.
    const CADDach flach = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 0, 3000, 500);
    EXPECT_NEAR(CADDachGeometrie::dachflaecheQuadratmeter(flach), 99 / 0.9999984769132877, 1e-9);
}

TEST(CADDachKrueppel, CutIsLimitedAndOctagonFollowsDistance) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000, 500);
    d.krueppelEinzugMm = 5000;
    // The wanted 5000 is cut down to 6000 - 3000 · √2. At that value the cut side is 3000 away
    // from the ridge end (2000, 0), just as far as the eaves are.
    EXPECT_NEAR(CADDachGeometrie::krueppelEinzug(d), 1757.3593128807145, 1e-9);

    d.krueppelEinzugMm.reset();
    EXPECT_EQ(CADDachGeometrie::krueppelEinzug(d), 0);
    const auto acht = CADDachGeometrie::krueppelAchteck(d, 500);
    // Even without a cut, an outline moved out by 500 has its corners cut, because the corner
    // sides also move out by 500. Their line is x + y = 8000 + 500 · √2, which meets y = 3500 at x
    // = 5207.1, that is 5500 - 292.9.
    erwartePunkt(acht[0], 292.89321881345245 - 5500, 3500);
    erwartePunkt(acht[2], 5500, 3500 - 292.89321881345245);
    EXPECT_EQ(CADDachGeometrie::krueppelAchteck(d, -200), CADDachGeometrie::krueppelAchteck(d, 0));
    // Without a cut: the rectangle with doubled corners.
    const auto null = CADDachGeometrie::krueppelAchteck(d, 0);
    erwartePunkt(null[0], -5000, 3000);
    erwartePunkt(null[1], 5000, 3000);
    erwartePunkt(null[2], 5000, 3000);

    // e = 0: the lines of the hip roof (five, four for a square roof).
    EXPECT_EQ(CADDachGeometrie::krueppelFirstUndGrate(d).size(), 5u);
    EXPECT_EQ(CADDachGeometrie::krueppelFirstUndGrate(
                  rechteckDach(CADDach::Form::krueppelwalm, 6000, 6000, 45, 3000))
                  .size(),
              4u);
}

TEST(CADDachKrueppel, WorkedVolumeAndFaces) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000, 500);
    d.krueppelEinzugMm = 1000;
    // The four cut corners take away 1 · 1 / 2 square metre each: 60 - 2 = 58.
    EXPECT_NEAR(CADDachGeometrie::grundflaecheQuadratmeter(d), 58, 1e-9);
    EXPECT_NEAR(CADDachGeometrie::krueppelVolumenKoerper(d) / 1e9, 70.8619288, 1e-6);
    // The walls stand on the cut plan: 58 · 3 = 174 plus the roof body of 70.86.
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(d), 244.8619288, 1e-6);

    // At the middle of a corner side the distance is 0, and 100 mm further out −100.
    const double cu = 5000 - 500, cw = 3000 - 500; // middle of the cut side (4000, 3000)–(5000, 2000)
    EXPECT_NEAR(CADDachGeometrie::krueppelMinDistanz(d, cu, cw), 0, 1e-9);
    // A step of 100 / √2 on both axes is 100 straight out from the 45 degree side.
    EXPECT_NEAR(CADDachGeometrie::krueppelMinDistanz(d, cu + 100 / std::sqrt(2.0), cw + 100 / std::sqrt(2.0)),
                -100, 1e-9);

    CADDocument doc = testhilfen::leeresDokument();
    // The floor carries the roof's geschossId and lies at 1000, so the eaves height in the model
    // is 1000 + 3000 = 4000, the z0 used below.
    Geschoss g(d.geschossId, "", 1000, 0);
    doc.geschosse.push_back(g);
    const auto flaechen = CADDachGeometrie::krueppelFlaechen3D(d, doc);
    // Faces 0 to 7 belong to the eight sides of the octagon; face 8 is the level one at the height
    // of the overhang edge.
    ASSERT_EQ(flaechen.size(), 9u);
    const double t = std::tan(45 * M_PI / 180);
    // Every face point on the overhang outline lies at z0 − t·ue.
    const auto aussen = CADDachGeometrie::krueppelAchteck(d, 500);
    int treffer = 0;
    for (std::size_t f = 0; f < 8; ++f) {
        for (const CADPoint3D& p : flaechen[f]) {
            for (const CADPoint& a : aussen) {
                if (std::hypot(p.x - a.x, p.y - a.y) >= 1e-6) continue;
                EXPECT_NEAR(p.z, 4000 - t * 500, 1e-6);
                // Counting the matches keeps the height check from passing without having compared
                // a single point.
                ++treffer;
            }
        }
    }
    EXPECT_EQ(treffer, 16); // each octagon corner belongs to two faces
    for (const CADPoint3D& p : flaechen[8])
        EXPECT_NEAR(p.z, 4000 - 500 * t, 1e-9);

    // The inner outline at distance a is where the distance is at least a.
    const auto innen = CADDachGeometrie::innenRechteck(d, 800);
    ASSERT_GE(innen.size(), 3u);
    for (const CADPoint& p : innen)
        EXPECT_GE(CADDachGeometrie::krueppelMinDistanz(d, p.x, p.y), 800 - 1e-6);
}

TEST(CADDachWoflv, ShareUnderOneRoof) {
    const CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 500);
    // Height 1000 is reached 500 in from the eaves and 2000 at 1500. The strip of 5 · 10 counts
    // fully and two strips of 1 · 10 count half: 50 + 10 = 60.
    EXPECT_NEAR(CADDachGeometrie::woflvFlaeche(d, CADDachGeometrie::grundriss(d)), 60, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::woflvFlaecheQuadratmeter(d), 60, 1e-6);
    const CADDach hoch = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 2000);
    EXPECT_NEAR(CADDachGeometrie::woflvFlaecheQuadratmeter(hoch), 80, 1e-6);
}

namespace {
// The room stays beside the document and is not entered into it, since the area function takes
// both. Its initialiser goes by position, so a member inserted into Raum shifts the values after
// it.
struct RaumUndDokument {
    CADDocument doc = testhilfen::leeresDokument();
    Raum raum{{},           {},           {},           {},
              "Raum",       {},           2500,         {},
              std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
              {},           {},           {},           0,
              std::nullopt, std::nullopt};
};

// The room takes the floor of the first roof, so roofs meant to cover it must share that id.
// Without roofs it gets a fresh one.
RaumUndDokument raumUnter(std::vector<CADDach> daecher, std::vector<CADPoint> umriss, double lichteHoehe) {
    RaumUndDokument r;
    r.raum.id = UUID::generate();
    r.raum.geschossId = daecher.empty() ? UUID::generate() : daecher.front().geschossId;
    r.raum.umriss = std::move(umriss);
    r.raum.lichteHoehe = lichteHoehe;
    if (!daecher.empty()) {
        // This moves the vector away, so the floor id has to be read before it.
        r.doc.daecher = CADListe<CADDach>(std::move(daecher));
    }
    return r;
}
} // namespace

TEST(CADDachWoflv, RoomWithoutRoofsCountsByHeight) {
    const std::vector<CADPoint> q{{0, 0}, {4000, 0}, {4000, 5000}, {0, 5000}};
    // Both limits belong to the better class: 2000 counts fully and 1000 half, while 1999.9 and
    // 999 fall to the next lower share of the 20 square metres.
    for (const auto& [h, f] : {std::pair{2000.0, 1.0}, {1999.9, 0.5}, {1000.0, 0.5}, {999.0, 0.0}}) {
        auto r = raumUnter({}, q, h);
        EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(r.raum, r.doc), 20 * f, 1e-9) << h;
    }
}

TEST(CADDachWoflv, RoomUnderRoofsHolesOverlapAndOutsidePart) {
    CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 500);
    const std::vector<CADPoint> gleich{{-5000, -4000}, {5000, -4000}, {5000, 4000}, {-5000, 4000}};
    // A clear height of 500 would count as nothing by itself, so the 60 must come from the roof
    // above.
    auto r = raumUnter({d}, gleich, 500);
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(r.raum, r.doc), 60, 1e-6);

    // Half outside the roof: that half counts by the room's height (2500 → fully).
    auto halb = raumUnter({d}, {{0, -4000}, {10000, -4000}, {10000, 4000}, {0, 4000}}, 2500);
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(halb.raum, halb.doc), 30 + 40, 1e-6);

    // A hole under the full-height strip is subtracted.
    auto loch = raumUnter({d}, gleich, 2500);
    loch.raum.loecher = {{{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}}};
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(loch.raum, loch.doc), 60 - 2, 1e-6);

    // Two identical roofs count once; a lower roof over the same plan decides.
    auto doppelt = raumUnter({d, d}, gleich, 2500);
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(doppelt.raum, doppelt.doc), 60, 1e-6);
    CADDach niedrig = d;
    // The copy spans x from -5000 to 0 and lies 500 below d throughout, so it sets the height for
    // the left half of the room.
    niedrig.traufhoeheMm = 0;
    niedrig.laenge = 5000;
    niedrig.mitte = {-2500, 0};
    auto gemischt = raumUnter({d, niedrig}, gleich, 2500);
    // Left half under the low roof (d2 = 2000, d1 = 1000): 20 + 0.5·10; right half under d: 25 + 0.5·10.
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(gemischt.raum, gemischt.doc), 30 + 25, 1e-6);
    EXPECT_LE(CADRaumFlaechen::woflvFlaecheUnterDaechern(gemischt.raum, gemischt.doc), 80);
}

} // namespace cad_dach_tests
