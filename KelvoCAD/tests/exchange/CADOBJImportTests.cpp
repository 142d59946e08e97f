// OBJ reader: axes, fan triangulation, the index rule, refusals.
#include "KelvoCAD/exchange/CADOBJImport.hpp"

#include <gtest/gtest.h>

namespace cad_obj_import_tests {

using namespace kelvo::cad;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

CADMeshReferenz lies(const std::string& text) {
    return CADOBJImport::lesen(bytes(text), "o", "o.obj");
}

std::size_t dreiecke(const std::string& text) {
    return lies(text).positionen.size() / 9;
}

CADOBJImport::Fehler::Kind fehlerVon(const std::string& text) {
    try {
        lies(text);
    } catch (const CADOBJImport::Fehler& f) {
        return f.kind;
    }
    ADD_FAILURE() << "expected an error";
    return {};
}

const std::string vier = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

} // namespace

TEST(CADOBJImport, TurnsYUpToZUpAndKeepsTheBytes) {
    const std::string text = "# z-up, says the comment\nv 0 0 0\nv 1 0 0 1.0\nv 0 1 0 0.5 0.5 0.5\nvn 0 0 1\n"
                             "f 1/1/1 2//1 3/7\n";
    const auto ref = lies(text);
    EXPECT_EQ(ref.positionen, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ref.normalen, (std::vector<double>{0, -1, 0, 0, -1, 0, 0, -1, 0}));
    EXPECT_EQ(ref.fremddatei, bytes(text));
    EXPECT_EQ(ref.name, "o");
    EXPECT_EQ(ref.quelle, "o.obj");
}

TEST(CADOBJImport, FacesAndIndices) {
    EXPECT_EQ(dreiecke(vier + "f 1 2 3 4\n"), 2u);
    EXPECT_EQ(dreiecke(vier + "v 2 2 0\nv 3 3 0\nf 1 2 3 4 5 6\n"), 4u);
    EXPECT_EQ(lies(vier + "f -4 -3 -2\n").positionen, lies(vier + "f 1 2 3\n").positionen);
    EXPECT_EQ(lies(vier + "f 1 2 0 3\n").positionen, lies(vier + "f 1 2 3\n").positionen);
    // Vertex 5 is not read yet at the face, so only three corners remain.
    EXPECT_EQ(dreiecke(vier + "f 1 2 3 5\nv 9 9 9\n"), 1u);
    // Out-of-range and unreadable words are dropped, huge ones included.
    EXPECT_EQ(dreiecke(vier + "f 1 2 x -5 99999999999999999999 -9223372036854775808 3\n"), 1u);
    // A decimal comma skips the vertex line and the later vertices move up.
    const auto r = lies("v 0 0 0\nv 1,5 2 3\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    EXPECT_EQ(r.positionen, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // Non-finite vertices and those beyond the model keep their numbers, so the later ones stay in
    // place; a face naming one of them is left out whole, not reshaped without it.
    EXPECT_EQ(lies("v nan 0 0\nv inf 0 0\nv 0 1e300 0\nv 0 0 -2e9\nv 1e400 0 0\n" + vier +
                   "f 6 7 8\nf 6 7 8 1\nf 7 8 2 9\nf -1 -2 -9\n")
                  .positionen,
              lies(vier + "f 1 2 3\n").positionen);
}

TEST(CADOBJImport, WordsAreTrimmedOfOtherWhiteSpace) {
    const std::string nbsp = "\u00A0";
    EXPECT_EQ(lies("v 0 0 0" + nbsp + "\nv 1" + nbsp + " 0 0\nv 0 1 0\nf " + nbsp + "1 2 3" + nbsp + "\n")
                  .positionen,
              lies("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n").positionen);
}

TEST(CADOBJImport, Refusals) {
    EXPECT_EQ(fehlerVon("v\t0\t0\t0\nv\t1\t0\t0\nv\t0\t1\t0\nf 1 2 3\n"),
              CADOBJImport::Fehler::Kind::keinOBJ);
    EXPECT_EQ(fehlerVon(std::string("v 0 0 0\xff\n")), CADOBJImport::Fehler::Kind::keinOBJ);
    EXPECT_EQ(fehlerVon(""), CADOBJImport::Fehler::Kind::keinOBJ);
    EXPECT_EQ(fehlerVon("V 0 0 0\nV 1 0 0\nV 0 1 0\nF 1 2 3\n"), CADOBJImport::Fehler::Kind::keinOBJ);
    EXPECT_EQ(fehlerVon("# a v note\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF 1 2 3\n"),
              CADOBJImport::Fehler::Kind::keineFlaechen);
    EXPECT_EQ(fehlerVon(vier), CADOBJImport::Fehler::Kind::keineFlaechen);
    EXPECT_EQ(fehlerVon(vier + "f 1 2\nf 1 1\n"), CADOBJImport::Fehler::Kind::keineFlaechen);
}

} // namespace cad_obj_import_tests
