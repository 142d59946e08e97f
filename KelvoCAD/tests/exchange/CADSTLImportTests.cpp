// STL reader: the binary length rule, ASCII vertex lines, computed normals, refusals.
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/exchange/CADSTLImport.hpp"
#include "KelvoCAD/tests/exchange/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace cad_stl_import_tests {

using namespace kelvo::cad;
using namespace meshtest;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Writes the four bytes of `f` at `at`, lowest first as STL wants, whatever the byte order of the
// machine. The bytes must already exist, as nothing is appended.
void legeFloat(std::vector<std::uint8_t>& d, std::size_t at, float f) {
    const auto b = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        d[at + i] = static_cast<std::uint8_t>(b >> (8 * i));
}

// A binary STL of the given triangles with the header text and a facet normal of (0, 0, -1).
std::vector<std::uint8_t> binaer(const std::vector<std::vector<float>>& dreiecke,
                                 const std::string& kopf = "") {
    // Everything starts as zero, so the attribute bytes and the x and y of each normal need no
    // writing.
    std::vector<std::uint8_t> d(84 + 50 * dreiecke.size(), 0);
    // The header text must fit into 80 bytes, or it would run into the count.
    std::copy(kopf.begin(), kopf.end(), d.begin());
    // Only the lowest of the four count bytes is set, which limits the helper to 255 triangles.
    d[80] = static_cast<std::uint8_t>(dreiecke.size());
    for (std::size_t i = 0; i < dreiecke.size(); ++i) {
        legeFloat(d, 84 + 50 * i + 8, -1);
        // The corners begin at 96, after the 84 bytes of the file head and the 12 of the normal.
        // Each inner list must hold nine values.
        for (int k = 0; k < 9; ++k)
            legeFloat(d, 96 + 50 * i + 4 * k, dreiecke[i][k]);
    }
    return d;
}

// Gives the kind of the refusal. Input that is read without one is recorded as a failure, and
// exceptions of another type pass through to the test.
CADSTLImport::Fehler::Kind fehlerVon(const std::vector<std::uint8_t>& d) {
    try {
        CADSTLImport::lesen(d, "n", "n.stl");
    } catch (const CADSTLImport::Fehler& f) {
        return f.kind;
    }
    ADD_FAILURE() << "expected keinSTL";
    return {};
}

} // namespace

TEST(CADSTLImport, BinaryTriangleWithSolidHeaderIsReadAsBinary) {
    const auto d = binaer({{0, 0, 0, 1, 0, 0, 0, 1, 0}}, "solid pretending text");
    // 84 + 50 * 1 = 134: the length fits the count, and that outweighs a header that begins like
    // an ASCII file.
    ASSERT_EQ(d.size(), 134u);
    const auto ref = CADSTLImport::lesen(d, "Teil", "teil.stl");
    EXPECT_EQ(ref.name, "Teil");
    EXPECT_EQ(ref.quelle, "teil.stl");
    EXPECT_EQ(ref.positionen, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    // The winding decides, not the stored facet normal (0, 0, -1).
    EXPECT_EQ(ref.normalen, (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_FALSE(ref.fremddatei);
    EXPECT_FALSE(ref.massstab);
}

TEST(CADSTLImport, ReadsBackTheOwnWriter) {
    const auto d = CADSTLExport::stl({mesh("w", "", wuerfel())}, "w");
    const auto ref = CADSTLImport::lesen(d, "w", "w.stl");
    // Exact equality holds although the file stores 32-bit floats, because the cube's coordinates
    // fit into them without rounding.
    EXPECT_EQ(ref.positionen, wuerfel());
    EXPECT_EQ(ref.normalen.size(), ref.positionen.size());
}

TEST(CADSTLImport, AsciiVertexLinesCutToWholeTriangles) {
    std::string text = "solid x\r\n";
    // Seven vertices make two triangles with one left over. The capital keyword, the indentation,
    // the tab and the CRLF ends must all be accepted.
    for (int i = 0; i < 7; ++i)
        text += "  VERTEX " + std::to_string(i) + " 0\t" + std::to_string(i * i) + "\r\n";
    // None of these lines may complete a third triangle with the vertex left over.
    text += "vertex 1,5 0 0\nvertex nan 0 0\nvertex 1 2\nendsolid x\n";
    const auto ref = CADSTLImport::lesen(bytes(text), "a", "a.stl");
    ASSERT_EQ(ref.positionen.size(), 18u);
    // Index 15 is the x of vertex 5 and index 17 its z, 5 * 5 = 25, so the surplus is cut at the
    // end and not at the start.
    EXPECT_EQ(ref.positionen[15], 5);
    EXPECT_EQ(ref.positionen[17], 25);

    // Two equal corners: the fallback normal.
    const auto flach =
        CADSTLImport::lesen(bytes("endsolid\nvertex 1 1 1\nvertex 1 1 1\nvertex +2 3e0 -4\n"), "f", "f.stl");
    // The first edge has no length, so the cross product is zero. The text also shows that
    // "endsolid" alone is enough to count as ASCII, and that "+2" and "3e0" are read as numbers.
    EXPECT_EQ(flach.normalen, (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST(CADSTLImport, WordsAreTrimmedOfOtherWhiteSpace) {
    // A no-break space stays inside a word when splitting, and is then trimmed from it.
    const std::string nbsp = "\u00A0";
    // The space sits once behind the keyword, once behind a number and once before one.
    const auto ref = CADSTLImport::lesen(
        bytes("solid\nvertex" + nbsp + " 0 0 0\nvertex 1" + nbsp + " 0 0\nvertex 0 " + nbsp + "1 0\n"), "n",
        "n.stl");
    EXPECT_EQ(ref.positionen, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST(CADSTLImport, UnreadableInputIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto einByteZuviel = binaer({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
    // 135 bytes no longer match the 134 that one triangle needs.
    einByteZuviel.push_back(0);
    auto abgeschnitten = binaer({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0}});
    // The count of 2 asks for 184 bytes, but 177 are left.
    abgeschnitten.erase(abgeschnitten.end() - 7, abgeschnitten.end());
    auto riesigeAnzahl = binaer({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
    // Sets the highest count byte, which makes the count 4278190081. Fifty times that no longer
    // fits into 32 bits, so a wrapped product must not pass for the real length.
    riesigeAnzahl[83] = 0xFF;
    // The 84 zero bytes do satisfy the length rule with a count of 0, yet a file without triangles
    // is refused as well.
    const std::vector<std::vector<std::uint8_t>> faelle{
        {},
        std::vector<std::uint8_t>(84, 0),                       // count 0
        einByteZuviel,                                          // not binary, not text
        abgeschnitten,                                          // truncated
        riesigeAnzahl,                                          // count far beyond the length
        binaer({{nan, 0, 0, 1, 0, 0, 0, 1, 0}}),                // its only triangle is not finite
        bytes("vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"),    // no "solid"
        bytes("solid\nvertex 0 0 0\nvertex 1 0 0\nendsolid\n"), // two vertices
        {0xFF, 's', 'o', 'l', 'i', 'd'},                        // not UTF-8
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        // Names the index of the case in each failure, also in one recorded inside fehlerVon.
        SCOPED_TRACE(i);
        EXPECT_EQ(fehlerVon(faelle[i]), CADSTLImport::Fehler::Kind::keinSTL);
    }
}

TEST(CADSTLImport, NonFiniteBinaryTriangleIsDroppedAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    const auto ref = CADSTLImport::lesen(
        binaer({{0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, inf, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 1, -2e9f}}),
        "n", "n.stl");
    // Only the first triangle is left: the second has an infinite y, and the third a z that is
    // finite but beyond the model.
    EXPECT_EQ(ref.positionen.size(), 9u);
    // A vertex line beyond the model, or not finite, leaves out its own triangle; the next keeps its corners.
    for (const char* jenseits : {"1e300 0 0", "0 inf 0", "0 0 1e400"}) {
        // If only the bad line were dropped, the five remaining vertices would regroup, and the
        // first triangle would become (0,0,0), (1,0,0), (0,0,0). The expected result is the second
        // triple untouched.
        const auto ascii =
            CADSTLImport::lesen(bytes(std::string("solid\nvertex 0 0 0\nvertex ") + jenseits +
                                      "\nvertex 1 0 0\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"),
                                "a", "a.stl");
        EXPECT_EQ(ascii.positionen, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0})) << jenseits;
    }
}

} // namespace cad_stl_import_tests
