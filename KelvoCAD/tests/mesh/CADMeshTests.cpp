// The exchange mesh type: vertex counts, colour JSON, texture bytes and the export error.
#include "KelvoCAD/mesh/CADMesh.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;

TEST(CADMesh, EckenZaehlenAbgerundet) {
    CADMesh m;
    m.positionen.assign(9, 0);
    EXPECT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_EQ(m.dreiecksAnzahl(), 1u);
    m.positionen.push_back(1); // malformed: the tenth value is no vertex
    EXPECT_EQ(m.eckenAnzahl(), 3u);
    EXPECT_EQ(m.dreiecksAnzahl(), 1u);
}

TEST(CADMesh, GleichheitVergleichtTexturBytes) {
    CADMesh a{"n", "e", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {}, std::nullopt, std::nullopt, {}};
    CADMesh b = a;
    EXPECT_EQ(a, b);
    a.textur = CADDruckTextur{1, 1, {1, 2, 3, 4}};
    b.textur = CADDruckTextur{1, 1, {1, 2, 3, 5}};
    EXPECT_NE(a, b);
    b.textur->rgba[3] = 4;
    EXPECT_EQ(a, b);
}

TEST(CADFarbe, JSONVerlangtAlleKanaeleUndKlemmtNicht) {
    const auto j = kodiereJSON(CADFarbe{1.5, 0.25, 0}, JSONPfad{});
    EXPECT_EQ(j.serialized(), R"({"r":1.5,"g":0.25,"b":0})");
    CADFarbe f;
    dekodiereJSON(j, JSONPfad{}, f);
    EXPECT_EQ(f, (CADFarbe{1.5, 0.25, 0}));

    CADFarbe leer;
    const auto ohneB = json::JSONValue::parse(R"({"r":1,"g":0})");
    EXPECT_THROW(dekodiereJSON(ohneB, JSONPfad{}, leer), CADJSONFehler);
    const auto text = json::JSONValue::parse(R"({"r":"1","g":0,"b":0})");
    EXPECT_THROW(dekodiereJSON(text, JSONPfad{}, leer), CADJSONFehler);
}

TEST(CADDruckTextur, VormultipliziertUndMindestensEinPixelBreit) {
    const auto t = CADDruckTextur::ausBild(1, 1, {200, 100, 50, 128});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rgba, (std::vector<std::uint8_t>{100, 50, 25, 128}));

    const auto schmal = CADDruckTextur::ausBild(0, 2, {});
    ASSERT_TRUE(schmal);
    EXPECT_EQ(schmal->breite, 1);
    EXPECT_EQ(schmal->hoehe, 2);
    EXPECT_EQ(schmal->rgba.size(), 8u);

    EXPECT_FALSE(CADDruckTextur::ausBild(2, 2, {1, 2, 3, 4})); // too few bytes
    EXPECT_FALSE(CADDruckTextur::ausBild(1, -1, {}));
}

TEST(CAD3DExportFehler, BeschreibungAusDenTabellen) {
    CADModellTexte::setzeQuelle([](std::string_view key) -> std::optional<std::string> {
        if (key == "cad.export.fehler.keinInhalt") return "leer";
        return std::nullopt;
    });
    const CAD3DExportFehler f(CAD3DExportFehler::Kind::keinInhalt);
    EXPECT_EQ(f.beschreibung(), "leer");
    EXPECT_EQ(f, CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt));
    CADModellTexte::setzeQuelle({});
}
