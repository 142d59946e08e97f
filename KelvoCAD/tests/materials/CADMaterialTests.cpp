// Materials: JSON repairs, the built-in catalogue, the lookup and the controller's copy of a built-in.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace kelvo::cad {
namespace {

json::JSONValue parse(const std::string& text) {
    return json::JSONValue::parse(text);
}

// Goes through the same decoding as a stored document. Depending on the field and the kind of
// error, a bad value is either repaired or reported as CADJSONFehler, and the tests below fix
// which is which.
CADMaterial lies(const std::string& text) {
    return ausJSON<CADMaterial>(parse(text));
}

// Has to stay equal to the id of the third catalogue entry, in upper case as uuidString() returns
// it. The lookup and controller tests use it to address the built-in concrete.
const std::string betonId = "CADD0003-0000-4000-8000-000000000003";

TEST(CADMaterial, FehlendeUndUngueltigeWerteWerdenRepariert) {
    // Only the id is given, so each value checked next is the default for a missing key.
    const auto m = lies(R"({"id":")" + betonId + R"("})");
    EXPECT_EQ(m.name, "Material");
    EXPECT_EQ(m.farbe, (CADFarbe{0.8, 0.8, 0.8}));
    EXPECT_EQ(m.musterArt, CADMaterial::MusterArt::ohne);
    EXPECT_EQ(m.skalierung, 500);
    EXPECT_EQ(m.richtungGrad, 0);

    // rest is pasted behind the id inside the JSON object, so it must hold complete key and value
    // pairs without braces.
    struct Fall {
        std::string rest;
        CADMaterial::MusterArt art;
        double skalierung;
        double richtung;
    };
    // An unknown pattern name becomes ohne, and a scale of 0 or below becomes 500. The direction
    // is not normalised: 725 stays 725 and is not reduced to 5.
    for (const auto& f : std::vector<Fall>{
             {R"("musterArt":"marmor")", CADMaterial::MusterArt::ohne, 500, 0},
             {R"("musterArt":"metall","skalierung":0)", CADMaterial::MusterArt::metall, 500, 0},
             {R"("skalierung":-20,"richtungGrad":725)", CADMaterial::MusterArt::ohne, 500, 725},
             {R"("musterArt":"holz","skalierung":12.5)", CADMaterial::MusterArt::holz, 12.5, 0},
         }) {
        const auto g = lies(R"({"id":")" + betonId + R"(",)" + f.rest + "}");
        EXPECT_EQ(g.musterArt, f.art) << f.rest;
        EXPECT_EQ(g.skalierung, f.skalierung) << f.rest;
        EXPECT_EQ(g.richtungGrad, f.richtung) << f.rest;
    }
    // Repair also applies to materials made in code. NaN needs its own attention, because every
    // ordered comparison with it is false and a test for "<= 0" would let it pass.
    EXPECT_EQ(CADMaterial::erstelle(UUID::generate(), "x", {}, CADMaterial::MusterArt::putz,
                                    std::numeric_limits<double>::quiet_NaN(), 0)
                  .skalierung,
              500);
    // The constructor repairs just as erstelle does, so neither way leads to a material with an
    // unusable scale.
    EXPECT_EQ(CADMaterial(UUID::generate(), "x", {}, CADMaterial::MusterArt::putz, -3, 0).skalierung, 500);
    // A material is made with all six fields; there is no empty one.
    static_assert(!std::is_default_constructible_v<CADMaterial>);
}

TEST(CADMaterial, KodiertAlleSechsSchluesselInTabellenreihenfolge) {
    // Starts from two invalid values to show that the repaired ones are written, not the original
    // text.
    const auto m = lies(R"({"id":")" + betonId + R"(","musterArt":"gibtsnicht","skalierung":-1})");
    const auto j = zuJSON(m);
    std::vector<std::string> schluessel;
    j.asObject()->forEach([&](const std::string& k, const json::JSONValue&) { schluessel.push_back(k); });
    // The order of the keys is compared too, so reordering them in the encoder fails here even if
    // the content is the same.
    EXPECT_EQ(schluessel,
              (std::vector<std::string>{"id", "name", "farbe", "musterArt", "skalierung", "richtungGrad"}));
    EXPECT_EQ(j.asObject()->get("musterArt")->stringValue(), std::optional<std::string>("ohne"));
    EXPECT_EQ(j.asObject()->get("skalierung")->doubleValue(), std::optional<double>(500));
    EXPECT_EQ(ausJSON<CADMaterial>(j), m);
}

TEST(CADMaterial, FehlendeIdOderKaputterWertScheitert) {
    // The line between repair and failure: a missing colour gets the default, but one without its
    // blue channel throws. An unknown pattern name is repaired, but a number in its place throws,
    // and so does text for the scale.
    for (const std::string& text : std::vector<std::string>{
             R"({"name":"x"})",
             R"({"id":"kein-uuid"})",
             R"({"id":")" + betonId + R"(","farbe":{"r":1,"g":1}})",
             R"({"id":")" + betonId + R"(","musterArt":3})",
             R"({"id":")" + betonId + R"(","skalierung":"gross"})",
         }) {
        EXPECT_THROW(lies(text), CADJSONFehler) << text;
    }
}

TEST(CADMaterialKatalog, EingebauteInKatalogreihenfolge) {
    const auto& alle = CADMaterialKatalog::alle();
    // ASSERT, because the fixed positions 2 and 4 are read below.
    ASSERT_EQ(alle.size(), 5u);
    std::vector<std::string> namen;
    for (const auto& m : alle)
        namen.push_back(m.name);
    EXPECT_EQ(namen, (std::vector<std::string>{"Holz", "Putz", "Beton", "Metall", "Uni weiß"}));
    EXPECT_EQ(alle[2].id.uuidString(), betonId);
    EXPECT_EQ(alle[4].id.uuidString(), "CADD0005-0000-4000-8000-000000000005");
    EXPECT_EQ(CADMaterialKatalog::putz().skalierung, 300);
    EXPECT_EQ(CADMaterialKatalog::metall().farbe, (CADFarbe{0.70, 0.72, 0.76}));
}

TEST(CADMaterialKatalog, DokumentVerdecktEingebautesErsterGewinnt) {
    const UUID id = *UUID::parse(betonId);
    CADDocument leer = testhilfen::leeresDokument();
    // An empty document hides nothing, so the built-in is found. An id known to neither side gives
    // no material instead of a default one.
    EXPECT_EQ(CADMaterialKatalog::material(id, leer)->name, "Beton");
    EXPECT_FALSE(CADMaterialKatalog::material(UUID::generate(), leer));

    CADDocument d = testhilfen::leeresDokument();
    // The document holds raw JSON that is decoded on lookup, so an entry with only id and name is
    // enough. Both entries share the id of the built-in, and the earlier one has to win.
    d.materialien.push_back(CADRohElement{parse(R"({"id":")" + betonId + R"(","name":"Sichtbeton"})")});
    d.materialien.push_back(CADRohElement{parse(R"({"id":")" + betonId + R"(","name":"Zweiter"})")});
    EXPECT_EQ(CADMaterialKatalog::material(id, d)->name, "Sichtbeton");
}

TEST(CADMaterialKatalog, ControllerLegtBeimBearbeitenEinerEingebautenEineKopieAn) {
    // Comes before c is constructed, so that c starts out with the catalogue attached.
    CADMaterialKatalog::alsStandardAnbinden();
    CADWerkzeugController c;
    const UUID id = *UUID::parse(betonId);
    // Taken as a baseline, so the check below counts only the step added by this edit and not what
    // a new controller may already have.
    const int schritte = c.anzahlUndoSchritte();
    c.materialAktualisieren(
        id, [](CADRohElement& m) { m.json.asObject()->set("name", json::JSONValue("Mein Beton")); });
    // The document had no entry for this id. The edit has to put the built-in into it under the
    // same id before the callback changes the name, all as one undo step.
    ASSERT_EQ(c.dokument().materialien.size(), 1u);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    const auto m = CADMaterialKatalog::material(id, c.dokument());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Mein Beton");
    EXPECT_EQ(m->skalierung, 800); // the rest comes from the built-in

    // A second edit changes the copy in place.
    c.materialAktualisieren(
        id, [](CADRohElement& m) { m.json.asObject()->set("richtungGrad", json::JSONValue::number(30.0)); });
    // The id is now found in the document, so no second copy may appear beside the first.
    ASSERT_EQ(c.dokument().materialien.size(), 1u);
    EXPECT_EQ(CADMaterialKatalog::material(id, c.dokument())->richtungGrad, 30);

    CADWerkzeugController einzeln;
    // Clears the source of built-ins, which leaves anbinden on the next line as the only way for
    // this controller to get them.
    einzeln.eingebauteMaterialien = nullptr;
    CADMaterialKatalog::anbinden(einzeln);
    // The callback changes nothing, yet the copy is still made: asking to edit a built-in is
    // enough.
    einzeln.materialAktualisieren(CADMaterialKatalog::holz().id, [](CADRohElement&) {});
    EXPECT_EQ(einzeln.dokument().materialien.size(), 1u);
}

} // namespace
} // namespace kelvo::cad
