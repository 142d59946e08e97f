// glTF binary writer: container, node tree, materials and pictures, vertex data; the Khronos
// validator and Python's struct/json read the file back.
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace cad_gltf_export_tests {

using namespace kelvo::cad;
using namespace meshtest;
using kelvo::json::JSONValue;

namespace {

// Builds small meshes, has CADGLTFExport turn them into GLB bytes and compares those bytes and the
// JSON inside with fixed expectations. Most tests go through lies, which cuts the JSON chunk out
// and parses it; at then walks to one value and text turns it into a string to compare. Vertex
// data is read straight from the bytes, at offsets counted from the end of the JSON chunk. Later
// tests compare the piecewise writer with glb, run external programs on files in a temporary
// folder, and export a whole document. Expected node, accessor and view numbers depend on the
// order in which the writer emits things, so a change of that order shows up here.
struct GLB {
    std::vector<std::uint8_t> daten;
    JSONValue json;
    std::string jsonText;
};

// The JSON length stands at byte 12 and the text starts at 20, after the 12-byte file header and
// the 8-byte chunk header. jsonText keeps the padding blanks. What glb throws passes through to
// the caller.
GLB lies(const std::vector<CADMesh>& meshes) {
    GLB g{CADGLTFExport::glb(meshes), {}, {}};
    const std::uint32_t j = u32(g.daten, 12);
    g.jsonText.assign(g.daten.begin() + 20, g.daten.begin() + 20 + j);
    g.json = JSONValue::parse(g.jsonText);
    return g;
}

// Follows a path such as "nodes/0/name": in an array the part is read as an index, otherwise as a
// key. A missing key throws out_of_range with the whole path, which names the failing lookup in
// the test output. The result refers into v, so v has to outlive it.
const JSONValue& at(const JSONValue& v, const std::string& pfad) {
    const JSONValue* p = &v;
    std::size_t start = 0;
    while (start <= pfad.size()) {
        const auto ende = std::min(pfad.find('/', start), pfad.size());
        const std::string teil = pfad.substr(start, ende - start);
        if (p->asArray())
            p = &(*p->asArray()).at(std::stoul(teil));
        else {
            p = p->asObject()->get(teil);
            if (!p) throw std::out_of_range(pfad);
        }
        // For "buffers/0/byteLength" the parts start at 0, 8 and 10; after the last one start is
        // 21, past the size of 20, and the loop ends.
        start = ende + 1;
    }
    return *p;
}

std::string text(const JSONValue& v) {
    return v.serialized();
}

bool hat(const JSONValue& v, const std::string& schluessel) {
    return v.asObject()->contains(schluessel);
}

CADMesh imGeschoss(CADMesh m, const std::string& geschoss) {
    m.geschossName = geschoss;
    return m;
}

// Two opaque pixels, so premultiplying by alpha changes nothing. Another value of rot gives
// another picture. The eight bytes fit 2 × 1 pixels of four bytes, so the optional holds a value.
CADDruckTextur bild(std::uint8_t rot) {
    return *CADDruckTextur::ausBild(2, 1, {rot, 0, 0, 255, 0, 0, rot, 255});
}

} // namespace

TEST(CADGLTFExport, ContainerLengthsAndChunkPadding) {
    const auto g = lies({mesh("a", "grundriss", dreieck())});
    EXPECT_EQ(std::string(g.daten.begin(), g.daten.begin() + 4), "glTF");
    EXPECT_EQ(u32(g.daten, 4), 2u);
    EXPECT_EQ(u32(g.daten, 8), g.daten.size());
    // The second chunk header follows the JSON text: its length is at 20 + j, its type at 24 + j
    // and its data from 28 + j.
    const std::uint32_t j = u32(g.daten, 12), b = u32(g.daten, 20 + j);
    EXPECT_EQ(j % 4, 0u);
    EXPECT_EQ(b % 4, 0u);
    EXPECT_EQ(std::string(g.daten.begin() + 16, g.daten.begin() + 20), "JSON");
    // The length 4 is given because a plain literal would end at its zero byte and compare only
    // three characters.
    EXPECT_EQ(std::string(g.daten.begin() + 24 + j, g.daten.begin() + 28 + j), std::string("BIN\0", 4));
    EXPECT_EQ(28 + j + b, g.daten.size());
    // One triangle: 36 + 36 + 12 bytes, no padding needed.
    EXPECT_EQ(text(at(g.json, "buffers/0/byteLength")), "84");
    EXPECT_EQ(text(at(g.json, "asset")), R"({"generator":"KelvoCAD 0.7.5-alpha","version":"2.0"})");
    // Compact text with sorted keys, padded with spaces.
    EXPECT_EQ(g.jsonText.substr(0, g.jsonText.find_last_not_of(' ') + 1), g.json.serialized());
    // rfind from position 0 can match only at the start, so this asks whether the text begins with
    // that key.
    EXPECT_EQ(g.jsonText.rfind("{\"accessors\":", 0), 0u);
}

TEST(CADGLTFExport, NodeTreeStoreyLayerPart) {
    const auto g =
        lies({imGeschoss(mesh("a", "grundriss", dreieck()), "EG"),
              imGeschoss(mesh("b", "grundriss", dreieck()), "EG"), mesh("c", "gelaende", dreieck()),
              imGeschoss(mesh("d", "grundriss", dreieck()), "OG")});
    // The writer numbers a layer before its storey and the parts after both: 1 is the layer, 2 the
    // storey EG, 3 and 4 the parts a and b. Mesh c has no storey, so its layer 5 hangs directly
    // under the root. The layer name grundriss appears twice, once under each storey.
    const auto& k = at(g.json, "nodes");
    EXPECT_EQ(text(at(k, "0")), R"({"children":[2,5,8]})");
    EXPECT_EQ(text(at(k, "1")), R"({"children":[3,4],"name":"grundriss"})");
    EXPECT_EQ(text(at(k, "2")), R"({"children":[1],"name":"EG"})");
    EXPECT_EQ(text(at(k, "3")), R"({"mesh":0,"name":"a"})");
    EXPECT_EQ(text(at(k, "5")), R"({"children":[6],"name":"gelaende"})");
    EXPECT_EQ(text(at(k, "7")), R"({"children":[9],"name":"grundriss"})");
    EXPECT_EQ(text(at(k, "8")), R"({"children":[7],"name":"OG"})");
}

TEST(CADGLTFExport, VertexDataTurnedToMetresYUp) {
    // Millimetres with z up become metres with y up: (x, y, z) turns into (x, z, −y) / 1000, so
    // the first corner (1000, 2000, 3000) is expected as (1, 3, −2).
    auto m = mesh("a", "L", {1000, 2000, 3000, 0, 0, 0, 0, 1000, 0});
    m.normalen = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    const auto g = lies({m});
    const std::uint32_t j = u32(g.daten, 12);
    // Three corners take 36 bytes of positions from here, then 36 of normals, then the indices
    // from byte 72.
    const std::size_t bin = 28 + j;
    EXPECT_EQ(f32(g.daten, bin + 0), 1.0f);
    EXPECT_EQ(f32(g.daten, bin + 4), 3.0f);
    EXPECT_EQ(f32(g.daten, bin + 8), -2.0f);
    // Normal (0, 1, 0) → (0, 0, −1).
    EXPECT_EQ(f32(g.daten, bin + 36 + 8), -1.0f);
    EXPECT_EQ(text(at(g.json, "accessors/0/min")), "[0,0,-2]");
    EXPECT_EQ(text(at(g.json, "accessors/0/max")), "[1,3,-0]"); // −y of y = 0
    EXPECT_EQ(u32(g.daten, bin + 72 + 8), 2u);                  // third index
    EXPECT_FALSE(hat(at(g.json, "meshes/0/primitives/0/attributes"), "TEXCOORD_0"));
}

TEST(CADGLTFExport, MaterialsByColourKeyAndPicture) {
    // The two greys differ only in the third and fourth decimals and share one material, which
    // keeps the colour of the first part.
    auto grau1 = mesh("a", "L", dreieck(), {0.5001, 0.5001, 0.5001});
    auto grau2 = mesh("b", "L", dreieck(), {0.5009, 0.5009, 0.5009});
    auto mitBild = mesh("c", "L", dreieck(), {0.5, 0.5, 0.5});
    mitBild.textur = bild(200);
    mitBild.uvs = {0, 0, 1, 0, 0, 1};
    auto gleichesBild = mitBild;
    auto anderesBild = mitBild;
    anderesBild.textur = bild(100);
    auto kaputt = mesh("d", "L", dreieck(), {0.5, 0.5, 0.5});
    kaputt.textur = CADDruckTextur::ausBild(2, 0, {}); // a picture without rows has no PNG
    auto grell = mesh("e", "L", dreieck(), {1.5, -0.2, 0.25});
    const auto g = lies({grau1, grau2, mitBild, gleichesBild, anderesBild, kaputt, grell});

    const auto& mat = at(g.json, "materials");
    ASSERT_EQ(mat.asArray()->size(), 4u);
    EXPECT_EQ(
        text(at(mat, "0")),
        R"({"doubleSided":true,"pbrMetallicRoughness":{"baseColorFactor":[0.5001,0.5001,0.5001,1],"metallicFactor":0,"roughnessFactor":0.9}})");
    // A part with a picture gets a white base colour. glTF multiplies the two, so the mesh's own
    // 0.5 would darken the picture.
    EXPECT_EQ(text(at(mat, "1/pbrMetallicRoughness/baseColorFactor")), "[1,1,1,1]");
    EXPECT_EQ(text(at(mat, "1/pbrMetallicRoughness/baseColorTexture")), R"({"index":0})");
    EXPECT_EQ(text(at(mat, "2/pbrMetallicRoughness/baseColorTexture")), R"({"index":1})");
    EXPECT_EQ(text(at(mat, "3/pbrMetallicRoughness/baseColorFactor")), "[1,0,0.25,1]");
    // Pairs of part and expected material. Part 5, whose picture cannot be written, falls back to
    // its colour and joins the greys in material 0; part 6 has its colour clamped to the range 0
    // to 1.
    for (const auto& [teil, material] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 0}, {6, 3}})
        EXPECT_EQ(text(at(g.json, "meshes/" + std::to_string(teil) + "/primitives/0/material")),
                  std::to_string(material));

    EXPECT_EQ(at(g.json, "images").asArray()->size(), 2u);
    EXPECT_EQ(text(at(g.json, "textures/1")), R"({"sampler":0,"source":1})");
    EXPECT_EQ(text(at(g.json, "samplers")), R"([{"wrapS":10497,"wrapT":10497}])");
    // The two parts before it have no texture coordinates and use three accessors each, 0 to 5, so
    // this part starts at 6.
    EXPECT_EQ(text(at(g.json, "meshes/2/primitives/0/attributes")),
              R"({"NORMAL":7,"POSITION":6,"TEXCOORD_0":8})");
    // In glTF a target marks a view as vertex or index data; a view holding a picture must not
    // carry one.
    EXPECT_FALSE(hat(at(g.json, "bufferViews/" + text(at(g.json, "images/0/bufferView"))), "target"));
}

TEST(CADGLTFExport, NoPictureNoImageKeys) {
    const auto g = lies({mesh("a", "L", dreieck())});
    // glTF does not allow empty arrays at the top level, so the keys have to be absent, not empty.
    for (const char* k : {"images", "textures", "samplers"})
        EXPECT_FALSE(hat(g.json, k)) << k;
}

TEST(CADGLTFExport, PngKeepsStraightAlphaAndRefusesWrongSizes) {
    // A picture without rows has no PNG; nor has one whose fields were changed to disagree.
    EXPECT_FALSE(CADGLTFExport::png(*CADDruckTextur::ausBild(3, 0, {})));
    // 2 × 2 pixels need 16 bytes and get 15. 0 × 1 agrees with its zero bytes but has no column.
    // −1 × −4 × 4 gives 16 and matches the byte count, so only a check of the signs refuses it.
    for (const auto& [breite, hoehe, bytes] :
         std::vector<std::tuple<int, int, std::size_t>>{{2, 2, 15}, {0, 1, 0}, {-1, -4, 16}}) {
        auto t = *CADDruckTextur::ausBild(1, 1, {0, 0, 0, 0});
        t.breite = breite;
        t.hoehe = hoehe;
        t.rgba.resize(bytes);
        EXPECT_FALSE(CADGLTFExport::png(t)) << breite << " × " << hoehe;
    }
    // Half-transparent red, premultiplied (128, 0, 0, 128): the PNG holds (255, 0, 0, 128).
    const auto rot = CADDruckTextur::ausBild(1, 1, {255, 0, 0, 128});
    ASSERT_EQ(rot->rgba, (std::vector<std::uint8_t>{128, 0, 0, 128}));
    // PNG stores colour not multiplied by alpha, so the writer has to divide it out again: 128 ×
    // 255 / 128 = 255.
    const auto png = CADGLTFExport::png(*rot);
    ASSERT_TRUE(png);
    dxftest::TempOrdner ordner;
    const auto pfad = ordner.schreibe("p.png", std::string(png->begin(), png->end()));
    const auto [status, aus] =
        dxftest::ausfuehren("/usr/bin/python3 -c \"from PIL import Image; print(Image.open('" + pfad +
                            "').convert('RGBA').getpixel((0,0)))\"");
    ASSERT_EQ(status, 0) << aus;
    EXPECT_EQ(aus, "(255, 0, 0, 128)\n");
}

TEST(CADGLTFExport, RefusesEmptyAndNonFinite) {
    EXPECT_THROW(CADGLTFExport::glb({}), CAD3DExportFehler);
    // Two numbers are less than one corner, so the list has a mesh but nothing to draw. Beside
    // other meshes such a part is accepted, as FileWrittenAsItIsMadeIsTheSame shows.
    EXPECT_THROW(CADGLTFExport::glb({mesh("leer", "L", {1, 2})}), CAD3DExportFehler);
    auto m = mesh("a", "L", dreieck());
    m.positionen[4] = std::numeric_limits<double>::infinity();
    // Caught by hand to look at the kind; ADD_FAILURE covers the case that nothing is thrown.
    try {
        CADGLTFExport::glb({m});
        ADD_FAILURE();
    } catch (const CADGLTFExport::Fehler& f) {
        EXPECT_EQ(f.kind, CADGLTFExport::Fehler::Kind::nichtEndlich);
    }
}

// A mesh far bigger than one run of the writer: bounds over all runs, every value in its place,
// and a bad number late in the mesh still refused.
TEST(CADGLTFExport, BigMeshAcrossRuns) {
    constexpr std::size_t n = 60000;
    std::vector<double> p(3 * n);
    // x runs through 0 to 6 m and y rises by 1 m every 1000 corners up to 59 m, which becomes −59
    // in z. Corner 50001 therefore has y = 50 m and is expected at z = −50.
    for (std::size_t i = 0; i < n; ++i) {
        p[3 * i] = static_cast<double>(i % 7) * 1000;
        p[3 * i + 1] = static_cast<double>(i / 1000) * 1000;
        p[3 * i + 2] = 0;
    }
    p[3 * 50001] = -5000; // the smallest x, in a late run
    auto m = mesh("gross", "L", p);
    m.uvs.assign(2 * n, 0.25);
    // Only this v differs from 0.25. Reading 0.75 back also shows that v is not flipped, since 1 −
    // 0.75 would give 0.25.
    m.uvs[2 * 50001 + 1] = 0.75;
    const auto g = lies({m, mesh("klein", "L", dreieck())});
    EXPECT_EQ(text(at(g.json, "accessors/0/min")), "[-5,0,-59]");
    EXPECT_EQ(text(at(g.json, "accessors/0/max")), "[6,0,-0]");
    const std::size_t bin = 28 + u32(g.daten, 12);
    // byteOffset counts from the start of the binary data, so bin is added. The views of the big
    // mesh are 0 positions, 1 normals, 2 indices and 3 texture coordinates; view 4 begins the
    // small mesh.
    const auto versatz = [&](std::size_t ansicht) {
        return bin +
               static_cast<std::size_t>(
                   at(g.json, "bufferViews/" + std::to_string(ansicht) + "/byteOffset").intValue().value());
    };
    EXPECT_EQ(f32(g.daten, versatz(0) + 12 * 50001), -5.0f);
    EXPECT_EQ(f32(g.daten, versatz(0) + 12 * 50001 + 8), -50.0f);
    EXPECT_EQ(f32(g.daten, versatz(1) + 12 * 50001 + 4), 1.0f); // normal (0, 0, 1) → (0, 1, 0)
    EXPECT_EQ(u32(g.daten, versatz(2) + 4 * 50001), 50001u);
    EXPECT_EQ(f32(g.daten, versatz(3) + 8 * 50001 + 4), 0.75f);
    EXPECT_EQ(f32(g.daten, versatz(4)), 0.0f); // the small mesh follows
    // Each round spoils one list in a fresh copy. The pointer only tells which list is meant, so m
    // stays intact for the next round.
    for (auto* liste : {&m.positionen, &m.normalen, &m.uvs}) {
        auto schlecht = m;
        auto& werte = liste == &m.positionen ? schlecht.positionen
                      : liste == &m.normalen ? schlecht.normalen
                                             : schlecht.uvs;
        // The second to last number belongs to the last corner, so a check that stops before the
        // final run would miss it.
        werte[werte.size() - 2] = std::numeric_limits<double>::quiet_NaN();
        try {
            CADGLTFExport::glb({schlecht});
            ADD_FAILURE();
        } catch (const CADGLTFExport::Fehler& f) {
            EXPECT_EQ(f.kind, CADGLTFExport::Fehler::Kind::nichtEndlich);
        }
    }
}

// Written while it is made, the file is the same: pictures of odd lengths with padding after them,
// texture coordinates, a part without vertices and a mesh of many runs. What glb refuses is refused
// before anything is written, and a writer that fails stops it.
TEST(CADGLTFExport, FileWrittenAsItIsMadeIsTheSame) {
    auto mitBild = mesh("c", "L", dreieck(), {0.5, 0.5, 0.5});
    mitBild.textur = bild(200);
    mitBild.uvs = {0, 0, 1, 0, 0, 1};
    auto anderesBild = mitBild;
    anderesBild.textur = bild(100);
    std::vector<double> p;
    for (int i = 0; i < 12000; ++i) {
        const auto d = dreieck(i);
        p.insert(p.end(), d.begin(), d.end());
    }
    auto gross = mesh("gross", "M", p);
    gross.uvs.assign(2 * gross.eckenAnzahl(), 0.5);
    const std::vector<std::vector<CADMesh>> listen{
        {mesh("a", "L", dreieck())},
        {mitBild, mesh("leer", "L", {1, 2}), anderesBild, gross, mesh("b", "L", wuerfel())}};
    for (const auto& meshes : listen) {
        std::string datei;
        // glbVorbereitet returns a function that hands the file to the given writer piece by
        // piece; the pieces joined in order must equal the result of glb.
        CADGLTFExport::glbVorbereitet(meshes)([&](std::string_view s) { datei += s; });
        const auto erwartet = CADGLTFExport::glb(meshes);
        // Compared inside EXPECT_TRUE so that a failure prints the number of meshes, not the whole
        // binary file.
        EXPECT_TRUE(datei == std::string(erwartet.begin(), erwartet.end())) << meshes.size() << " meshes";
    }

    auto m = mesh("a", "L", dreieck());
    m.positionen[4] = std::numeric_limits<double>::infinity();
    // The throw comes from the preparing call itself, before any writer is passed in.
    EXPECT_THROW(CADGLTFExport::glbVorbereitet({m}), CADGLTFExport::Fehler);
    EXPECT_THROW(CADGLTFExport::glbVorbereitet({}), CAD3DExportFehler);
    std::size_t stuecke = 0;
    // The writer's own exception has to reach the caller unchanged. The count staying at 3 shows
    // that no further piece was offered after the failure.
    EXPECT_THROW(CADGLTFExport::glbVorbereitet(listen[1])([&](std::string_view) {
                     if (++stuecke == 3) throw std::runtime_error("disk full");
                 }),
                 std::runtime_error);
    EXPECT_EQ(stuecke, 3u);
}

TEST(CADGLTFExport, ValidatorAndPythonAcceptTheFile) {
    // The quotes in the name, like the umlaut in the third mesh, have to survive JSON escaping.
    auto a = imGeschoss(mesh("Wand \"1\"", "grundriss", wuerfel()), "EG");
    a.extras = {{"kelvo:id", "abc"}, {"typ", "Wand"}};
    auto b = imGeschoss(mesh("Boden", "grundriss", dreieck(2000), {0.2, 0.4, 0.6}), "EG");
    b.textur = bild(10);
    b.uvs = {0, 0, 1, 0, 0, 1};
    auto c = mesh("Gelände", "gelaende", dreieck(5000));
    dxftest::TempOrdner ordner;
    const auto daten = CADGLTFExport::glb({a, b, c});
    const auto pfad = ordner.schreibe("m.glb", std::string(daten.begin(), daten.end()));

    const std::string pruefer = KELVO_FIXTURES_DIR "/../../../../scripts/node/gltf-pruefen.js";
    const auto [status, aus] = dxftest::ausfuehren("node " + pruefer + " " + pfad);
    EXPECT_EQ(status, 0) << aus;
    // "errors=0 " is nine characters long, so "warnings=0" must follow it directly. If both are
    // missing, npos + 9 wraps to 8 and still differs from npos, so the check fails.
    EXPECT_EQ(aus.find("warnings=0"), aus.find("errors=0 ") + 9) << aus;

    // The script sits in double quotes for the shell and so uses single quotes itself. The zero
    // byte's backslash is escaped twice, for C++ and for the shell, so that Python sees \0.
    const auto [pyStatus, pyAus] =
        dxftest::ausfuehren("/usr/bin/python3 -c \""
                            "import json,struct,sys\n"
                            "d=open(sys.argv[1],'rb').read()\n"
                            "m,v,n,j,t=struct.unpack('<4sIII4s',d[:20])\n"
                            "doc=json.loads(d[20:20+j])\n"
                            "b,bt=struct.unpack('<I4s',d[20+j:28+j])\n"
                            "assert (m,v,n,t,bt)==(b'glTF',2,len(d),b'JSON',b'BIN\\\\0')\n"
                            "assert 28+j+b==len(d)\n"
                            "print(len(doc['meshes']),doc['nodes'][3]['extras']['typ'])\n"
                            "\" " +
                            pfad);
    ASSERT_EQ(pyStatus, 0) << pyAus;
    // Node 3 is the first part, after root, layer and storey, so its extras give "Wand".
    EXPECT_EQ(pyAus, "3 Wand\n");
}

TEST(CADGLTFExport, MeshesAndMaterialsCarryReadableNames) {
    auto d = CADDocument::neu("Namen");
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w(kelvo::UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, a, b, 240, 2500,
               WandAusrichtung::mittig, "Ziegel", "vollwand");
        return w;
    };
    // Two walls meeting at a corner become one piece; a wall apart stays its own, in oak.
    d.waende.push_back(wand({0, 0}, {4000, 0}));
    d.waende.push_back(wand({4000, 0}, {4000, 3000}));
    d.waende.push_back(wand({10000, 0}, {10000, 3000}));
    d.waende.bearbeiten(2).materialId = CADMaterialKatalog::holz().id;
    Raum r(kelvo::UUID::generate(), d.geschosse[0].id, d.ebenen[0].id,
           {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Küche", {}, 2500, {}, std::nullopt, std::nullopt,
           std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    d.raeume.push_back(r);
    const auto daten = CADGLTFExport::glb(d, {});
    const std::uint32_t j = u32(daten, 12);
    // Cut out as in lies, which takes a list of meshes and not a document.
    const auto json = JSONValue::parse(std::string(daten.begin() + 20, daten.begin() + 20 + j));
    std::set<std::string> meshes, materialien, knoten;
    for (const auto& m : *at(json, "meshes").asArray())
        meshes.insert(*m.asObject()->get("name")->asString());
    // A material without a name enters the set as empty text, so the comparison below fails
    // instead of a null pointer being read.
    for (const auto& m : *at(json, "materials").asArray())
        materialien.insert(m.asObject()->get("name") ? std::string(*m.asObject()->get("name")->asString())
                                                     : std::string());
    // Only nodes with a mesh are asked for a name, because the root node has none.
    for (const auto& k : *at(json, "nodes").asArray())
        if (k.asObject()->contains("mesh")) knoten.insert(*k.asObject()->get("name")->asString());
    // The joined piece is named after its storey, the single wall by its place in the list and the
    // room by its own name.
    EXPECT_EQ(meshes, (std::set<std::string>{"Wände EG", "Wand 3", "Raum Küche"}));
    EXPECT_EQ(materialien, (std::set<std::string>{"Ziegel", "Holz", "Boden"}));
    // The nodes keep the element ids, which the render hand-over matches by.
    EXPECT_TRUE(knoten.contains(d.waende[0].id.uuidString()));
    EXPECT_TRUE(knoten.contains(d.raeume[0].id.uuidString()));

    dxftest::TempOrdner ordner;
    const auto pfad = ordner.schreibe("n.glb", std::string(daten.begin(), daten.end()));
    const std::string pruefer = KELVO_FIXTURES_DIR "/../../../../scripts/node/gltf-pruefen.js";
    const auto [status, aus] = dxftest::ausfuehren("node " + pruefer + " " + pfad);
    EXPECT_EQ(status, 0) << aus;
    EXPECT_EQ(aus.find("warnings=0"), aus.find("errors=0 ") + 9) << aus;
}

} // namespace cad_gltf_export_tests
