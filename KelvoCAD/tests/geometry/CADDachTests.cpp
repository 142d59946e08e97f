// Rectangle roofs: record and JSON form, roof coordinates, surface, outlines, corner-cut form, measures.
#include "model/CADDach.hpp"

#include "model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

CADDach rechteckDach(CADDach::Form form, double laenge, double breite, double neigung, double traufe,
                     double ueberstand = 0) {
    CADDach d;
    d.id = UUID::generate();
    d.geschossId = UUID::generate();
    d.ebeneId = UUID::generate();
    d.name = "Dach";
    d.form = form;
    d.laenge = laenge;
    d.breite = breite;
    d.neigungGrad = neigung;
    d.traufhoeheMm = traufe;
    d.ueberstandMm = ueberstand;
    return d;
}

void erwartePunkt(const CADPoint& p, double x, double y, double tol = 1e-6) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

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
    EXPECT_EQ(j.asObject()->keys(), keys);
    EXPECT_EQ(ausJSON<CADDach>(j), d);
}

TEST(CADDachJSON, OptionalMembersRoundTripAndNullIsAbsent) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000);
    d.polygonUmriss = std::vector<CADPoint>{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.krueppelEinzugMm = 0;
    const auto j = zuJSON(d);
    EXPECT_EQ(j.asObject()->keys().size(), 14u);
    EXPECT_EQ(j.asObject()->keys()[12], "polygonUmriss");
    EXPECT_EQ(ausJSON<CADDach>(j), d);

    CADDach ohne = d;
    ohne.krueppelEinzugMm.reset();
    EXPECT_NE(ohne, d); // absent differs from 0

    auto text = std::string(dachJSON);
    text.insert(text.rfind('}'), R"(,"krueppelEinzugMm":null,"polygonUmriss":null)");
    const CADDach n = ausJSON<CADDach>(json::JSONValue::parse(text));
    EXPECT_FALSE(n.krueppelEinzugMm);
    EXPECT_FALSE(n.polygonUmriss);
}

TEST(CADDachJSON, RefusesBadFormsMissingKeysAndWrongTypes) {
    const auto mit = [](const std::string& alt, const std::string& neu) {
        std::string t = dachJSON;
        t.replace(t.find(alt), alt.size(), neu);
        return json::JSONValue::parse(t);
    };
    for (const char* form : {R"("Walmdach")", R"("")", R"("zeltdach")"}) {
        try {
            ausJSON<CADDach>(mit(R"("walmdach")", form));
            ADD_FAILURE() << form;
        } catch (const CADJSONFehler& f) {
            EXPECT_EQ(f.kind, CADJSONFehler::Kind::wertUngueltig);
        }
    }
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("laenge":0,)", "")), CADJSONFehler);
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("laenge":0)", R"("laenge":"0")")), CADJSONFehler);
    EXPECT_THROW(ausJSON<CADDach>(mit(R"("extra":true)", R"("krueppelEinzugMm":"1")")), CADJSONFehler);
}

TEST(CADDachForm, TextsAndOrder) {
    const std::vector<CADDach::Form> alle{CADDach::Form::satteldach, CADDach::Form::pultdach,
                                          CADDach::Form::walmdach, CADDach::Form::krueppelwalm};
    EXPECT_EQ(alleFaelle<CADDach::Form>(), alle);
    EXPECT_EQ(ausText<CADDach::Form>("pultdach"), CADDach::Form::pultdach);
    EXPECT_FALSE(ausText<CADDach::Form>("Pultdach"));
}

TEST(CADDachKoordinaten, WirksamTurnsHipRoofsOnly) {
    CADDach walm = rechteckDach(CADDach::Form::walmdach, 6000, 10000, 45, 3000);
    EXPECT_EQ(walm.wirksam(), (CADDach::Wirksam{10000, 6000, 90}));
    CADDach sattel = walm;
    sattel.form = CADDach::Form::satteldach;
    EXPECT_EQ(sattel.wirksam(), (CADDach::Wirksam{6000, 10000, 0}));
    walm.polygonUmriss = std::vector<CADPoint>{};
    EXPECT_EQ(walm.wirksam(), (CADDach::Wirksam{6000, 10000, 0}));

    // Hip roof turned: u runs along plan y.
    walm.polygonUmriss.reset();
    walm.mitte = {100, 200};
    erwartePunkt(walm.punkt(1000, 0), 100, 1200);
    erwartePunkt(walm.punkt(0, 1000), -900, 200);
}

TEST(CADDachKoordinaten, PitchIsClamped) {
    CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 0, 3000);
    EXPECT_DOUBLE_EQ(d.wirksameNeigungRad(), 0.0017453292519943296);
    d.neigungGrad = 90;
    EXPECT_DOUBLE_EQ(d.wirksameNeigungRad(), 89.9 * M_PI / 180);
}

TEST(CADDachGeometrie, SatteldachWorkedValues) {
    const CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 3000, 500);
    EXPECT_NEAR(d.firsthoehe(), 7000, 1e-6);
    EXPECT_NEAR(d.oberflaechenPunkt(0, 0)->z, 7000, 1e-6);
    EXPECT_NEAR(d.oberflaechenPunkt(0, 4000)->z, 3000, 1e-6);
    EXPECT_NEAR(d.oberflaechenPunkt(0, 4500)->z, 2500, 1e-6);
    EXPECT_FALSE(d.oberflaechenPunkt(0, 4501));
    EXPECT_NEAR(d.volumenKubikmeter(), 400, 1e-9);
    EXPECT_NEAR(d.dachflaecheQuadratmeter(), 140.0071427, 1e-6);
    EXPECT_NEAR(d.grundflaecheQuadratmeter(), 80, 1e-12);

    const auto lines = d.firstUndGrate();
    ASSERT_EQ(lines.size(), 1u);
    erwartePunkt(lines[0].first, -5000, 0);
    erwartePunkt(lines[0].second, 5000, 0);

    // Face at w < 0: normal points to −w and up.
    const auto el = d.flaechenElement(0, -2000);
    ASSERT_TRUE(el);
    EXPECT_LT(el->normale.y, 0);
    EXPECT_GT(el->normale.z, 0);
    EXPECT_NEAR(el->normale.z, std::sqrt(0.5), 1e-9);
    // Within 25 mm of the upper u edge of the overhang there is no element.
    EXPECT_FALSE(d.flaechenElement(5490, 0));

    EXPECT_TRUE(d.innenRechteck(4000).empty());
    EXPECT_EQ(d.innenRechteck(-5), d.grundriss());
    EXPECT_EQ(d.abstandBeiHoehe(1000), 0);
    EXPECT_NEAR(d.abstandBeiHoehe(4000), 1000, 1e-9);
}

TEST(CADDachGeometrie, PultAndWalm) {
    const CADDach pult = rechteckDach(CADDach::Form::pultdach, 10000, 8000, 45, 3000);
    EXPECT_NEAR(pult.firsthoehe(), 11000, 1e-6);
    EXPECT_NEAR(pult.oberflaechenPunkt(0, -4000)->z, 3000, 1e-6);
    EXPECT_NEAR(pult.volumenKubikmeter(), (10000.0 * 8000 * 3000 + 64e6 * 10000 / 2) / 1e9, 1e-9);

    const CADDach walm = rechteckDach(CADDach::Form::walmdach, 10000, 6000, 45, 3000);
    EXPECT_NEAR(walm.oberflaechenPunkt(4500, 0)->z, 3500, 1e-6);
    EXPECT_NEAR(walm.volumenKubikmeter(), 252, 1e-9);
    EXPECT_EQ(walm.firstUndGrate().size(), 5u);
    EXPECT_EQ(walm.innenRechteck(1000).size(), 4u);
    erwartePunkt(walm.innenRechteck(1000)[0], -4000, -2000);

    // Square hip roof: the pyramid.
    const CADDach pyramide = rechteckDach(CADDach::Form::walmdach, 8000, 8000, 45, 3000);
    EXPECT_NEAR(pyramide.volumenKubikmeter(), (8000.0 * 8000 * 3000 + 512e9 / 6) / 1e9, 1e-9);
    const CADDach gedreht = rechteckDach(CADDach::Form::walmdach, 6000, 10000, 45, 3000);
    EXPECT_NEAR(gedreht.grundflaecheQuadratmeter(), 60, 1e-12);
    // Pitch 0: overhang area divided by cos 0.1°.
    const CADDach flach = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 0, 3000, 500);
    EXPECT_NEAR(flach.dachflaecheQuadratmeter(), 99 / 0.9999984769132877, 1e-9);
}

TEST(CADDachKrueppel, CutIsLimitedAndOctagonFollowsDistance) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000, 500);
    d.krueppelEinzugMm = 5000;
    EXPECT_NEAR(d.krueppelEinzug(), 1757.3593128807145, 1e-9);

    d.krueppelEinzugMm.reset();
    EXPECT_EQ(d.krueppelEinzug(), 0);
    const auto acht = d.krueppelAchteck(500);
    erwartePunkt(acht[0], 292.89321881345245 - 5500, 3500);
    erwartePunkt(acht[2], 5500, 3500 - 292.89321881345245);
    EXPECT_EQ(d.krueppelAchteck(-200), d.krueppelAchteck(0));
    // Without a cut: the rectangle with doubled corners.
    const auto null = d.krueppelAchteck(0);
    erwartePunkt(null[0], -5000, 3000);
    erwartePunkt(null[1], 5000, 3000);
    erwartePunkt(null[2], 5000, 3000);

    // e = 0: the lines of the hip roof (five, four for a square roof).
    EXPECT_EQ(d.krueppelFirstUndGrate().size(), 5u);
    EXPECT_EQ(rechteckDach(CADDach::Form::krueppelwalm, 6000, 6000, 45, 3000).krueppelFirstUndGrate().size(),
              4u);
}

TEST(CADDachKrueppel, WorkedVolumeAndFaces) {
    CADDach d = rechteckDach(CADDach::Form::krueppelwalm, 10000, 6000, 45, 3000, 500);
    d.krueppelEinzugMm = 1000;
    EXPECT_NEAR(d.grundflaecheQuadratmeter(), 58, 1e-9);
    EXPECT_NEAR(d.krueppelVolumenKoerper() / 1e9, 70.8619288, 1e-6);
    EXPECT_NEAR(d.volumenKubikmeter(), 244.8619288, 1e-6);

    // At the middle of a corner side the distance is 0, and 100 mm further out −100.
    const double cu = 5000 - 500, cw = 3000 - 500; // middle of the cut side (4000, 3000)–(5000, 2000)
    EXPECT_NEAR(d.krueppelMinDistanz(cu, cw), 0, 1e-9);
    EXPECT_NEAR(d.krueppelMinDistanz(cu + 100 / std::sqrt(2.0), cw + 100 / std::sqrt(2.0)), -100, 1e-9);

    CADDocument doc;
    Geschoss g;
    g.id = d.geschossId;
    g.hoehenlage = 1000;
    doc.geschosse.push_back(g);
    const auto flaechen = CADDach::krueppelFlaechen3D(d, doc);
    ASSERT_EQ(flaechen.size(), 9u);
    const double t = std::tan(45 * M_PI / 180);
    // Every face point on the overhang outline lies at z0 − t·ue.
    const auto aussen = d.krueppelAchteck(500);
    int treffer = 0;
    for (std::size_t f = 0; f < 8; ++f) {
        for (const CADPoint3D& p : flaechen[f]) {
            for (const CADPoint& a : aussen) {
                if (std::hypot(p.x - a.x, p.y - a.y) >= 1e-6) continue;
                EXPECT_NEAR(p.z, 4000 - t * 500, 1e-6);
                ++treffer;
            }
        }
    }
    EXPECT_EQ(treffer, 16); // each octagon corner belongs to two faces
    for (const CADPoint3D& p : flaechen[8])
        EXPECT_NEAR(p.z, 4000 - 500 * t, 1e-9);

    // The inner outline at distance a is where the distance is at least a.
    const auto innen = d.innenRechteck(800);
    ASSERT_GE(innen.size(), 3u);
    for (const CADPoint& p : innen)
        EXPECT_GE(d.krueppelMinDistanz(p.x, p.y), 800 - 1e-6);
}

TEST(CADDachWoflv, ShareUnderOneRoof) {
    const CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 500);
    EXPECT_NEAR(d.woflvFlaeche(d.grundriss()), 60, 1e-6);
    EXPECT_NEAR(d.woflvFlaecheQuadratmeter(), 60, 1e-6);
    const CADDach hoch = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 2000);
    EXPECT_NEAR(hoch.woflvFlaecheQuadratmeter(), 80, 1e-6);
}

namespace {
struct RaumUndDokument {
    CADDocument doc;
    Raum raum;
};

RaumUndDokument raumUnter(std::vector<CADDach> daecher, std::vector<CADPoint> umriss, double lichteHoehe) {
    RaumUndDokument r;
    r.raum.id = UUID::generate();
    r.raum.geschossId = daecher.empty() ? UUID::generate() : daecher.front().geschossId;
    r.raum.umriss = std::move(umriss);
    r.raum.lichteHoehe = lichteHoehe;
    if (!daecher.empty()) {
        r.doc.daecher = CADListe<CADDach>(std::move(daecher));
    }
    return r;
}
} // namespace

TEST(CADDachWoflv, RoomWithoutRoofsCountsByHeight) {
    const std::vector<CADPoint> q{{0, 0}, {4000, 0}, {4000, 5000}, {0, 5000}};
    for (const auto& [h, f] : {std::pair{2000.0, 1.0}, {1999.9, 0.5}, {1000.0, 0.5}, {999.0, 0.0}}) {
        auto r = raumUnter({}, q, h);
        EXPECT_NEAR(woflvFlaecheUnterDaechern(r.raum, r.doc), 20 * f, 1e-9) << h;
    }
}

TEST(CADDachWoflv, RoomUnderRoofsHolesOverlapAndOutsidePart) {
    CADDach d = rechteckDach(CADDach::Form::satteldach, 10000, 8000, 45, 500);
    const std::vector<CADPoint> gleich{{-5000, -4000}, {5000, -4000}, {5000, 4000}, {-5000, 4000}};
    auto r = raumUnter({d}, gleich, 500);
    EXPECT_NEAR(woflvFlaecheUnterDaechern(r.raum, r.doc), 60, 1e-6);

    // Half outside the roof: that half counts by the room's height (2500 → fully).
    auto halb = raumUnter({d}, {{0, -4000}, {10000, -4000}, {10000, 4000}, {0, 4000}}, 2500);
    EXPECT_NEAR(woflvFlaecheUnterDaechern(halb.raum, halb.doc), 30 + 40, 1e-6);

    // A hole under the full-height strip is subtracted.
    auto loch = raumUnter({d}, gleich, 2500);
    loch.raum.loecher = {{{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}}};
    EXPECT_NEAR(woflvFlaecheUnterDaechern(loch.raum, loch.doc), 60 - 2, 1e-6);

    // Two identical roofs count once; a lower roof over the same plan decides.
    auto doppelt = raumUnter({d, d}, gleich, 2500);
    EXPECT_NEAR(woflvFlaecheUnterDaechern(doppelt.raum, doppelt.doc), 60, 1e-6);
    CADDach niedrig = d;
    niedrig.traufhoeheMm = 0;
    niedrig.laenge = 5000;
    niedrig.mitte = {-2500, 0};
    auto gemischt = raumUnter({d, niedrig}, gleich, 2500);
    // Left half under the low roof (d2 = 2000, d1 = 1000): 20 + 0.5·10; right half under d: 25 + 0.5·10.
    EXPECT_NEAR(woflvFlaecheUnterDaechern(gemischt.raum, gemischt.doc), 30 + 25, 1e-6);
    EXPECT_LE(woflvFlaecheUnterDaechern(gemischt.raum, gemischt.doc), 80);
}
