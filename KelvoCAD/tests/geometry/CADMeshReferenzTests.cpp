// Mesh references: defaults, edges and the JSON form with its Base64 rule.
#include "KelvoCAD/model/CADMeshReferenz.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::json::JSONValue;

// All nine values have to be passed by the caller; the defaults tested below come from reading
// JSON, not from a constructor.
static_assert(!std::is_default_constructible_v<CADMeshReferenz>);

TEST(CADMeshReferenz, LeeresObjektGibtVorgaben) {
    const auto a = ausJSON<CADMeshReferenz>(JSONValue::parse("{}"));
    // A null name counts as absent and an unknown key is ignored. A present value of the wrong
    // type is different: the last check of this test expects it to throw.
    const auto b = ausJSON<CADMeshReferenz>(JSONValue::parse(R"({"name": null, "fremd": 1})"));
    EXPECT_EQ(a.name, "Referenz");
    EXPECT_EQ(b.name, "Referenz");
    EXPECT_FALSE(a.id == b.id); // a fresh id each time
    EXPECT_TRUE(a.quelle.empty());
    EXPECT_EQ(a.eckenAnzahl(), 0u);
    EXPECT_TRUE(a.kanten().empty());
    EXPECT_FALSE(a.massstab || a.quelleURL || a.fremddatei || a.lizenz);
    EXPECT_EQ(a.farbe(), (CADFarbe{0.95, 0.55, 0.1}));
    EXPECT_THROW(ausJSON<CADMeshReferenz>(JSONValue::parse(R"({"positionen": "x"})")), CADJSONFehler);
}

TEST(CADMeshReferenz, KantenUndEcken) {
    CADMeshReferenz m(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt);
    // Twenty numbers make six whole corners and leave two over, which are not counted. Six corners
    // are two triangles and therefore six edges.
    for (int i = 0; i < 20; ++i)
        m.positionen.push_back(i);
    EXPECT_EQ(m.eckenAnzahl(), 6u);
    const auto k = m.kanten();
    ASSERT_EQ(k.size(), 6u);
    EXPECT_EQ(k[0], (std::pair{CADPoint3D{0, 1, 2}, CADPoint3D{3, 4, 5}}));
    // The third edge of a triangle runs from its last corner back to its first, here from corner 2
    // to corner 0.
    EXPECT_EQ(k[2], (std::pair{CADPoint3D{6, 7, 8}, CADPoint3D{0, 1, 2}}));
    EXPECT_EQ(k[5], (std::pair{CADPoint3D{15, 16, 17}, CADPoint3D{9, 10, 11}}));
    // Two triangles sharing an edge list it twice.
    CADMeshReferenz z(UUID::generate(), "Referenz", "",
                      {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {}, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt);
    const auto e = z.kanten();
    EXPECT_EQ(e[1], (std::pair{CADPoint3D{1, 0, 0}, CADPoint3D{0, 1, 0}}));
    EXPECT_EQ(e[5], (std::pair{CADPoint3D{0, 1, 0}, CADPoint3D{1, 0, 0}}));
}

TEST(CADMeshReferenz, JSONRundreiseUndFremddatei) {
    // The seven bytes include a zero and 255, so text handling that stops at a zero or expects
    // valid characters would lose data.
    CADMeshReferenz m(UUID::generate(), "Sofa", "modelle/sofa.stl", {0, 0, 0, 1000, 0, 0, 0, 1000.5, 0},
                      {0, 0, 1, 0, 0, 1, 0, 0, 1}, 25.4, std::nullopt,
                      std::vector<std::uint8_t>{'s', 'o', 'l', 'i', 'd', 0, 255}, "CC-BY 4.0");
    const JSONValue mitEndung = zuJSON(m);
    const auto& o = *mitEndung.asObject();
    // The foreign file is left out while quelle ends in ".stl", and so is the unset quelleURL. The
    // order of the keys is part of the check.
    EXPECT_EQ(o.keys(), (std::vector<std::string>{"id", "name", "quelle", "positionen", "normalen",
                                                  "massstab", "lizenz"}));
    EXPECT_EQ(o.get("id")->stringValue(), m.id.uuidString());

    // Without the file extension the bytes are written. Seven bytes are two groups of three and
    // one left over, hence the two padding signs in the expected text.
    m.quelle = "sofa";
    const JSONValue ohneEndung = zuJSON(m);
    EXPECT_EQ(ohneEndung.asObject()->get("fremddatei")->stringValue(), "c29saWQA/w==");
    const auto zurueck = ausJSON<CADMeshReferenz>(JSONValue::parse(ohneEndung.serialized()));
    EXPECT_EQ(zurueck, m);
    // Every length of byte tail survives Base64.
    for (std::size_t n = 0; n < 5; ++n) {
        // For n = 0 the field holds an empty list, which must not come back as an absent one. The
        // source still has no extension here, otherwise the bytes would not be written.
        m.fremddatei = std::vector<std::uint8_t>(n, 0xA5);
        EXPECT_EQ(ausJSON<CADMeshReferenz>(zuJSON(m)).fremddatei, m.fremddatei) << n;
    }
    // Three characters are no full group of four; the next text has the right length but a padding
    // sign in the middle.
    EXPECT_THROW(ausJSON<CADMeshReferenz>(JSONValue::parse(R"({"fremddatei": "abc"})")), CADJSONFehler);
    EXPECT_THROW(ausJSON<CADMeshReferenz>(JSONValue::parse(R"({"fremddatei": "a=bc"})")), CADJSONFehler);
}
