// Our DXF judged by independent readers (ezdxf's recover, LibreCAD's dxf2pdf), and drawings
// written by ezdxf read back with the counts they hold.
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/exchange/CADXFImport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;
using namespace dxftest;

namespace {

// The helper script runs in two modes here: pruefe reads one file and prints a JSON report,
// fixtures writes sample drawings into a folder.
const std::string werkzeug = std::string(KELVO_FIXTURES_DIR) + "/dxf_werkzeug.py";

// A document with every kind the writer draws, on layers with pens and awkward names.
CADDocument beispiel() {
    // The tests below check exact counts and names of this document, so adding or dropping an
    // element here means changing their numbers too.
    CADDocument d = CADDocument::neu("Beispiel");
    const UUID g = d.geschosse[0].id;
    // This pen is read back by the first test: the layer grundriss must return red, dashed and,
    // where the format can hold it, 0.5 mm.
    d.ebenen.bearbeiten(0).farbeHex = "#FF0000";
    d.ebenen.bearbeiten(0).linientyp = Linientyp::strich;
    d.ebenen.bearbeiten(0).strichstaerkeMm = 0.5;
    d.ebenen.bearbeiten(1).linientyp = Linientyp::punkt;
    d.ebenen.bearbeiten(2).linientyp = Linientyp::strichpunkt;
    d.ebenen.bearbeiten(2).farbeHex = "#3366CC";
    // The slash, the colon and both quotes must each come out as an underscore while the space
    // stays: "Wände_alt_ _x_".
    d.ebenen.push_back(
        Ebene{UUID::generate(), "Wände/alt: \"x\"", true, false, std::nullopt, std::nullopt, std::nullopt});
    // A layer without a name is expected in the file as "ebene".
    d.ebenen.push_back(Ebene{UUID::generate(), "", true, false, std::nullopt, std::nullopt, std::nullopt});
    // Indices 3 and 4 are the two layers just added, so this must follow both push_back calls.
    const UUID e0 = d.ebenen[0].id, e1 = d.ebenen[1].id, e2 = d.ebenen[2].id, e3 = d.ebenen[3].id,
               e4 = d.ebenen[4].id;

    Wand w(UUID::generate(), g, e0, {0, 0}, {5000, 0}, 240, 2800, WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    // The zeros are placeholders; position and width are set just below. The opening belongs to
    // the wall through w.id.
    Oeffnung tuer(UUID::generate(), w.id, e0, 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                  std::nullopt, std::nullopt);
    tuer.art = OeffnungsArt::tuer;
    tuer.abstandAufAchse = 1000;
    tuer.breite = 900;
    d.oeffnungen.push_back(tuer);
    // The copy keeps wall, layer and width, so it needs its own id. With 900 of width at 3500 it
    // still lies within the 5000 long wall and clear of the door at 1000.
    Oeffnung fenster = tuer;
    fenster.id = UUID::generate();
    fenster.art = OeffnungsArt::fenster;
    fenster.abstandAufAchse = 3500;
    d.oeffnungen.push_back(fenster);
    Raum r(UUID::generate(), g, e3, {{0, 0}, {5000, 0}, {5000, 4000}, {0, 4000}}, "Küche", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
           {{{1000, 1000}, {1500, 1000}, {1500, 1500}}}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    d.bemassungen.push_back(Bemassung(UUID::generate(), e1, BemassungsArt::linear, {{0, 0}, {5000, 0}}, -800,
                                      CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                                      std::nullopt, std::nullopt));
    d.linien.push_back(CADLinie{UUID::generate(), e2, {0, 0}, {1234.5678, 99.125}, 0});
    // The sweep from 0 to 360 is expected as a CIRCLE, the one from -90 to 180 as an ARC.
    d.boegen.push_back(CADBogen{UUID::generate(), e2, {2000, 2000}, 400, 0, 360, 0});
    d.boegen.push_back(CADBogen{UUID::generate(), e2, {2000, 2000}, 600, -90, 180, 0});
    d.polylinien.push_back(CADPolylinie{UUID::generate(), e4, {{0, 0}, {100, 50}, {200, 0}}, 0, false});
    d.polylinien.push_back(CADPolylinie{UUID::generate(), e4, {{0, 0}, {100, 0}, {100, 100}}, 0, true});
    d.beschriftungen.push_back(CADBeschriftung{UUID::generate(), e1, {10, 10}, 0, "zwei\nZeilen", 250});
    // "wc" is placed twice on purpose: four insertions must share three blocks. The bar in "a|b"
    // has to become an underscore.
    for (const char* id : {"wc", "bett", "wc", "a|b"}) {
        CADSymbol s(UUID::generate(), id, g, e1, {1200, 800, 0}, 45, 1, std::nullopt, std::nullopt,
                    std::nullopt);
        d.symbole.push_back(s);
    }
    return d;
}

json::JSONValue pruefe(const std::string& datei) {
    const auto [status, aus] = ausfuehren("/usr/bin/python3 " + werkzeug + " pruefe " + datei);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The output is
    // parsed even after a failed run, so callers check that they got an object.
    EXPECT_EQ(status, 0) << aus;
    return json::JSONValue::parse(aus);
}

long long anzahl(const json::JSONValue& v, const std::string& typ) {
    const auto* e = v.asObject()->get("entitaeten")->asObject()->get(typ);
    // A type the report does not list counts as 0; an entry that is no integer gives -1, which
    // matches none of the expected counts.
    return e ? e->intValue().value_or(-1) : 0;
}

std::vector<std::string> texte(const json::JSONValue& v, const char* feld) {
    std::vector<std::string> out;
    // An entry that is no string becomes "" and keeps its place, so the comparison with the
    // expected list fails visibly instead of shifting.
    for (const auto& t : *v.asObject()->get(feld)->asArray())
        out.push_back(t.stringValue().value_or(""));
    return out;
}

} // namespace

TEST(CADXFWerkzeuge, EzdxfRecoversOurFilesWithoutErrors) {
    TempOrdner tmp;
    for (const auto version : {CADXFVersion::r12, CADXFVersion::acad2000}) {
        // Both rounds write the same name. The second replaces the first, whose checks are
        // finished by then.
        const std::string datei = tmp.schreibe("b.dxf", CADXFExport::dxf(beispiel(), version));
        const auto v = pruefe(datei);
        // Stops here if the report is no object, since the lines below dereference it.
        ASSERT_TRUE(v.asObject()) << datei;
        const auto& o = *v.asObject();
        EXPECT_EQ(o.get("errors")->intValue(), 0) << v.serialized();
        EXPECT_EQ(o.get("version")->stringValue(), std::string(acadver(version)));
        EXPECT_EQ(anzahl(v, "LINE"), 1 + 1 + 3 + 1); // door, window, dimension, free line
        EXPECT_EQ(anzahl(v, "ARC"), 2);
        EXPECT_EQ(anzahl(v, "CIRCLE"), 1);
        EXPECT_EQ(anzahl(v, "TEXT"), 3);
        EXPECT_EQ(anzahl(v, "INSERT"), 4);
        // R12 has no LWPOLYLINE, so the same five outlines must arrive as the older POLYLINE
        // there.
        EXPECT_EQ(anzahl(v, version == CADXFVersion::r12 ? "POLYLINE" : "LWPOLYLINE"), 5);
        // The names are in code point order, capitals before small letters. "0" and "Defpoints"
        // come on top of the five layers of the document.
        EXPECT_EQ(texte(v, "ebenen"), (std::vector<std::string>{"0", "Defpoints", "Wände_alt_ _x_", "ebene",
                                                                "elektro", "grundriss", "moeblierung"}));
        EXPECT_EQ(texte(v, "bloecke"), (std::vector<std::string>{"a_b", "bett", "wc"}));
        // And our own reader takes back what we wrote.
        const auto z = CADXFImport::lesen(std::filesystem::path(datei));
        EXPECT_TRUE(z.verluste.empty());
        // at() throws when the key is missing, which also fails the test.
        EXPECT_EQ(CADXFImport::zaehlung(z).at("INSERT"), 4);
        EXPECT_NE(std::find(z.ebenen.begin(), z.ebenen.end(), "Wände_alt_ _x_"), z.ebenen.end());
        // Relies on order: the room's name must be the first text in the file.
        EXPECT_EQ(z.texte[0].inhalt, "Küche");
        // R12 has no lineweight for layers, so only the newer version brings the 0.5 back.
        EXPECT_EQ(z.ebenenStifte.at("grundriss"),
                  (CADXFZeichnung::EbenenStift{"#FF0000", Linientyp::strich,
                                               version == CADXFVersion::r12 ? std::nullopt
                                                                            : std::optional<double>(0.5)}));
    }
}

TEST(CADXFWerkzeuge, LibreCADPrintsOurFiles) {
    TempOrdner tmp;
    for (const auto version : {CADXFVersion::r12, CADXFVersion::acad2000}) {
        const std::string datei = tmp.schreibe("b.dxf", CADXFExport::dxf(beispiel(), version));
        const std::string pdf = (tmp.path / "b.pdf").string();
        // Without this the PDF of the first round would satisfy the exists check of the second,
        // even if LibreCAD had written nothing.
        std::filesystem::remove(pdf);
        // The offscreen platform lets Qt run without a display, HOME in the temporary folder keeps
        // the user's settings out of the result, and timeout ends a hanging run with a status
        // other than 0.
        const auto [status, aus] =
            ausfuehren("cd " + tmp.path.string() + " && QT_QPA_PLATFORM=offscreen HOME=" + tmp.path.string() +
                       " timeout 60 librecad dxf2pdf -a -o " + pdf + " " + datei);
        ASSERT_EQ(status, 0) << aus;
        ASSERT_TRUE(std::filesystem::exists(pdf)) << aus;
        // The page shows the drawing: poppler renders dark pixels.
        const auto [s2, pixel] =
            ausfuehren("pdftoppm -r 20 -gray " + pdf +
                       " | /usr/bin/python3 -c \"import sys; d=sys.stdin.buffer.read(); "
                       "i=d.index(b'255\\n')+4; print(sum(1 for b in d[i:] if b<128))\"");
        // The status of a pipe is that of its last command. If pdftoppm delivers no image, index
        // finds no "255" header line, Python raises and the status is not 0. The +4 skips that
        // header line's four bytes to the first pixel.
        ASSERT_EQ(s2, 0) << pixel;
        // More than 50 pixels darker than half grey tell a drawn page from a blank one at this low
        // resolution.
        EXPECT_GT(std::stol(pixel), 50) << "version " << static_cast<int>(version);
    }
}

TEST(CADXFWerkzeuge, DrawingsWrittenByEzdxfImportWithTheirCounts) {
    TempOrdner tmp;
    const auto [status, aus] = ausfuehren("/usr/bin/python3 " + werkzeug + " fixtures " + tmp.path.string());
    ASSERT_EQ(status, 0) << aus;
    struct Fall {
        const char* datei;
        bool modern;
    };
    for (const auto& f : {Fall{"r12.dxf", false}, Fall{"r2000.dxf", true}, Fall{"r2018.dxf", true}}) {
        SCOPED_TRACE(f.datei);
        const auto z = CADXFImport::lesen(tmp.path / f.datei);
        const auto n = CADXFImport::zaehlung(z);
        // Adds one for each kind that only the newer files contain: LWPOLYLINE, ELLIPSE, SPLINE
        // and MTEXT.
        const long long m = f.modern ? 1 : 0;
        const std::map<std::string, long long> erwartet{
            {"LINE", 1},  {"LWPOLYLINE", m}, {"POLYLINE", 1}, {"LEADER", 0},    {"CIRCLE", 1},
            {"ARC", 1},   {"ELLIPSE", m},    {"SPLINE", m},   {"DIMENSION", 1}, {"TEXT", 1},
            {"MTEXT", m}, {"ATTDEF", 0},     {"INSERT", 2}};
        // The maps are compared whole, so the count must also list LEADER and ATTDEF with 0;
        // leaving out a kind that does not occur would fail.
        EXPECT_EQ(n, erwartet);
        std::map<std::string, long long> verluste{{"POINT", 1}};
        if (f.modern) verluste["HATCH"] = 1; // the solid one
        EXPECT_EQ(z.verluste, verluste);
        // The newer files hold two hatches: the patterned one is read, the solid one is counted as
        // a loss above.
        EXPECT_EQ(z.schraffuren.size(), f.modern ? 1u : 0u);
        if (f.modern) {
            EXPECT_EQ(z.schraffuren[0].musterName, "ANSI31");
            EXPECT_EQ(z.schraffuren[0].skalierung, 2);
            EXPECT_EQ(z.schraffuren[0].kontur.size(), 4u);
            // The TEXT comes first, so the MTEXT is at index 1; its paragraph break must arrive as
            // a newline.
            EXPECT_EQ(z.texte[1].inhalt, "Zeile 1\nZeile 2");
        }
        for (const char* e : {"Waende", "Achsen", "0"})
            EXPECT_NE(std::find(z.ebenen.begin(), z.ebenen.end(), e), z.ebenen.end()) << e;
        EXPECT_NE(std::find(z.bloecke.begin(), z.bloecke.end(), "TISCH"), z.bloecke.end());
        EXPECT_EQ(z.ebenenStifte.at("Waende").farbeHex, "#FF0000");

        const CADDocument d = z.alsDokument("Import");
        EXPECT_EQ(d.linien.size(), 1u);
        // The circle and the arc both end up as arcs in the document.
        EXPECT_EQ(d.boegen.size(), 2u);
        EXPECT_EQ(d.symbole.size(), 2u);
        EXPECT_EQ(d.bemassungen.size(), 1u);
        EXPECT_EQ(d.beschriftungen.size(), 1u + m);
        // patFuellungen is optional; a missing list counts as empty.
        EXPECT_EQ(d.patFuellungen ? d.patFuellungen->size() : 0u, f.modern ? 1u : 0u);
    }
}

TEST(CADXFWerkzeuge, BulgesFromEzdxfBecomeArcs) {
    TempOrdner tmp;
    // A half circle of radius 500 from (0,0) to (1000,0) turned counter-clockwise (bulge 1), then a
    // straight segment; a straight triangle; an R12 polyline with a bulge of −1 on its closing segment.
    const std::string skript =
        "import sys, ezdxf\n"
        "d = ezdxf.new('R2000'); m = d.modelspace()\n"
        "m.add_lwpolyline([(0, 0, 0, 0, 1), (1000, 0, 0, 0, 0), (1000, 1000)], format='xyseb')\n"
        "m.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True)\n"
        "d.saveas(sys.argv[1] + '/lw.dxf')\n"
        "d = ezdxf.new('R12'); m = d.modelspace()\n"
        "p = m.add_polyline2d([(0, 0), (1000, 0)], close=True)\n"
        "p.vertices[1].dxf.bulge = -1\n"
        "d.saveas(sys.argv[1] + '/r12.dxf')\n";
    const auto [status, aus] =
        ausfuehren("/usr/bin/python3 " + tmp.schreibe("bogen.py", skript) + " " + tmp.path.string());
    ASSERT_EQ(status, 0) << aus;

    // Checks both end indices as well, each point within 1e-6 of radius 500 around m.
    const auto aufKreis = [](const std::vector<CADPoint>& p, std::size_t von, std::size_t bis, CADPoint m) {
        for (std::size_t i = von; i <= bis; ++i)
            EXPECT_NEAR(std::hypot(p[i].x - m.x, p[i].y - m.y), 500, 1e-6) << i;
    };
    const auto lw = CADXFImport::lesen(tmp.path / "lw.dxf").alsDokument("lw");
    ASSERT_EQ(lw.polylinien.size(), 2u);
    const auto& bogen = lw.polylinien[0].punkte;
    // Half a turn in 36 segments as an arc entity of the same sweep, then the straight end.
    ASSERT_EQ(bogen.size(), 38u);
    // 36 segments have 37 points, indices 0 to 36; with the end of the straight segment that makes
    // 38. Each step turns 5 degrees, so point 18 is the middle of the arc at (500,-500).
    aufKreis(bogen, 0, 36, {500, 0});
    EXPECT_NEAR(bogen[18].y, -500, 1e-6); // counter-clockwise from (0,0): below the chord
    // Compared exactly: the arc must end on the vertex as read, not on a value rounded by sine and
    // cosine.
    EXPECT_EQ(bogen[36], (CADPoint{1000, 0}));
    EXPECT_EQ(bogen[37], (CADPoint{1000, 1000}));
    // A closed polyline does not repeat its first point.
    EXPECT_EQ(lw.polylinien[1].punkte.size(), 3u);

    const auto r12 = CADXFImport::lesen(tmp.path / "r12.dxf").alsDokument("r12");
    ASSERT_EQ(r12.polylinien.size(), 1u);
    const auto& zu = r12.polylinien[0].punkte;
    // The closing arc from (1000,0) back to (0,0), clockwise below the chord; the first point is not
    // repeated.
    ASSERT_EQ(zu.size(), 37u);
    EXPECT_TRUE(r12.polylinien[0].geschlossen);
    // Index 0 is the start (0,0) and index 1 the vertex (1000,0) where the arc begins, so its
    // middle lies 18 steps on, at 19.
    aufKreis(zu, 1, 36, {500, 0});
    EXPECT_NEAR(zu[19].y, -500, 1e-6);
    // The last point is one step before the start, at x = 500 - 500·cos 5°, about 1.9; 0 would
    // mean that the first point was repeated.
    EXPECT_GT(zu[36].x, 0);
}
