// 3MF writer: number and colour texts, vertex merging, the model part's layout, the package;
// unzip, Python's zipfile and xmllint read it back.
#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <unistd.h>

namespace cad_3mf_export_tests {

using namespace kelvo::cad;
using namespace meshtest;

namespace {

// Checks the 3MF writer at three depths: single number texts, the model XML as a string, and the
// finished package as other programs read it. The package is made in two ways, by dreimf in memory
// and by dreimfVorbereitet, which returns a writer for a file descriptor, and both must give the
// same bytes. For the second way, helpers build a mesh sequence whose triangles are produced on
// request and record how much was asked for at once. Counting elements in the XML is plain text
// search, so the search texts end in a space to keep "<triangle " from matching "<triangles>".
std::size_t zaehle(const std::string& text, const std::string& was) {
    std::size_t n = 0;
    for (auto at = text.find(was); at != std::string::npos; at = text.find(was, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(CAD3MFExport, NumberTexts) {
    // Fractions are rounded to six decimals and lose trailing zeros: 0.0001234 becomes 0.000123
    // and 1999.9999999 becomes 2000. Large values are written without an exponent, and negative
    // zero loses its sign, so equal coordinates do not get different texts.
    const std::pair<double, const char*> faelle[] = {
        {1.0, "1"},
        {-2.5, "-2.5"},
        {1e15, "1000000000000000"},
        {12, "12"},
        {-40, "-40"},
        {0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {0.0001234, "0.000123"},
        {1999.9999999, "2000"},
        {1e15 + 0.5, "1000000000000000.5"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(CAD3MFExport::zahl(wert), text) << wert;
}

TEST(CAD3MFExport, CubeMergesCornersAndColoursBecomeBaseMaterials) {
    // Colours are compared after conversion to bytes. 0.7501 and 0.7509 times 255 give about 191.3
    // and 191.5, both BF, so the third mesh shares the first one's material. Channels outside 0 to
    // 1 are clamped, which turns (1.2, -0.1, 1) into FF00FF. Four meshes thus need three
    // materials.
    const auto text = CAD3MFExport::modellText(
        {mesh("w", "L", wuerfel(), {0.75, 0.75, 0.75}), mesh("d", "L", dreieck(), {0.2, 0.4, 0.6}),
         mesh("e", "L", dreieck(), {0.7501, 0.7509, 0.75}), mesh("grell", "L", dreieck(), {1.2, -0.1, 1})});
    // The cube's 12 triangles name 36 corners, which merge into 8. Merging stops at the mesh
    // boundary: the three equal triangles still write three corners each.
    EXPECT_EQ(zaehle(text, "<vertex "), 8u + 3 + 3 + 3);
    EXPECT_EQ(zaehle(text, "<triangle "), 12u + 3);
    EXPECT_NE(text.find("   <base name=\"material-1\" displaycolor=\"#BFBFBF\"/>\n"
                        "   <base name=\"material-2\" displaycolor=\"#336699\"/>\n"
                        "   <base name=\"material-3\" displaycolor=\"#FF00FF\"/>\n  </basematerials>"),
              std::string::npos)
        << text;
    // Id 1 belongs to the material group that pid names, so objects start at 2. The value of
    // pindex counts from 0 within that group, so material-1 is index 0.
    EXPECT_NE(text.find("<object id=\"2\" name=\"bauteil-1\" type=\"model\" pid=\"1\" pindex=\"0\">"),
              std::string::npos);
    EXPECT_NE(text.find("<object id=\"3\" name=\"bauteil-2\" type=\"model\" pid=\"1\" pindex=\"1\">"),
              std::string::npos);
    EXPECT_NE(text.find("<object id=\"4\" name=\"bauteil-3\" type=\"model\" pid=\"1\" pindex=\"0\">"),
              std::string::npos);
    // The second object numbers its corners from 0 again.
    EXPECT_NE(text.find("<triangles><triangle v1=\"0\" v2=\"1\" v3=\"2\"/>\n     </triangles>"),
              std::string::npos);
}

TEST(CAD3MFExport, ModelPartLayout) {
    auto naheBei = dreieck();
    // The first two added corners lie 0.0004 and 0.0002 away from corners 0 and 1 and are merged
    // into them; only (0.5, 0.5, 0) becomes a new corner, number 3. The first position seen is
    // kept. Six decimals would have shown 0.0004, so the 0 in the expected text comes from
    // merging, not from number rounding.
    naheBei.insert(naheBei.end(), {0.0004, 0, 0, 1000, 0.0002, 0, 0.5, 0.5, 0});
    // Half a channel is 127.5 of 255 and rounds up to 128, hence 80 in the expected colour.
    const auto text = CAD3MFExport::modellText({mesh("d", "L", naheBei, {0.5, 0.5, 0.5})});
    // The whole text is compared, so line breaks and indentation are pinned along with the
    // elements.
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<model unit=\"millimeter\" xml:lang=\"de-DE\" "
                    "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
                    " <resources>\n"
                    "  <basematerials id=\"1\">\n"
                    "   <base name=\"material-1\" displaycolor=\"#808080\"/>\n"
                    "  </basematerials>\n"
                    "   <object id=\"2\" name=\"bauteil-1\" type=\"model\" pid=\"1\" pindex=\"0\">\n"
                    "    <mesh>\n"
                    "     <vertices><vertex x=\"0\" y=\"0\" z=\"0\"/>\n"
                    "      <vertex x=\"1000\" y=\"0\" z=\"0\"/>\n"
                    "      <vertex x=\"0\" y=\"1000\" z=\"0\"/>\n"
                    "      <vertex x=\"0.5\" y=\"0.5\" z=\"0\"/>\n"
                    "     </vertices>\n"
                    "     <triangles><triangle v1=\"0\" v2=\"1\" v3=\"2\"/>\n"
                    "      <triangle v1=\"0\" v2=\"1\" v3=\"3\"/>\n"
                    "     </triangles>\n"
                    "    </mesh>\n"
                    "   </object>\n"
                    "  </resources>\n"
                    "  <build>\n"
                    "   <item objectid=\"2\"/>\n"
                    "  </build>\n"
                    "</model>");
}

TEST(CAD3MFExport, LeavesOutMeshesWithoutTriangleAndRefusesNothing) {
    auto kurz = dreieck();
    // Eight of nine coordinates remain, which is no complete triangle. The mesh is dropped along
    // with its red, so only one object and one material are left.
    kurz.pop_back();
    const auto text = CAD3MFExport::modellText({mesh("k", "L", kurz, {1, 0, 0}), mesh("d", "L", dreieck())});
    EXPECT_EQ(zaehle(text, "<object "), 1u);
    EXPECT_EQ(zaehle(text, "<base "), 1u);
    EXPECT_NE(text.find("displaycolor=\"#808080\""), std::string::npos);
    // Leaving out meshes has a limit: when no triangle remains, either from an empty list or from
    // an incomplete mesh alone, dreimf throws instead of writing an empty package.
    for (const auto& liste : {std::vector<CADMesh>{}, std::vector<CADMesh>{mesh("k", "L", kurz)}})
        EXPECT_THROW(CAD3MFExport::dreimf(liste, CADDruckPreset::standard), CAD3DExportFehler);
}

TEST(CAD3MFExport, RefusesUnusableNumbers) {
    // Being finite is not enough: 1e17 is refused just like NaN and infinity, although 1e15 can
    // still be written. Index 5 is the z value of the second corner.
    for (const double schlecht : {std::nan(""), HUGE_VAL, 1e17}) {
        auto m = mesh("d", "L", dreieck());
        m.positionen[5] = schlecht;
        EXPECT_THROW(CAD3MFExport::dreimf({m}, CADDruckPreset::standard), CAD3MFExport::Fehler) << schlecht;
    }
    // Clamping does not rescue a NaN channel; the colour is refused like a bad position.
    auto m = mesh("d", "L", dreieck(), {std::nan(""), 0, 0});
    EXPECT_THROW(CAD3MFExport::dreimf({m}, CADDruckPreset::standard), CAD3MFExport::Fehler);
}

TEST(CAD3MFExport, PackageReadByUnzipZipfileAndXmllint) {
    dxftest::TempOrdner ordner;
    const auto daten =
        CAD3MFExport::dreimf({mesh("w", "L", wuerfel(), {0.75, 0.75, 0.75}), mesh("d", "L", dreieck(2000))},
                             CADDruckPreset::standard);
    const auto pfad = ordner.schreibe("m.3mf", std::string(daten.begin(), daten.end()));

    // With -Z1 unzip prints bare names in archive order, so this pins the order of the three parts
    // as well as their names.
    const auto [zStatus, liste] = dxftest::ausfuehren("unzip -Z1 " + pfad);
    ASSERT_EQ(zStatus, 0) << liste;
    EXPECT_EQ(liste, "[Content_Types].xml\n_rels/.rels\n3D/3dmodel.model\n");

    // The script stands in double quotes for the shell, so its own strings use single quotes. A
    // failed assert or XML that cannot be parsed ends Python with a non-zero status, which the
    // next check catches.
    const auto [pyStatus, aus] =
        dxftest::ausfuehren("/usr/bin/python3 -c \""
                            "import sys,zipfile,xml.etree.ElementTree as ET\n"
                            "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                            "ns={'m':'http://schemas.microsoft.com/3dmanufacturing/core/2015/02'}\n"
                            "r=ET.fromstring(z.read('_rels/.rels'))[0]\n"
                            "print(r.get('Target'), r.get('Type'))\n"
                            "ET.fromstring(z.read('[Content_Types].xml'))\n"
                            "m=ET.fromstring(z.read('3D/3dmodel.model'))\n"
                            "for o in m.iterfind('m:resources/m:object', ns):\n"
                            "  print(o.get('name'), len(o.findall('m:mesh/m:vertices/m:vertex', ns)), "
                            "len(o.findall('m:mesh/m:triangles/m:triangle', ns)))\n"
                            "print([i.get('objectid') for i in m.iterfind('m:build/m:item', ns)])\n"
                            "\" " +
                            pfad);
    ASSERT_EQ(pyStatus, 0) << aus;
    // Each object line gives name, corners and triangles: 8 and 12 for the cube, 3 and 1 for the
    // triangle. Both object ids must also appear in the build list.
    EXPECT_EQ(aus, "/3D/3dmodel.model http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\n"
                   "bauteil-1 8 12\nbauteil-2 3 1\n['2', '3']\n");

    // The shell would read the square brackets in [Content_Types].xml as a pattern, so that name
    // is quoted. With --noout xmllint only reports errors.
    const auto [xStatus, xAus] =
        dxftest::ausfuehren("cd " + ordner.path.string() + " && unzip -q " + pfad +
                            " && xmllint --noout '[Content_Types].xml' _rels/.rels 3D/3dmodel.model");
    EXPECT_EQ(xStatus, 0) << xAus;
}

namespace {

// A strip of n triangles over n + 2 corners 12.5 mm apart, each corner shared by up to three triangles.
std::vector<double> streifen(std::size_t n) {
    // Corner k lies at x = k / 2 * 12.5 with integer division and at y = 0 or 1000 for even or odd
    // k. Triangle 1 uses corners 1 to 3: (0, 1000), (12.5, 0) and (12.5, 1000).
    std::vector<double> p;
    for (std::size_t t = 0; t < n; ++t)
        for (std::size_t k = t; k < t + 3; ++k)
            p.insert(p.end(), {static_cast<double>(k / 2) * 12.5, static_cast<double>(k % 2) * 1000, 0});
    return p;
}

// Binary mode keeps the package bytes unchanged. A file that cannot be opened gives an empty
// string, which then fails the comparison.
std::string lies(const std::filesystem::path& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The held meshes with the one at `gemacht` made from its positions when asked; the largest range
// asked for goes to `groesster`.
CADMeshFolge folgeMitGemachtem(const std::vector<CADMesh>& gehalten, std::size_t gemacht,
                               std::shared_ptr<std::size_t> groesster) {
    std::vector<std::optional<CADMeshFolge::Quelle>> quellen(gehalten.size());
    // The source keeps its own shared copy of the positions, because it is called after this
    // function has returned, when the caller's list may be gone.
    const auto quelle = std::make_shared<const std::vector<double>>(gehalten[gemacht].positionen);
    quellen[gemacht] =
        CADMeshFolge::Quelle{quelle->size() / 9, [quelle, groesster](std::size_t von, std::size_t bis,
                                                                     double* pos, double* nor, double* uv) {
                                 *groesster = std::max(*groesster, bis - von);
                                 // The range counts triangles, from `von` up to but not including
                                 // `bis`, with nine values each for positions and normals. For von
                                 // = 1 and bis = 2 that is values 9 to 17. Each output pointer may
                                 // be null and is then skipped. The normal is (0, 0, 1), which
                                 // fits the flat strip.
                                 for (std::size_t i = 9 * von; i < 9 * bis; ++i) {
                                     if (pos) *pos++ = (*quelle)[i];
                                     if (nor) *nor++ = i % 3 == 2 ? 1 : 0;
                                 }
                                 // Texture coordinates take two values per corner, so six per
                                 // triangle, all written as 0.
                                 for (std::size_t i = 6 * von; uv && i < 6 * bis; ++i)
                                     *uv++ = 0;
                             }};
    auto kopf = gehalten;
    // With its own arrays emptied, the mesh keeps only its other data such as name and colour. A
    // writer that ignored the source would find no triangles and the byte comparison would fail.
    kopf[gemacht].positionen.clear();
    kopf[gemacht].normalen.clear();
    return CADMeshFolge(std::move(kopf), std::move(quellen));
}

// Preparation comes before the file is opened, so a mesh list refused there leaves no file behind.
// The returned writer then fills the descriptor, and the result is read back for comparison.
std::string schreibeGestroemt(const CADMeshFolge& folge, const std::filesystem::path& pfad) {
    const auto schreiben = CAD3MFExport::dreimfVorbereitet(folge);
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    schreiben(fd);
    ::close(fd);
    return lies(pfad);
}

} // namespace

// A big made mesh is read in runs, never whole, and the package written into a file is the one
// dreimf packs from the held meshes: its model part (deflated in pieces, past 2 MiB) as modellText
// gives it. zipfile reads it back; every triangle names the corners it was made of.
TEST(CAD3MFExport, StreamedPackageReadsMadeMeshesInRunsWithTheSameBytes) {
    // Large enough for the model text to pass 2 MiB, which the size check below makes sure of.
    constexpr std::size_t n = 60000;
    const std::vector<CADMesh> gehalten{mesh("w", "L", wuerfel(), {0.75, 0.75, 0.75}),
                                        mesh("s", "L", streifen(n), {0.2, 0.4, 0.6})};
    const auto groesster = std::make_shared<std::size_t>(0);
    const auto folge = folgeMitGemachtem(gehalten, 1, groesster);
    dxftest::TempOrdner ordner;
    const auto pfad = ordner.path / "m.3mf";
    const auto datei = schreibeGestroemt(folge, pfad);
    // A value above 0 proves that the source was used at all; one below half the triangles proves
    // that it was never asked for the whole mesh at once.
    EXPECT_GT(*groesster, 0u);
    EXPECT_LT(*groesster, n / 2);

    const auto daten = CAD3MFExport::dreimf(gehalten, CADDruckPreset::standard);
    // Comparing the whole package means that both ways must agree on compression and archive
    // records too, not just on the model text.
    EXPECT_EQ(datei, std::string(daten.begin(), daten.end()));
    const auto text = CAD3MFExport::modellText(gehalten);
    ASSERT_GT(text.size(), std::size_t{2} << 20);
    // The strip's 180000 named corners merge into 60002, next to the cube's 8.
    EXPECT_EQ(zaehle(text, "<vertex "), 8u + n + 2);
    const auto modell = ordner.schreibe("3dmodel.model", text);

    // The script rebuilds each corner with the same formula as streifen and counts the triangles
    // that differ. Exact comparison works because multiples of 12.5 in this range have exact
    // double values and short decimal texts.
    const auto [status, aus] =
        dxftest::ausfuehren("/usr/bin/python3 -c \""
                            "import sys,zipfile,xml.etree.ElementTree as ET\n"
                            "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                            "d=z.read('3D/3dmodel.model'); assert d==open(sys.argv[2],'rb').read()\n"
                            "ns={'m':'http://schemas.microsoft.com/3dmanufacturing/core/2015/02'}\n"
                            "o=ET.fromstring(d).findall('m:resources/m:object', ns)[1]\n"
                            "v=[(float(e.get('x')),float(e.get('y')),float(e.get('z'))) for e in "
                            "o.iterfind('m:mesh/m:vertices/m:vertex', ns)]\n"
                            "ts=o.findall('m:mesh/m:triangles/m:triangle', ns)\n"
                            "ecke=lambda k: ((k//2)*12.5, (k%2)*1000.0, 0.0)\n"
                            "falsch=sum(1 for t,e in enumerate(ts) if [v[int(e.get(a))] for a in "
                            "('v1','v2','v3')]!=[ecke(t+i) for i in range(3)])\n"
                            "print(len(v), len(ts), falsch, z.getinfo('3D/3dmodel.model').compress_type)\n"
                            "\" " +
                            pfad.string() + " " + modell);
    ASSERT_EQ(status, 0) << aus;
    // The last two numbers are the count of wrong triangles and the compression type, where 8
    // means deflate in zipfile.
    EXPECT_EQ(aus, std::to_string(n + 2) + " " + std::to_string(n) + " 0 8\n");
}

TEST(CAD3MFExport, StreamedPackageRefusesWhatDreimfRefuses) {
    const auto groesster = std::make_shared<std::size_t>(0);
    EXPECT_THROW(CAD3MFExport::dreimfVorbereitet(CADMeshFolge(std::vector<CADMesh>{})), CAD3DExportFehler);
    // A colour is known before the writer runs, a position of a made mesh only while it writes.
    EXPECT_THROW(CAD3MFExport::dreimfVorbereitet(
                     folgeMitGemachtem({mesh("d", "L", dreieck(), {std::nan(""), 0, 0})}, 0, groesster)),
                 CAD3MFExport::Fehler);
    // Far enough in that the model part is already being deflated in pieces on other threads.
    auto schlecht = streifen(120000);
    // This is the y value of the second corner of triangle 110000, with 110000 good triangles
    // before it.
    schlecht[9 * 110000 + 4] = HUGE_VAL;
    dxftest::TempOrdner ordner;
    EXPECT_THROW(
        schreibeGestroemt(folgeMitGemachtem({mesh("s", "L", schlecht)}, 0, groesster), ordner.path / "m.3mf"),
        CAD3MFExport::Fehler);
}

} // namespace cad_3mf_export_tests
