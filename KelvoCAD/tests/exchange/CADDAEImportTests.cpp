// COLLADA reader: tables, scene choice, node transforms, primitives, units and axes, and the caps
// that refuse hostile documents.
#include "KelvoCAD/exchange/CADDAEImport.hpp"
#include "KelvoCAD/exchange/CADXMLLauf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace cad_dae_import_tests {

using namespace kelvo::cad;
using CADDAEImport::Fehler;
using CADDAEImport::Mat4;

static_assert(!std::is_default_constructible_v<Mat4>);

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A geometry "g" whose positions are the given values (three per point) and one primitive element.
std::string geometrie(const std::string& werte, const std::string& primitiv, const std::string& id = "g") {
    return "<geometry id=\"" + id + "\"><mesh><source id=\"" + id + "-p\"><float_array>" + werte +
           "</float_array><technique_common><accessor source=\"#" + id +
           "-p\" stride=\"3\"/></technique_common></source><vertices id=\"" + id +
           "-v\"><input semantic=\"POSITION\" source=\"#" + id + "-p\"/></vertices>" + primitiv +
           "</mesh></geometry>";
}

std::string tris(const std::string& p, const std::string& id = "g") {
    return "<triangles><input semantic=\"VERTEX\" source=\"#" + id + "-v\" offset=\"0\"/><p>" + p +
           "</p></triangles>";
}

std::string dokument(const std::string& geometrien, const std::string& szenen = "",
                     const std::string& kopf = "") {
    return "<?xml version=\"1.0\"?><COLLADA><asset>" + kopf + "</asset><library_geometries>" + geometrien +
           "</library_geometries>" + szenen + "</COLLADA>";
}

const std::string einDreieck = "0 0 0 1 0 0 0 1 0";
const std::string zAuf = "<up_axis>Z_UP</up_axis>";

CADMeshReferenz lies(const std::string& text) {
    return CADDAEImport::lesen(bytes(text), "d", "d.dae");
}

std::vector<double> punkte(const std::string& text) {
    return lies(text).positionen;
}

Fehler::Kind fehlerVon(const std::string& text) {
    try {
        lies(text);
    } catch (const Fehler& f) {
        return f.kind;
    }
    ADD_FAILURE() << "expected an error";
    return {};
}

void nahe(const std::vector<double>& ist, const std::vector<double>& soll) {
    ASSERT_EQ(ist.size(), soll.size());
    for (std::size_t i = 0; i < ist.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], 1e-9) << i;
}

} // namespace

TEST(CADDAEImport, NumberRuleAndTransforms) {
    EXPECT_EQ(CADDAEImport::zahl("1,5"), 1.5);
    EXPECT_EQ(CADDAEImport::zahl("1.000,5"), 1000.5);
    EXPECT_EQ(CADDAEImport::zahl("1,000.5"), 1000.5);
    EXPECT_EQ(CADDAEImport::zahl("-2e3"), -2000);
    EXPECT_EQ(CADDAEImport::zahl("-0x1.8p1"), -3);
    EXPECT_EQ(CADDAEImport::zahl("+.5"), 0.5);
    for (const char* kein : {"", " 1", "1x", "0x", "0x-1", "--1", "+-1", "1 ", "in", "nanx"})
        EXPECT_FALSE(CADDAEImport::zahl(kein)) << kein;
    // What the C library reads is a number, also where a double cannot hold it.
    EXPECT_EQ(CADDAEImport::zahl("inf"), INFINITY);
    EXPECT_EQ(CADDAEImport::zahl("-1e999"), -INFINITY);
    EXPECT_EQ(CADDAEImport::zahl("1e-400"), 0.0);
    EXPECT_TRUE(std::isnan(CADDAEImport::zahl("nan").value_or(0)));

    EXPECT_FALSE(CADDAEImport::transformAus("matrix", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0"));
    EXPECT_EQ(CADDAEImport::transformAus("matrix", "1,0 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"), Mat4::identitaet);
    EXPECT_FALSE(CADDAEImport::transformAus("skew", "45 0 1 0 1 0 0"));
    // The rotation acts first, then the translation.
    const Mat4 m = *CADDAEImport::transformAus("translate", "10 0 0") *
                   *CADDAEImport::transformAus("rotate", "0 0 1 90");
    const auto p = m * CADPoint3D{1, 0, 0};
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    EXPECT_EQ(Mat4::drehung({0, 0, 0}, 30), Mat4::identitaet);
    const auto s = *CADDAEImport::transformAus("scale", "2 3 4") * CADPoint3D{1, 1, 1};
    EXPECT_EQ(s.z, 4);
    // Looking from (0, 0, 5) at the origin keeps the axes and moves to the eye.
    const auto l = *CADDAEImport::transformAus("lookat", "0 0 5 0 0 0 0 1 0") * CADPoint3D{1, 2, 0};
    EXPECT_NEAR(l.x, 1, 1e-12);
    EXPECT_NEAR(l.y, 2, 1e-12);
    EXPECT_NEAR(l.z, 5, 1e-12);
}

TEST(CADDAEImport, UnitsAndAxes) {
    const std::string g = geometrie("1 2 3 1 2 3 1 2 3", tris("0 1 2"));
    struct Fall {
        std::string kopf;
        std::vector<double> erstePunkt;
    };
    const std::vector<Fall> faelle{
        {"", {1, -3, 2}}, // no unit: millimetres, Y_UP
        {"<unit meter=\"1\"/>", {1000, -3000, 2000}},
        {"<unit meter=\"0.0254\"/>" + zAuf, {25.4, 50.8, 76.2}},
        {"<unit name=\"meter\"/>" + zAuf, {1000, 2000, 3000}},
        {"<unit meter=\"1,5\"/>" + zAuf, {1500, 3000, 4500}},
        {"<unit name=\"centimeter\" meter=\"0\"/>" + zAuf, {1, 2, 3}},
        {"<unit meter=\"nan\" name=\"meter\"/>" + zAuf, {1000, 2000, 3000}},
        {"<unit meter=\"1\"/><up_axis>X_UP</up_axis>", {-2000, -3000, 1000}},
        {"<up_axis>\n  Z_UP \r\n</up_axis>", {1, 2, 3}},
        {"<up_axis>\u2028Z_UP\u00a0</up_axis>", {1, 2, 3}},
        {"<up_axis>z_up</up_axis>", {1, -3, 2}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.kopf);
        const auto p = punkte(dokument(g, "", f.kopf));
        ASSERT_EQ(p.size(), 9u);
        nahe({p[0], p[1], p[2]}, f.erstePunkt);
    }
}

TEST(CADDAEImport, SceneChoiceAndInstancing) {
    const std::string geos =
        geometrie(einDreieck, tris("0 1 2")) + geometrie("0 0 0 2 0 0 0 2 0", tris("0 1 2", "h"), "h");
    auto szenen = [](const std::string& verweis) {
        return "<library_visual_scenes>"
               "<visual_scene><node><instance_geometry url=\"#g\"/></node></visual_scene>"
               "<visual_scene id=\"A\"><node><translate>100 0 0</translate><instance_geometry "
               "url=\"#g\"/></node>"
               "</visual_scene>"
               "<visual_scene id=\"B\"><node><instance_geometry url=\"#h\"/></node></visual_scene>"
               "</library_visual_scenes><scene>" +
               verweis + "</scene>";
    };
    // The named scene, else the first scene with an id.
    EXPECT_EQ(punkte(dokument(geos, szenen("<instance_visual_scene url=\"#B\"/>"), zAuf))[3], 2);
    EXPECT_EQ(punkte(dokument(geos, szenen("<instance_visual_scene url=\"#Q\"/>"), zAuf))[0], 100);
    // No instance anywhere: every geometry once, untransformed.
    EXPECT_EQ(punkte(dokument(geos, "", zAuf)).size(), 18u);

    // A node instancing itself goes round once more with its matrix applied twice.
    const std::string selbst =
        "<library_visual_scenes><visual_scene id=\"S\"><node id=\"n\"><translate>5 0 0</translate>"
        "<instance_geometry url=\"#g\"/><instance_node url=\"#n\"/></node></visual_scene>"
        "</library_visual_scenes>";
    const auto p = punkte(dokument(geometrie(einDreieck, tris("0 1 2")), selbst, zAuf));
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[9], 10);

    // Library nodes reached through instance_node, with the child's transforms after the parent's.
    const std::string bibliothek =
        "<library_nodes><node id=\"L\"><scale>2 2 2</scale><node>"
        "<instance_geometry url=\"#g\"/></node></node></library_nodes>"
        "<library_visual_scenes><visual_scene id=\"S\"><node><translate>0 0 7</translate>"
        "<instance_node url=\"#L\"/><instance_node url=\"#fehlt\"/></node></visual_scene>"
        "</library_visual_scenes>";
    nahe(punkte(dokument(geometrie(einDreieck, tris("0 1 2")), bibliothek, zAuf)),
         {0, 0, 7, 2, 0, 7, 0, 2, 7});
}

TEST(CADDAEImport, Primitives) {
    const std::string neun = "0 0 0 1 0 0 1 1 0 0 1 0 2 0 0 2 1 0 3 0 0 3 1 0 4 0 0";
    auto anzahl = [&](const std::string& primitiv) {
        return punkte(dokument(geometrie(neun, primitiv), "", zAuf)).size() / 9;
    };
    const std::string vin = "<input semantic=\"VERTEX\" source=\"#g-v\" offset=\"0\"/>";
    // 7 groups make two triangles; an index beyond the points drops only its triangle.
    EXPECT_EQ(anzahl(tris("0 1 2 3 4 5 6")), 2u);
    EXPECT_EQ(anzahl(tris("0 1 2 3 4 9 6 7 8")), 2u);
    // Normals and texture coordinates count for the stride; unreadable index tokens are skipped.
    EXPECT_EQ(
        anzahl("<triangles>" + vin +
               "<input semantic=\"NORMAL\" source=\"#n\" offset=\"1\"/><p>0 9 1 x 9 2 9</p></triangles>"),
        1u);
    const auto poly = punkte(dokument(
        geometrie(neun, "<polylist>" + vin + "<vcount>4 2 3</vcount><p>0 1 2 3 4 5 6 7 8</p></polylist>"), "",
        zAuf));
    ASSERT_EQ(poly.size(), 27u);
    nahe({poly[18], poly[19], poly[21], poly[22]}, {3, 0, 3, 1}); // (6, 7, 8) after (0, 1, 2), (0, 2, 3)
    EXPECT_EQ(
        anzahl("<polylist>" + vin + "<vcount>4 3 99999999999999</vcount><p>0 1 2 3 4 5 6 7 8</p></polylist>"),
        3u);
    // A negative vertex offset: positions before the list count as past its end, and the polygons after
    // the list's size still reach valid indices (6, 7, 8 here).
    EXPECT_EQ(anzahl("<polylist><input semantic=\"VERTEX\" source=\"#g-v\" offset=\"-5\"/>"
                     "<input semantic=\"NORMAL\" source=\"#n\" offset=\"0\"/><vcount>3 3 3 2 3</vcount>"
                     "<p>0 1 2 3 4 5 6 7 8</p></polylist>"),
              2u);
    EXPECT_EQ(anzahl("<polygons>" + vin +
                     "<p>0 1 2 3</p><ph><p>4 5 6</p><h>7 8 0</h></ph><p>0 1 99</p></polygons>"),
              3u);
    // A strip a b c d e gives (a b c), (c b d), (c d e).
    const auto strip =
        punkte(dokument(geometrie(neun, "<tristrips>" + vin + "<p>0 1 2 3 4</p></tristrips>"), "", zAuf));
    ASSERT_EQ(strip.size(), 27u);
    nahe({strip[9], strip[10], strip[12], strip[13], strip[15], strip[16]}, {1, 1, 1, 0, 0, 1});
    EXPECT_EQ(anzahl("<tristrips>" + vin + "<vcount>3 0 4</vcount><p>0 1 2</p><p>3 4 5 6</p></tristrips>"),
              3u);
    EXPECT_EQ(anzahl("<tristrips>" + vin + "<p>0 1 2 3 99 5</p></tristrips>"), 2u);
    // A degenerate triangle still counts, with the fallback normal.
    const auto flach = lies(dokument(geometrie("0 0 0 1 0 0 2 0 0", tris("0 1 2")), "", zAuf));
    EXPECT_EQ(flach.normalen, (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(flach.fremddatei->size(),
              dokument(geometrie("0 0 0 1 0 0 2 0 0", tris("0 1 2")), "", zAuf).size());
}

TEST(CADDAEImport, Refusals) {
    EXPECT_EQ(fehlerVon("kein XML"), Fehler::Kind::keinDAE);
    EXPECT_EQ(fehlerVon("<COLLADA><geometry><mesh/></geometry></COLLADA>"), Fehler::Kind::keinDAE);
    EXPECT_EQ(
        fehlerVon(dokument(geometrie(einDreieck, tris("0 1 2")), "<node><skew>45 0 1 0 1 0 0</skew></node>")),
        Fehler::Kind::skewNichtUnterstuetzt);
    // The vertex input names the float source directly.
    EXPECT_EQ(
        fehlerVon(dokument(geometrie(
            einDreieck, "<triangles><input semantic=\"VERTEX\" source=\"#g-p\"/><p>0 1 2</p></triangles>"))),
        Fehler::Kind::keineFlaechen);
    // A float array only as CDATA has no values.
    EXPECT_EQ(fehlerVon(dokument(geometrie("<![CDATA[0 0 0 1 0 0 0 1 0]]>", tris("0 1 2")))),
              Fehler::Kind::keineFlaechen);
    // A value no double holds keeps its place: only the triangle it reaches is left out, and the
    // next triangle keeps its own points.
    nahe(punkte(dokument(geometrie("0 0 0 1 0 0 0 inf 0 5 0 0 6 0 0 5 1 1e-400", tris("0 1 2 3 4 5")), "",
                         zAuf)),
         {5, 0, 0, 6, 0, 0, 5, 1, 0});
    EXPECT_EQ(fehlerVon(dokument(geometrie("0 0 0 1 0 0 0 nan 1", tris("0 1 2")))),
              Fehler::Kind::keineFlaechen);
    // A triangle beyond the model's limits once in millimetres is left out.
    EXPECT_EQ(fehlerVon(dokument(geometrie("0 0 0 1 0 0 0 1e300 1", tris("0 1 2")))),
              Fehler::Kind::keineFlaechen);
}

TEST(CADDAEImport, CutDocumentKeepsWhatWasRead) {
    const std::string ganz = dokument(
        geometrie(einDreieck, tris("0 1 2")) + geometrie(einDreieck, tris("0 1 2", "h"), "h"), "", zAuf);
    const std::string halb = ganz.substr(0, ganz.find("<geometry id=\"h\"") + 30);
    EXPECT_EQ(punkte(halb).size(), 9u);

    // After the error nothing is ended: elements still open there finish nothing.
    struct Fall {
        std::string dokument;
        std::string bisVor; // the document is cut just before this text's last occurrence
        std::size_t werte;
    };
    const std::string szene = "<library_visual_scenes><visual_scene id=\"s\"><node><instance_geometry "
                              "url=\"#h\"/></node></visual_scene></library_visual_scenes>";
    for (const auto& f : std::vector<Fall>{
             // Inside h's p: its indices, its triangles and so h itself are never stored.
             {ganz, "</p>", 9},
             // Inside the scene: it is never stored, so every geometry is taken, not only h.
             {dokument(geometrie(einDreieck, tris("0 1 2")) + geometrie(einDreieck, tris("0 1 2", "h"), "h"),
                       szene, zAuf),
              "</visual_scene>", 18},
         }) {
        const std::string geschnitten = f.dokument.substr(0, f.dokument.rfind(f.bisVor));
        EXPECT_EQ(punkte(geschnitten).size(), f.werte) << geschnitten;
    }
}

// What a reader going through the text in order had started, and still had open, at the error.
TEST(CADDAEImport, TextBeforeAnErrorGivesStartsAndOpenElements) {
    struct Fall {
        std::string_view text;
        std::size_t starts, offen;
    };
    for (const auto& f : std::initializer_list<Fall>{
             {"", 0, 0},
             {"<a><b>1 2 3</b><c>4 5", 3, 2},
             {"<a><b/><c x=\"1", 2, 1},       // the cut start tag is not counted
             {"<a x='>'><b y=\"/>\">", 2, 2}, // '>' and "/>" inside values
             {"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"<x>\">]><!-- <y> --><a><![CDATA[<z>]]></a>",
              1, 0},
             {"<a><!-- <b> -", 1, 1},
             {"<a></a", 1, 1},
         }) {
        const auto a = kelvo::cad::CADXMLLauf::abbruch(f.text);
        EXPECT_EQ(a.starts, f.starts) << f.text;
        EXPECT_EQ(a.offen, f.offen) << f.text;
    }
}

TEST(CADDAEImport, HostileDocumentsAreRefused) {
    // Ten nodes that each instance the next twice: 2^10 instances is fine, the chain depth is not the issue.
    auto kette = [](int glieder, int breite) {
        std::string s = "<library_nodes><node id=\"n0\"><instance_geometry url=\"#g\"/></node>";
        for (int i = 1; i < glieder; ++i) {
            s += "<node id=\"n" + std::to_string(i) + "\">";
            for (int b = 0; b < breite; ++b)
                s += "<instance_node url=\"#n" + std::to_string(i - 1) + "\"/>";
            s += "</node>";
        }
        return s +
               "</library_nodes><library_visual_scenes><visual_scene id=\"S\"><node><instance_node url=\"#n" +
               std::to_string(glieder - 1) + "\"/></node></visual_scene></library_visual_scenes>";
    };
    const std::string g = geometrie(einDreieck, tris("0 1 2"));
    EXPECT_EQ(punkte(dokument(g, kette(11, 2), zAuf)).size(), 9u * 1024);
    EXPECT_EQ(fehlerVon(dokument(g, kette(60, 2))), Fehler::Kind::zuGross);
    EXPECT_EQ(fehlerVon(dokument(g, kette(100, 1))), Fehler::Kind::zuTief);
    EXPECT_EQ(punkte(dokument(g, kette(60, 1), zAuf)).size(), 9u);

    // Library nodes N2 to N9 that each instance the one before ten times, N1 empty: 10^8 nodes to walk
    // and not one geometry instance among them.
    std::string faecher = "<library_nodes><node id=\"N1\"/>";
    for (int i = 2; i <= 9; ++i) {
        faecher += "<node id=\"N" + std::to_string(i) + "\">";
        for (int b = 0; b < 10; ++b)
            faecher += "<instance_node url=\"#N" + std::to_string(i - 1) + "\"/>";
        faecher += "</node>";
    }
    faecher += "</library_nodes><library_visual_scenes><visual_scene id=\"S\"><node><instance_node "
               "url=\"#N9\"/></node></visual_scene></library_visual_scenes>";
    EXPECT_EQ(fehlerVon(dokument(g, faecher)), Fehler::Kind::zuGross);

    // Nodes nested far deeper than any model needs: refused, not a stack overflow.
    std::string tief = "<library_visual_scenes><visual_scene id=\"S\">";
    for (int i = 0; i < 100000; ++i)
        tief += "<node>";
    EXPECT_EQ(fehlerVon(dokument(g, tief)), Fehler::Kind::zuTief);

    // Entities are never fetched or expanded; a document that refers to one of its document type is
    // refused, as the tree would hold the reference's own text.
    const std::string xxe = "<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
                            "<!ENTITY a \"0 0 0 1 0 0 0 1 0\">]><COLLADA><asset>" +
                            zAuf + "</asset><library_geometries>" + geometrie("&a;&x;", tris("0 1 2")) +
                            "</library_geometries></COLLADA>";
    EXPECT_EQ(fehlerVon(xxe), Fehler::Kind::keinDAE);

    // Triangles beyond the cap: one million instances of a geometry of twenty triangles.
    std::string viele = "<library_nodes><node id=\"z\">";
    for (int i = 0; i < 10; ++i)
        viele += "<instance_geometry url=\"#g\"/>";
    viele += "</node></library_nodes>";
    std::string gross = geometrie(einDreieck, tris(std::string(20, ' ') + [] {
                                      std::string p;
                                      for (int i = 0; i < 20; ++i)
                                          p += "0 1 2 ";
                                      return p;
                                  }()));
    std::string szene = "<library_visual_scenes><visual_scene id=\"S\"><node>";
    for (int i = 0; i < 60000; ++i)
        szene += "<instance_node url=\"#z\"/>";
    szene += "</node></visual_scene></library_visual_scenes>";
    EXPECT_EQ(fehlerVon(dokument(gross, viele + szene)), Fehler::Kind::zuGross);
}

} // namespace cad_dae_import_tests
