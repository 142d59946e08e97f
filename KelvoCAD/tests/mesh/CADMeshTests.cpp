// The exchange mesh type: vertex counts, colour JSON, texture bytes and the export error; mesh lists
// read in ranges.
#include "KelvoCAD/mesh/CADMesh.hpp"
#include "KelvoCAD/mesh/CADMeshFolge.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;

// Name, layer, colour, the three lists and the extras have to be given; texture and storey may be left
// out and are then absent.
TEST(CADMesh, InitialisiererVerlangtDieFelder) {
    EXPECT_FALSE(std::is_default_constructible_v<CADMesh>);
    EXPECT_FALSE((std::is_constructible_v<CADMesh, std::string, std::string, CADFarbe>));
    // The short form with seven values goes straight from the texture coordinates to the extras.
    // The comparison below writes out all nine, with both optional values empty, and must give an
    // equal mesh.
    const CADMesh m{"n", "e", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {}, {{"nummer", "1"}}};
    EXPECT_FALSE(m.textur);
    EXPECT_FALSE(m.geschossName);
    EXPECT_EQ(m.extras.at("nummer"), "1");
    EXPECT_EQ(
        m,
        (CADMesh{
            "n", "e", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {}, std::nullopt, std::nullopt, {{"nummer", "1"}}}));
}

TEST(CADMesh, EckenZaehlenAbgerundet) {
    CADMesh m{"n", "e", {}, {}, {}, {}, {}};
    // Nine numbers are three vertices of three coordinates, and three vertices are one triangle.
    m.positionen.assign(9, 0);
    EXPECT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_EQ(m.dreiecksAnzahl(), 1u);
    // Both counts use whole division, 10 / 3 = 3 and 3 / 3 = 1, so code that loops up to them
    // never reaches the stray value.
    m.positionen.push_back(1); // malformed: the tenth value is no vertex
    EXPECT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_EQ(m.dreiecksAnzahl(), 1u);
}

TEST(CADMesh, GleichheitVergleichtTexturBytes) {
    CADMesh a{"n", "e", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {}, std::nullopt, std::nullopt, {}};
    CADMesh b = a;
    EXPECT_EQ(a, b);
    a.textur = CADDruckTextur::ausBild(1, 1, {1, 2, 3, 255});
    // Same size and nearly the same picture; the differing alpha byte alone has to make the meshes
    // unequal.
    b.textur = CADDruckTextur::ausBild(1, 1, {1, 2, 3, 254});
    EXPECT_NE(a, b);
    // With the bytes copied over, the meshes are equal again although each still has its own
    // texture. Content counts, not identity.
    b.textur->rgba = a.textur->rgba;
    EXPECT_EQ(a, b);
}

TEST(CADFarbe, JSONVerlangtAlleKanaeleUndKlemmtNicht) {
    // 1.5 has to survive both directions. Limiting it here would silently change a stored colour.
    const auto j = kodiereJSON(CADFarbe{1.5, 0.25, 0}, JSONPfad{});
    EXPECT_EQ(j.serialized(), R"({"r":1.5,"g":0.25,"b":0})");
    CADFarbe f;
    dekodiereJSON(j, JSONPfad{}, f);
    EXPECT_EQ(f, (CADFarbe{1.5, 0.25, 0}));

    CADFarbe leer;
    // A missing channel is an error and does not become 0. The next case shows that the text "1"
    // is not converted to a number either.
    const auto ohneB = json::JSONValue::parse(R"({"r":1,"g":0})");
    EXPECT_THROW(dekodiereJSON(ohneB, JSONPfad{}, leer), CADJSONFehler);
    const auto text = json::JSONValue::parse(R"({"r":"1","g":0,"b":0})");
    EXPECT_THROW(dekodiereJSON(text, JSONPfad{}, leer), CADJSONFehler);
}

// Only the conversion from a picture builds one.
static_assert(!std::is_default_constructible_v<CADDruckTextur>);
// Even with width, height and bytes at hand a texture can't be put together directly, so the size
// check and premultiplication in ausBild can't be bypassed.
static_assert(!std::is_constructible_v<CADDruckTextur, int, int, std::vector<std::uint8_t>>);

TEST(CADDruckTextur, VormultipliziertUndMindestensEinPixelBreit) {
    // Each colour channel is multiplied by alpha / 255: 200 * 128 / 255 is about 100.4 and becomes
    // 100, and 100 and 50 become 50 and 25. Alpha itself stays 128.
    const auto t = CADDruckTextur::ausBild(1, 1, {200, 100, 50, 128});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rgba, (std::vector<std::uint8_t>{100, 50, 25, 128}));

    // Width 0 is raised to 1, so the picture has 1 * 2 * 4 = 8 bytes even though no input bytes
    // were given.
    const auto schmal = CADDruckTextur::ausBild(0, 2, {});
    ASSERT_TRUE(schmal);
    EXPECT_EQ(schmal->breite, 1);
    EXPECT_EQ(schmal->hoehe, 2);
    EXPECT_EQ(schmal->rgba.size(), 8u);

    // A 2 by 2 picture needs 16 bytes and only 4 are given, so there is no texture. A negative
    // height, unlike a width of 0, is refused as well.
    EXPECT_FALSE(CADDruckTextur::ausBild(2, 2, {1, 2, 3, 4})); // too few bytes
    EXPECT_FALSE(CADDruckTextur::ausBild(1, -1, {}));
}

TEST(CAD3DExportFehler, BeschreibungAusDenTabellen) {
    // The text source is shared state, so it is replaced before the description is asked for. The
    // stub knows a single key, and any other lookup finds nothing.
    CADModellTexte::setzeQuelle([](std::string_view key) -> std::optional<std::string> {
        if (key == "cad.export.fehler.keinInhalt") return "leer";
        return std::nullopt;
    });
    const CAD3DExportFehler f(CAD3DExportFehler::Kind::keinInhalt);
    EXPECT_EQ(f.beschreibung(), "leer");
    EXPECT_EQ(f, CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt));
    // Takes the stub out again for the tests that follow in the same process. The checks above are
    // EXPECT and not ASSERT, so a failure there still reaches this line.
    CADModellTexte::setzeQuelle({});
}

// Writers ask for vertex ranges that need not start or end on a triangle (runs of 16384 vertices).
TEST(CADMeshFolge, GemachteBereicheWieDieListe) {
    constexpr std::size_t dreiecke = 5;
    // Three vertices but only one normal. The list is short on purpose, for the range check on
    // mesh 0 further down.
    const CADMesh gehalten{"gehalten",   "e",          {1, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1}, {},
                           std::nullopt, std::nullopt, {}};
    CADMesh kopf{"gemacht", "", {}, {}, {}, {}, {}};
    // Builds an equal sequence on each call: one is read in ranges, the other is turned into a
    // complete list to compare with.
    const auto folge = [&] {
        // One slot per mesh. Slot 0 stays empty, so mesh 0 uses its stored lists, while mesh 1
        // gets its numbers from the callback.
        std::vector<std::optional<CADMeshFolge::Quelle>> quellen(2);
        quellen[1] = CADMeshFolge::Quelle{
            dreiecke, [](std::size_t von, std::size_t bis, double* pos, double* nor, double* uv) {
                // The callback counts in whole triangles, von included and bis excluded. Each
                // pointer may be null if that list is not wanted, so each one is tested and
                // advanced separately.
                for (std::size_t t = von; t < bis; ++t)
                    for (std::size_t k = 0; k < 9; ++k) {
                        // Each value encodes its own place in the list, so a range shifted by even
                        // one number is noticed. Triangle 2 with k = 4 gives position 22, normal
                        // -22 and texture coordinate 0.5 * 16 = 8.
                        if (pos) *pos++ = static_cast<double>(9 * t + k);
                        if (nor) *nor++ = -static_cast<double>(9 * t + k);
                        if (uv && k < 6) *uv++ = 0.5 * static_cast<double>(6 * t + k);
                    }
            }};
        return CADMeshFolge({gehalten, kopf}, std::move(quellen));
    };
    const CADMeshFolge f = folge();
    EXPECT_FALSE(f.gemacht(0));
    EXPECT_TRUE(f.gemacht(1));
    EXPECT_EQ(f.eckenAnzahl(1), 3 * dreiecke);
    EXPECT_TRUE(f.mitUV(1));
    EXPECT_FALSE(f.mitUV(0));

    // One buffer serves all ranges, so the values of a range are checked before the next one is
    // requested.
    CADMeshFolge::Puffer puffer;
    // A short normal list stays short: the writers fill the rest with zeros.
    const auto g = f.bereich(0, 1, 3, puffer);
    EXPECT_EQ(g.positionen[0], 1.0);
    EXPECT_EQ(g.normalenZahl, 0u);
    EXPECT_EQ(g.uvs, nullptr);

    const auto liste = folge().alsListe();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0], gehalten);
    const CADMesh& m = liste[1];
    EXPECT_EQ(m.name, "gemacht");
    ASSERT_EQ(m.positionen.size(), 9 * dreiecke);
    ASSERT_EQ(m.uvs.size(), 6 * dreiecke);
    // The whole list, one vertex inside a triangle, a range that cuts triangles at both ends, one
    // that starts in the middle, and the last vertex alone. The range from 2 to 7 touches
    // triangles 0 to 2, though only triangle 1 lies completely inside it.
    for (const auto& [von, bis] :
         std::vector<std::pair<std::size_t, std::size_t>>{{0, 15}, {1, 2}, {2, 7}, {4, 15}, {14, 15}}) {
        const auto b = f.bereich(1, von, bis, puffer);
        // normalenZahl counts single numbers, three per vertex, and not vertices.
        EXPECT_EQ(b.normalenZahl, 3 * (bis - von));
        for (std::size_t i = 0; i < 3 * (bis - von); ++i) {
            EXPECT_EQ(b.positionen[i], m.positionen[3 * von + i]) << von << "–" << bis;
            EXPECT_EQ(b.normalen[i], m.normalen[3 * von + i]) << von << "–" << bis;
        }
        for (std::size_t i = 0; i < 2 * (bis - von); ++i)
            EXPECT_EQ(b.uvs[i], m.uvs[2 * von + i]) << von << "–" << bis;
    }
    // A writer of one list gets only that one made.
    const auto nur = f.bereich(1, 2, 7, puffer, CADMeshFolge::normalen);
    EXPECT_EQ(nur.positionen, nullptr);
    EXPECT_EQ(nur.uvs, nullptr);
    ASSERT_EQ(nur.normalenZahl, 15u);
    // Five vertices have 15 numbers. The last of them is number 3 * 2 + 14 = 20 of the full list.
    EXPECT_EQ(nur.normalen[14], m.normalen[6 + 14]);
}

TEST(CADMeshFolge, PruefeZahlenAuchInGemachten) {
    std::vector<std::optional<CADMeshFolge::Quelle>> quellen(1);
    // A corner beyond the float range in the second triangle, a NaN normal in the first.
    quellen[0] =
        CADMeshFolge::Quelle{2, [](std::size_t von, std::size_t bis, double* pos, double* nor, double* uv) {
                                 for (std::size_t t = von; t < bis; ++t)
                                     for (int k = 0; k < 9; ++k) {
                                         // 1e39 is a valid double, but a float ends at about
                                         // 3.4e38.
                                         if (pos) *pos++ = t == 1 && k == 4 ? 1e39 : 1.0;
                                         if (nor) *nor++ = t == 0 && k == 0 ? std::nan("") : 0.0;
                                         if (uv && k < 6) *uv++ = 0;
                                     }
                             }};
    const CADMeshFolge folge({CADMesh{"", "", {}, {}, {}, {}, {}}}, std::move(quellen));
    EXPECT_THROW(pruefeZahlen(folge), CAD3DExportFehler);
    // With the limit raised to the double range, 1e39 is accepted. The NaN normal is still there,
    // so it is the last argument that lets it pass.
    EXPECT_NO_THROW(pruefeZahlen(folge, std::numeric_limits<double>::max(), true));
    // The NaN is tolerated again, so this time the throw can only come from the position beyond
    // the float range.
    EXPECT_THROW(pruefeZahlen(folge, std::numeric_limits<float>::max(), true), CAD3DExportFehler);
}
