// JSON drawing importer: envelope and version choice, the mapping of walls, openings, rooms and
// placeholders, and what it refuses.
#include "KelvoCAD/exchange/CADVindrelImport.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>

namespace cad_vindrel_import_tests {

using namespace kelvo::cad;
using kelvo::json::JSONValue;
using Fehler = CADVindrelImportFehler;

namespace {

static_assert(!std::is_default_constructible_v<CADVindrelErgebnis>);
// Every case names its counts; the kinds without one say 0.
static_assert(!std::is_constructible_v<Fehler, Fehler::Kind>);

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The JSON text of a string, quoted and escaped.
std::string zitat(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

// A shape record of the given kind; `props` is the inside of its props object.
std::string form(const std::string& typ, double x, double y, const std::string& props, double rotation = 0) {
    std::ostringstream s;
    s.precision(17);
    s << "{\"typeName\":\"shape\",\"type\":\"" << typ << "\",\"x\":" << x << ",\"y\":" << y
      << ",\"rotation\":" << rotation << ",\"props\":{" << props << "}}";
    return s.str();
}

// A file with one version whose store holds the records under keys "a", "b", ….
std::string datei(const std::vector<std::string>& records, bool mitDocument = true) {
    std::string store = "{";
    for (std::size_t i = 0; i < records.size(); ++i)
        store += (i ? "," : "") + zitat(std::string(1, static_cast<char>('a' + i))) + ":" + records[i];
    store += "}";
    const std::string snapshot = mitDocument ? "{\"document\":{\"store\":" + store + "}}" : store;
    return "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"Skizze\"},"
           "\"versions\":[{\"createdAt\":\"2024-01-01\",\"snapshot\":" +
           zitat(snapshot) + "}]}";
}

CADVindrelErgebnis lies(const std::string& text) {
    return CADVindrelImport::importieren(bytes(text));
}

Fehler fehlerVon(const std::string& text) {
    try {
        lies(text);
    } catch (const Fehler& f) {
        return f;
    }
    ADD_FAILURE() << "expected an error";
    return Fehler(Fehler::Kind::keinSnapshot, -1, -1);
}

const std::string wand = form("wand", 100, 50, "\"w\":300,\"h\":24");

} // namespace

TEST(CADVindrelImport, EnvelopeRefusals) {
    const auto K = Fehler::Kind::keinVindrelLight;
    for (const std::string& text : std::vector<std::string>{
             "{}", "[]",
             "{\"format\":\"vindrel-light\",\"formatVersion\":2,\"drawing\":{\"title\":\"t\"},\"versions\":[]"
             "}",
             "{\"format\":\"vindrel-Light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},\"versions\":[]"
             "}",
             "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{},\"versions\":[]}",
             "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\",\"versions\":[]}"
             "}",
             "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},\"versions\":["
             "1]"
             "}"}) {
        EXPECT_EQ(fehlerVon(text).kind, K) << text;
    }
    EXPECT_EQ(fehlerVon("{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},"
                        "\"versions\":[{\"createdAt\":\"x\"}]}")
                  .kind,
              Fehler::Kind::keinSnapshot);
    EXPECT_EQ(fehlerVon("{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},"
                        "\"versions\":[{\"snapshot\":\"[1]\"}]}")
                  .kind,
              Fehler::Kind::keinSnapshot);
    EXPECT_THROW(lies("{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},"
                      "\"versions\":[{\"snapshot\":\"{nope\"}]}"),
                 JSONValue::ParseError);
    EXPECT_THROW(lies("nicht json"), JSONValue::ParseError);
    // Nothing recognised: the counts say what the store held.
    EXPECT_EQ(fehlerVon(datei({"{\"typeName\":\"binding\"}", "7"})),
              Fehler(Fehler::Kind::keineBauteileErkannt, 1, 0));
    EXPECT_EQ(fehlerVon(datei({form("wand", 0, 0, "\"w\":0,\"h\":10"), form("tuer", 0, 0, "")})),
              Fehler(Fehler::Kind::keineBauteileErkannt, 2, 2));
    // Sizes too large once in millimetres count as absent, and so do shapes whose corners overflow.
    EXPECT_EQ(fehlerVon(datei({form("wand", 0, 0, "\"w\":1e308,\"h\":10"),
                               form("wand", 1.7e307, 0, "\"w\":1.7e307,\"h\":10"),
                               form("raumlabel", 1.7e307, 0, "\"w\":1.7e307,\"h\":10")})),
              Fehler(Fehler::Kind::keineBauteileErkannt, 3, 3));
    // A position, size or turn given but beyond the model is never moved to a default: the shape is
    // left out and counted; a shape near the edge still reads.
    const auto e = lies(
        datei({form("wand", 1e308, 0, "\"w\":100,\"h\":10"), form("wand", 0, -2e8, "\"w\":100,\"h\":10"),
               form("tuer", 0, 0, "\"w\":2e8"), form("raumlabel", 0, 0, "\"w\":100,\"h\":1e300"),
               R"({"typeName":"shape","type":"wand","x":0,"y":0,"rotation":1e999,"props":{"w":100,"h":10}})",
               form("wand", 0, 9.9e7, "\"w\":100,\"h\":10")}));
    EXPECT_EQ(e.verworfen, 5);
    ASSERT_EQ(e.waende, 1);
    EXPECT_EQ(e.dokument.waende[0].achseStart, (CADPoint{0, -990000050}));
    EXPECT_EQ(e.oeffnungen + e.raeume + e.unbekannte, 0);
    // A placeholder reads neither its size nor its turn: however large, it still gives its square.
    const auto p = lies(datei(
        {R"({"typeName":"shape","type":"sofa","x":10,"y":10,"rotation":1e999,"props":{"w":1e308,"h":1e300}})"}));
    EXPECT_EQ(p.verworfen, 0);
    ASSERT_EQ(p.unbekannte, 1);
    ASSERT_EQ(p.dokument.polylinien.size(), 1u);
    EXPECT_EQ(p.dokument.polylinien[0].punkte[0], (CADPoint{-150, -350}));
}

// A member of the wrong JSON type counts as absent: the default takes its place and the shape stays.
TEST(CADVindrelImport, ValuesOfAnotherTypeCountAsAbsent) {
    const auto e = lies(datei({R"({"typeName":"shape","type":"wand","x":"100","y":50,"rotation":"1",)"
                               R"("props":{"w":300,"h":24}})",
                               R"({"typeName":"shape","type":"sofa","x":true,"y":{},"props":{"w":"9"}})",
                               form("tuer", 10, 10, "\"w\":90,\"h\":\"24\""),
                               form("raumlabel", 0, 0, "\"w\":100,\"h\":\"50\"")}));
    EXPECT_EQ(e.verworfen, 0);
    ASSERT_EQ(e.waende, 1);
    EXPECT_EQ(e.dokument.waende[0].achseStart, (CADPoint{0, -620}));
    EXPECT_EQ(e.dokument.waende[0].achseEnde, (CADPoint{3000, -620}));
    ASSERT_EQ(e.oeffnungen, 1);
    // Without a height the door's centre lies on its origin edge: (100 + 450, -100).
    EXPECT_NEAR(e.dokument.oeffnungen[0].abstandAufAchse, 550, 1e-9);
    // The placeholder sits at the origin; the label without a height is skipped.
    EXPECT_EQ(e.unbekannte, 1);
    ASSERT_EQ(e.dokument.polylinien.size(), 1u);
    EXPECT_EQ(e.dokument.polylinien[0].punkte[0], (CADPoint{-250, -250}));
    EXPECT_EQ(e.raeume, 0);
}

TEST(CADVindrelImport, NewestVersionWins) {
    auto mit = [](const std::string& a, const std::string& b) {
        const std::string eins =
            "{\"document\":{\"store\":{\"x\":" + form("wand", 0, 0, "\"w\":100,\"h\":10") + "}}}";
        const std::string zwei = "{\"x\":" + form("etwas", 0, 0, "") + "}";
        return "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"t\"},\"versions\":"
               "[{" +
               a + "\"snapshot\":" + zitat(eins) + "},{" + b + "\"snapshot\":" + zitat(zwei) + "}]}";
    };
    EXPECT_EQ(lies(mit("\"createdAt\":\"2024-02-01\",", "\"createdAt\":\"2024-01-31\",")).waende, 1);
    EXPECT_EQ(lies(mit("\"createdAt\":\"2024-01-01\",", "\"createdAt\":\"2024-01-01\",")).unbekannte, 1);
    EXPECT_EQ(lies(mit("\"createdAt\":\"2024-01-01\",", "")).waende, 1);
}

TEST(CADVindrelImport, WorkedExampleWallAndDoor) {
    const auto e = lies(datei({wand, form("tuer", 200, 40, "\"w\":90,\"h\":24,\"openLeft\":true")}));
    EXPECT_EQ(e.dokument.titel, "Skizze");
    ASSERT_EQ(e.dokument.waende.size(), 1u);
    const Wand& w = e.dokument.waende[0];
    EXPECT_EQ(w.achseStart, (CADPoint{1000, -620}));
    EXPECT_EQ(w.achseEnde, (CADPoint{4000, -620}));
    EXPECT_EQ(w.dicke, 240);
    EXPECT_EQ(w.hoehe, 2800);
    EXPECT_EQ(w.ebeneId, e.dokument.ebenen[0].id);
    EXPECT_EQ(w.geschossId, e.dokument.geschosse[0].id);
    ASSERT_EQ(e.dokument.oeffnungen.size(), 1u);
    const Oeffnung& o = e.dokument.oeffnungen[0];
    EXPECT_EQ(o.wandId, w.id);
    EXPECT_NEAR(o.abstandAufAchse, 1450, 1e-9);
    EXPECT_EQ(o.breite, 900);
    EXPECT_EQ(o.hoehe, 2000);
    EXPECT_EQ(o.bruestung, 0);
    EXPECT_EQ(o.anschlag, AnschlagSeite::links);
    EXPECT_TRUE(o.oeffnetNachInnen);

    // A window 600 mm from the axis is out of reach (571) and becomes a placeholder.
    const auto f = lies(datei({wand, form("fenster", 200, -10, "\"w\":90,\"h\":24,\"openLeft\":\"ja\"")}));
    EXPECT_EQ(f.oeffnungen, 0);
    EXPECT_EQ(f.unbekannte, 1);
    ASSERT_EQ(f.dokument.beschriftungen.size(), 1u);
    EXPECT_EQ(f.dokument.beschriftungen[0].text, "Import: fenster");

    // Rotated by π/2 a wall runs in +y from O + (120, 0).
    const auto r = lies(datei({form("wand", 100, 50, "\"w\":300,\"h\":24", M_PI / 2)}));
    EXPECT_NEAR(r.dokument.waende[0].achseStart.x, 1120, 1e-9);
    EXPECT_NEAR(r.dokument.waende[0].achseStart.y, -500, 1e-9);
    EXPECT_NEAR(r.dokument.waende[0].achseEnde.y, 2500, 1e-9);
}

TEST(CADVindrelImport, PlaceholdersAndLayers) {
    const auto e = lies(
        datei({form("sofa", 10, 10, "\"layer\":\"moebel\""),
               form("wand", 0, 0, "\"w\":5,\"h\":5,\"layer\":\"x\""), form("baum", 0, 0, "\"layer\":\"\"")},
              false));
    EXPECT_EQ(e.unbekannte, 2);
    EXPECT_EQ(e.waende, 1);
    const auto& d = e.dokument;
    ASSERT_EQ(d.ebenen.size(), 5u);
    // The wall pass comes first, so its layer does too.
    EXPECT_EQ(d.ebenen[3].name, "x");
    EXPECT_EQ(d.ebenen[4].name, "moebel");
    EXPECT_EQ(d.waende[0].ebeneId, d.ebenen[0].id);
    ASSERT_EQ(d.polylinien.size(), 2u);
    EXPECT_EQ(d.polylinien[0].punkte,
              (std::vector<CADPoint>{{-150, -350}, {350, -350}, {350, 150}, {-150, 150}}));
    EXPECT_TRUE(d.polylinien[0].geschlossen);
    EXPECT_EQ(d.polylinien[0].ebeneId, d.ebenen[4].id);
    EXPECT_EQ(d.beschriftungen[0].position, (CADPoint{100, 270}));
    EXPECT_EQ(d.beschriftungen[0].schrifthoehe, 200);
    EXPECT_EQ(d.beschriftungen[1].ebeneId, d.ebenen[0].id);
}

TEST(CADVindrelImport, RoomsFromRingsElseFromTheLabel) {
    // Four walls 5 m × 4 m around the origin area (format units 10 mm), corners overlapping.
    const std::vector<std::string> ring{
        form("wand", -12, 12, "\"w\":524,\"h\":24"),
        form("wand", -12, -388, "\"w\":524,\"h\":24"),
        form("wand", -12, -388, "\"w\":24,\"h\":424"),
        form("wand", 488, -388, "\"w\":24,\"h\":424"),
    };
    auto mitLabels = ring;
    mitLabels.push_back(form("raumlabel", 200, -200, "\"w\":40,\"h\":20,\"text\":\"Küche\""));
    mitLabels.push_back(form("raumlabel", 210, -210, "\"w\":40,\"h\":20"));
    const auto e = lies(datei(mitLabels));
    ASSERT_EQ(e.raeume, 2);
    const auto& d = e.dokument;
    const Raum& erster = d.raeume[0];
    EXPECT_EQ(erster.name, "Küche");
    EXPECT_EQ(erster.quellWandIds.size(), 4u);
    for (const auto& id : erster.quellWandIds)
        EXPECT_TRUE(d.wand(id)) << "source walls are the result's walls";
    // Clear outline: 5000 × 4000 axis ring minus the wall thickness.
    double flaeche = 0;
    for (std::size_t i = 0; i < erster.umriss.size(); ++i) {
        const auto& a = erster.umriss[i];
        const auto& b = erster.umriss[(i + 1) % erster.umriss.size()];
        flaeche += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(std::abs(flaeche) / 2, 4760.0 * 3760.0, 1);
    // The second label in the used ring keeps its own rectangle.
    const Raum& zweiter = d.raeume[1];
    EXPECT_EQ(zweiter.name, "Raum");
    EXPECT_TRUE(zweiter.quellWandIds.empty());
    EXPECT_FALSE(zweiter.massHinweis);
    EXPECT_EQ(zweiter.umriss,
              (std::vector<CADPoint>{{2100, 2100}, {2500, 2100}, {2500, 1900}, {2100, 1900}}));
    EXPECT_EQ(zweiter.lichteHoehe, 2500);
    EXPECT_TRUE(zweiter.nummer.empty());
}

// The corner join follows axis lines, not segments, in record order: a far wall whose line passes
// 50 mm from a short wall's end pulls it nearer, so that the bottom wall's line then closes the gap.
TEST(CADVindrelImport, FerneWandlinieSchliesstDieEcke) {
    const std::string fern = form("wand", 2000, -20, "\"w\":300,\"h\":20");
    const std::vector<std::string> raum{
        form("wand", 0, -10, "\"w\":290,\"h\":20"),    // bottom, 100 mm short of the right wall
        form("wand", 290, -300, "\"w\":20,\"h\":285"), // right, 150 mm above the bottom line
        form("wand", 0, -310, "\"w\":300,\"h\":20"),       form("wand", -10, -300, "\"w\":20,\"h\":300"),
        form("raumlabel", 100, -200, "\"w\":50,\"h\":20"),
    };
    auto mitFern = raum;
    mitFern.insert(mitFern.begin(), fern);
    const std::vector<CADPoint> geschlossen{{100, 100}, {2900, 100}, {2900, 2900}, {100, 2900}};
    EXPECT_EQ(lies(datei(mitFern)).dokument.raeume[0].umriss, geschlossen);
    // The far wall just after the right one: as the right wall's pairs are walked, the far line
    // pulls its end before the bottom wall's line is met.
    auto rechtsDannFern = raum;
    std::rotate(rechtsDannFern.begin(), rechtsDannFern.begin() + 1, rechtsDannFern.begin() + 2);
    rechtsDannFern.insert(rechtsDannFern.begin() + 1, fern);
    // The ring is the same square, begun at another wall.
    auto ecken = lies(datei(rechtsDannFern)).dokument.raeume[0].umriss;
    auto soll = geschlossen;
    const auto vor = [](CADPoint a, CADPoint b) { return std::pair{a.x, a.y} < std::pair{b.x, b.y}; };
    std::sort(ecken.begin(), ecken.end(), vor);
    std::sort(soll.begin(), soll.end(), vor);
    EXPECT_EQ(ecken, soll);
    // Without it the gap stays open and the label keeps its rectangle; last, it comes too late.
    const std::vector<CADPoint> rechteck{{1000, 2000}, {1500, 2000}, {1500, 1800}, {1000, 1800}};
    EXPECT_EQ(lies(datei(raum)).dokument.raeume[0].umriss, rechteck);
    auto fernZuletzt = raum;
    fernZuletzt.insert(fernZuletzt.end() - 1, fern);
    EXPECT_EQ(lies(datei(fernZuletzt)).dokument.raeume[0].umriss, rechteck);
}

// A bottom side of five touching walls in one line, under one long top wall, split by a middle wall
// into a smaller left and a larger right room; the cross walls stop 50 mm short and are joined.
// A door at the touch of the first two is hosted by the first; the labels take the cycles in order,
// and a second label in a used cycle keeps its own rectangle.
TEST(CADVindrelImport, RowOfTouchingWallsKeepsHostsAndCycles) {
    std::vector<std::string> records;
    for (int x = 0; x <= 800; x += 200)
        records.push_back(form("wand", x, -10, "\"w\":200,\"h\":20"));
    records.push_back(form("wand", 0, -410, "\"w\":1000,\"h\":20"));
    for (int x : {0, 400, 1000})
        records.push_back(form("wand", x - 10, -395, "\"w\":20,\"h\":390"));
    records.push_back(form("tuer", 155, -10, "\"w\":90,\"h\":20"));
    records.push_back(form("raumlabel", 700, -200, "\"w\":40,\"h\":20,\"text\":\"Rechts\""));
    records.push_back(form("raumlabel", 200, -200, "\"w\":40,\"h\":20,\"text\":\"Links\""));
    records.push_back(form("raumlabel", 100, -300, "\"w\":40,\"h\":20,\"text\":\"Zweites\""));
    const auto e = lies(datei(records));
    const auto& d = e.dokument;
    ASSERT_EQ(d.waende.size(), 9u);
    ASSERT_EQ(d.oeffnungen.size(), 1u);
    EXPECT_EQ(d.oeffnungen[0].wandId, d.waende[0].id);
    EXPECT_DOUBLE_EQ(d.oeffnungen[0].abstandAufAchse, 2000);

    const auto flaeche = [](const std::vector<CADPoint>& umriss) {
        double f = 0;
        for (std::size_t i = 0; i < umriss.size(); ++i)
            f += umriss[i].x * umriss[(i + 1) % umriss.size()].y -
                 umriss[(i + 1) % umriss.size()].x * umriss[i].y;
        return std::abs(f) / 2;
    };
    const auto waende = [&](const Raum& r, std::vector<std::size_t> indizes) {
        std::vector<kelvo::UUID> ist = r.quellWandIds, soll;
        for (const auto i : indizes)
            soll.push_back(d.waende[i].id);
        std::sort(ist.begin(), ist.end());
        std::sort(soll.begin(), soll.end());
        return ist == soll;
    };
    ASSERT_EQ(d.raeume.size(), 3u);
    EXPECT_EQ(d.raeume[0].name, "Rechts");
    EXPECT_NEAR(flaeche(d.raeume[0].umriss), 5800.0 * 3800.0, 1);
    EXPECT_TRUE(waende(d.raeume[0], {2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(d.raeume[1].name, "Links");
    EXPECT_NEAR(flaeche(d.raeume[1].umriss), 3800.0 * 3800.0, 1);
    EXPECT_TRUE(waende(d.raeume[1], {0, 1, 5, 6, 7}));
    EXPECT_EQ(d.raeume[2].name, "Zweites");
    EXPECT_TRUE(d.raeume[2].quellWandIds.empty());
    EXPECT_EQ(d.raeume[2].umriss,
              (std::vector<CADPoint>{{1000, 3000}, {1400, 3000}, {1400, 2800}, {1000, 2800}}));
}

} // namespace cad_vindrel_import_tests
