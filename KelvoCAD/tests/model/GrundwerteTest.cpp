// Points, enumerations and the JSON coding of basic values.
#include "KelvoCAD/tests/model/ModelTestHilfen.hpp"

#include <cmath>
#include <limits>
#include <unordered_set>

using namespace kelvo::cad;
using namespace kelvo::cad::test;
using kelvo::UUID;

TEST(CADPunkt, AbstandUndGleichheit) {
    const CADPoint a{1500, -250.5}, b{4500, 3749.5};
    EXPECT_EQ(a.abstand(a), 0);
    // The differences are 3000 in x and 4000 in y, since 3749.5 + 250.5 = 4000.
    EXPECT_DOUBLE_EQ(a.abstand(b), 5000);
    EXPECT_EQ(a.abstand(b), b.abstand(a));
    // The squares 4 + 9 + 36 add up to 49.
    EXPECT_DOUBLE_EQ((CADPoint3D{0, 0, 0}.abstand({2, 3, 6})), 7);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Coordinates are compared as doubles, so a point with NaN equals nothing, not even a point
    // made the same way.
    EXPECT_FALSE((CADPoint{nan, 0} == CADPoint{nan, 0}));
}

TEST(CADPunkt, JSONRundreiseUndPflichtfelder) {
    const auto p = ausJSON<CADPoint>(parse(R"({"x": 1500, "y": -250.5})"));
    EXPECT_EQ(p, (CADPoint{1500, -250.5}));
    const auto j = zuJSON(p);
    // Must end the test on failure, because the next line uses the pointer.
    ASSERT_TRUE(j.asObject());
    EXPECT_EQ(j.asObject()->keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ausJSON<CADPoint>(j), p);

    // The kind tells a missing key from a value of the wrong type; both are checked here on the
    // same field.
    EXPECT_EQ(fehlerVon([] { ausJSON<CADPoint>(parse(R"({"x": 10})")); }).kind,
              CADJSONFehler::Kind::schluesselFehlt);
    EXPECT_EQ(fehlerVon([] { ausJSON<CADPoint3D>(parse(R"({"x": 1, "y": 2})")); }).pfad, "z");
    // A number written as text is not converted.
    EXPECT_EQ(fehlerVon([] { ausJSON<CADPoint>(parse(R"({"x": "1", "y": 2})")); }).kind,
              CADJSONFehler::Kind::typFalsch);
    // A literal beyond the 64-bit range would turn infinite: refused.
    EXPECT_EQ(fehlerVon([] { ausJSON<CADPoint>(parse(R"({"x": 1e400, "y": 2})")); }).kind,
              CADJSONFehler::Kind::wertUngueltig);
}

// Each enumeration has a fixed text per case, used in the JSON. Matching is exact, including upper
// and lower case.
TEST(CADEnums, TexteFaelleUndHash) {
    EXPECT_EQ(ausText<BemassungsArt>("linear"), BemassungsArt::linear);
    EXPECT_FALSE(ausText<BemassungsArt>("Linear"));
    EXPECT_FALSE(ausText<BemassungsArt>("LINEAR"));
    const auto pf = alleFaelle<Pfeilform>();
    // The counts also guard the list itself: a case added to the enumeration must be added here.
    // The assertion comes before front and back, which need a list that is not empty.
    ASSERT_EQ(pf.size(), 4u);
    EXPECT_EQ(text(pf.front()), "anschlag");
    EXPECT_EQ(text(pf.back()), "punkt");
    EXPECT_EQ(alleFaelle<WandAusrichtung>().size(), 3u);
    EXPECT_EQ(alleFaelle<OeffnungsArt>().size(), 3u);
    EXPECT_EQ(alleFaelle<AnschlagSeite>().size(), 2u);
    EXPECT_EQ(alleFaelle<BemassungsArt>().size(), 6u);
    EXPECT_EQ(alleFaelle<Werkzeug>().size(), 20u);
    EXPECT_EQ(text(Werkzeug::loeschen), "loeschen");
    const auto arten = alleFaelle<BemassungsArt>();
    std::unordered_set<BemassungsArt> menge(arten.begin(), arten.end());
    // The set keeps equal values only once, so six entries mean six distinct cases and a hash that
    // works in standard containers.
    EXPECT_EQ(menge.size(), 6u);
    // The hash of a case is that of its text, so it does not hang on the order of the cases.
    EXPECT_EQ(std::hash<Pfeilform>{}(Pfeilform::punkt), std::hash<std::string_view>{}("punkt"));
}

TEST(CADEnums, UngueltigerTextNenntDenWert) {
    // The accepted spelling is lower case, so "Mittig" fails. The error must give the field in its
    // path and the rejected text in its message, so that a user can find it in the file.
    const auto e = fehlerVon([] {
        ausJSON<Wand>(parse(R"({"id":"00000000-0000-0000-0000-000000000001",
        "geschossId":"00000000-0000-0000-0000-000000000002","ebeneId":"00000000-0000-0000-0000-000000000003",
        "achseStart":{"x":0,"y":0},"achseEnde":{"x":1,"y":0},"ausrichtung":"Mittig"})"));
    });
    EXPECT_EQ(e.kind, CADJSONFehler::Kind::wertUngueltig);
    EXPECT_EQ(e.pfad, "ausrichtung");
    EXPECT_NE(std::string(e.what()).find("Mittig"), std::string::npos);
}

// The spelling of an id may change between reading and writing, but it stays the same id, as the
// last comparison of the round trip shows.
TEST(CADUUID, KleinGelesenGrossGeschrieben) {
    const auto g = ausJSON<Geschoss>(parse(
        R"({"id":"6f1c2a3b-4d5e-4f60-8a9b-0c1d2e3f4a5b","name":"KG","hoehenlage":-2800,"geschosshoehe":0})"));
    // Below zero is valid for a level, as for a cellar, and a storey height of 0 is accepted too.
    EXPECT_EQ(g.hoehenlage, -2800);
    EXPECT_EQ(g.geschosshoehe, 0);
    const auto j = zuJSON(g);
    EXPECT_EQ(*j.asObject()->get("id")->asString(), "6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B");
    EXPECT_EQ(j.asObject()->keys(), (std::vector<std::string>{"id", "name", "hoehenlage", "geschosshoehe"}));
    EXPECT_EQ(ausJSON<Geschoss>(j), g);

    // The id has the right JSON type, a string, so the error is an invalid value and not a wrong
    // type.
    EXPECT_EQ(fehlerVon([] {
                  ausJSON<Geschoss>(parse(R"({"id":"nicht-uuid","name":"EG","hoehenlage":0,
        "geschosshoehe":2800})"));
              }).kind,
              CADJSONFehler::Kind::wertUngueltig);
}

// A storey is made from all four fields; none has a default.
static_assert(!std::is_default_constructible_v<Geschoss>);
static_assert(!std::is_constructible_v<Geschoss, kelvo::UUID, std::string>);

TEST(Geschoss, JederSchluesselPflichtUndGleichheit) {
    for (const char* fehlt : {"id", "name", "hoehenlage", "geschosshoehe"}) {
        // The object is built anew in each pass, so exactly one key is missing at a time.
        kelvo::json::JSONObject o{{"id", "00000000-0000-0000-0000-0000000000AA"},
                                  {"name", "EG"},
                                  {"hoehenlage", kelvo::json::JSONValue::number(0)},
                                  {"geschosshoehe", kelvo::json::JSONValue::number(2800)}};
        o.remove(fehlt);
        // The path must equal the removed key, which shows that no other field was blamed.
        const auto e = fehlerVon([&] { ausJSON<Geschoss>(kelvo::json::JSONValue(o)); });
        EXPECT_EQ(e.kind, CADJSONFehler::Kind::schluesselFehlt) << fehlt;
        EXPECT_EQ(e.pfad, fehlt);
    }
    const Geschoss a{UUID::generate(), "EG", 0, 2800};
    Geschoss b = a;
    b.name = "OG";
    EXPECT_NE(a, b);
    Geschoss c = a;
    // A storey's id can be assigned, unlike that of a free element, and it counts in the
    // comparison.
    c.id = UUID::generate();
    EXPECT_NE(a, c);
    Geschoss n = a;
    n.geschosshoehe = std::nan("");
    // One NaN field makes a storey unequal even to itself. Code that looks for changes by
    // comparing would see one each time.
    EXPECT_NE(n, n);
}
