// OBJ writer: line structure, groups, face numbering, number forms; assimp reads the text back.
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/tests/exchange/DXFTestHilfen.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <stdexcept>
#include <string_view>

using namespace kelvo::cad;
using namespace meshtest;

namespace {

// Keeps the lines that start with `anfang`, in file order and without their line end. Callers pass
// the space after the keyword, so that "v " does not also catch the "vn " lines.
std::vector<std::string> zeilen(const std::string& text, const std::string& anfang) {
    std::vector<std::string> out;
    std::istringstream ein(text);
    for (std::string z; std::getline(ein, z);)
        if (z.rfind(anfang, 0) == 0) out.push_back(z);
    return out;
}

} // namespace

TEST(CADOBJExport, TwoTrianglesOnOneLayer) {
    const auto text =
        CADOBJExport::obj({mesh("a", "grundriss", dreieck()), mesh("b", "grundriss", dreieck(5))});
    EXPECT_EQ(
        text.rfind("# KelvoCAD 0.7.5-alpha \u2014 OBJ-Export\n"
                   "# Einheiten: mm, Y-up (Modell-z nach oben); Ebenen als Gruppen, Bauteile als Objekte\n"
                   "g grundriss\no a\nv 0.000 0.000 0.000\n",
                   0),
        0u);
    EXPECT_EQ(zeilen(text, "g ").size(), 1u);
    EXPECT_EQ(zeilen(text, "o ").size(), 2u);
    EXPECT_EQ(zeilen(text, "v ").size(), 6u);
    EXPECT_EQ(zeilen(text, "vn ").size(), 6u);
    // Vertex numbers run on through the whole text, not per mesh: the second triangle starts at 4.
    // Each vertex has its own normal, so both indices are equal, and the empty middle field means
    // no texture index.
    EXPECT_EQ(zeilen(text, "f "), (std::vector<std::string>{"f 1//1 2//2 3//3", "f 4//4 5//5 6//6"}));
    EXPECT_EQ(zeilen(text, "vn ")[0], "vn 0.0000 1.0000 0.0000");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

TEST(CADOBJExport, GroupLinePerLayerChangeAndNoneForEmptyFirstLayer) {
    const auto text = CADOBJExport::obj({mesh("0", "", dreieck()), mesh("1", "A", dreieck()),
                                         mesh("2", "B", dreieck()), mesh("3", "A", dreieck())});
    // The bare "g" would also catch a group line with an empty name, so the missing first line is
    // really tested. A comes twice, because a group line follows a change of layer and not the
    // first use of a name.
    EXPECT_EQ(zeilen(text, "g"), (std::vector<std::string>{"g A", "g B", "g A"}));
}

TEST(CADOBJExport, ShortMeshWritesVerticesWithoutFacesAndStillCounts) {
    auto kurz = dreieck();
    // Six values are two vertices, too few for a face. They still take numbers 1 and 2, so the
    // next mesh's face begins at 3.
    kurz.resize(6);
    const auto text = CADOBJExport::obj({mesh("kurz", "L", kurz), mesh("d", "L", dreieck())});
    EXPECT_EQ(zeilen(text, "v ").size(), 5u);
    EXPECT_EQ(zeilen(text, "f "), (std::vector<std::string>{"f 3//3 4//4 5//5"}));
}

TEST(CADOBJExport, NumbersIgnoreTheLocaleAndNamesLoseControlCharacters) {
    // setlocale returns null when the locale is not installed. The pointer only tells whether the
    // switch worked, and below whether it has to be undone.
    const char* alt = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Without a comma locale the test would pass for the wrong reason.
    if (!alt) KELVO_WERKZEUG_FEHLT("no German locale (locales-all)");
    auto m = mesh("Tür\t1\n", "Ebene\r2", {1000, -250.5, 0, -0.0001, 0, 0, 0, 0, 0});
    // Small enough to round to zero at four decimals, but its sign has to survive.
    m.normalen[0] = -0.00001;
    const auto text = CADOBJExport::obj({m});
    // The locale holds for the whole process, so it is put back before later tests format numbers.
    if (alt) std::setlocale(LC_NUMERIC, "C");
    // (x, y, z) is written as (x, z, −y).
    EXPECT_EQ(zeilen(text, "v ")[0], "v 1000.000 0.000 250.500");
    // -0.0001 rounds to zero and keeps its minus, whereas the last value, the negated y of 0, is
    // written without one.
    EXPECT_EQ(zeilen(text, "v ")[1], "v -0.000 0.000 0.000");
    EXPECT_EQ(zeilen(text, "vn ")[0], "vn -0.0000 1.0000 0.0000");
    // Each control character becomes one space, the final newline included, hence the trailing
    // blank. Left as it was, that newline would split the record in two.
    EXPECT_EQ(zeilen(text, "o "), (std::vector<std::string>{"o Tür 1 "}));
    EXPECT_EQ(zeilen(text, "g "), (std::vector<std::string>{"g Ebene 2"}));
}

TEST(CADOBJExport, EmptyListIsRefused) {
    EXPECT_THROW(CADOBJExport::obj({}), CAD3DExportFehler);
}

// Handed on while it is made, the text is the same, piece for piece in order, whether it is made on
// one thread (few runs) or many (a big mesh of several runs and many small ones); a writer that fails
// stops the making and its error reaches the caller.
TEST(CADOBJExport, TextHandedOnAsItIsMadeIsTheSame) {
    std::vector<double> gross;
    for (int i = 0; i < 9000; ++i) {
        const auto d = dreieck(i);
        gross.insert(gross.end(), d.begin(), d.end());
    }
    std::vector<CADMesh> viele{mesh("gross", "A", gross)};
    // The first twenty cubes share the layer of the big mesh, so the only layer change after the
    // start falls at w20, in the middle of the small meshes.
    for (int i = 0; i < 40; ++i)
        viele.push_back(mesh("w" + std::to_string(i), i < 20 ? "A" : "B", wuerfel(100 + i)));
    for (const auto& meshes : {std::vector<CADMesh>{mesh("a", "L", dreieck())}, viele}) {
        std::string text;
        std::size_t stuecke = 0;
        CADOBJExport::objSchreiben(meshes, [&](std::string_view s) {
            // The view does not own its bytes, so they are copied within the call.
            text += s;
            ++stuecke;
        });
        // A plain comparison, because EXPECT_EQ would print both long texts on failure.
        EXPECT_TRUE(text == CADOBJExport::obj(meshes));
        EXPECT_EQ(stuecke, CADOBJExport::objTeile(meshes).size());
    }

    // A type of its own, so that only the writer's error, passed through unwrapped, meets the
    // expectation.
    struct Voll : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The index of the call that fails: the first, one early on and one far in. The list must give
    // at least 61 pieces for the last to be reached.
    for (const std::size_t bis : {0, 5, 60}) {
        std::size_t stuecke = 0;
        EXPECT_THROW(CADOBJExport::objSchreiben(viele,
                                                [&](std::string_view) {
                                                    if (stuecke++ == bis) throw Voll("disk full");
                                                }),
                     Voll);
        // With 5, calls 0 to 4 pass and the sixth throws, leaving 6. A further call after the
        // error would raise the count.
        EXPECT_EQ(stuecke, bis + 1);
    }
    EXPECT_THROW(CADOBJExport::objSchreiben({}, [](std::string_view) {}), CAD3DExportFehler);
}

TEST(CADOBJExport, AssimpReadsTwoMeshes) {
    dxftest::TempOrdner ordner;
    const auto pfad = ordner.schreibe(
        "m.obj", CADOBJExport::obj({mesh("a", "grundriss", wuerfel()), mesh("b", "moebel", dreieck(3000))}));
    const auto [status, aus] = dxftest::ausfuehren("assimp info " + pfad);
    ASSERT_EQ(status, 0) << aus;
    EXPECT_NE(aus.find("Meshes:             2"), std::string::npos) << aus;
    // Twelve triangles of the cube and the single one.
    EXPECT_NE(aus.find("Faces:              13"), std::string::npos) << aus;
}
