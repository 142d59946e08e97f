// The whole-model entries of the mesh writers and the print assistant's file bytes.
#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADDruckAssistentExport.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// A wall on each of two storeys.
CADDocument zweiGeschosse() {
    CADDocument d = CADDocument::neu("Zwei");
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    for (const auto& g : d.geschosse) {
        Wand w;
        w.id = UUID::generate();
        w.geschossId = g.id;
        w.ebeneId = d.ebenen[0].id;
        w.achseEnde = {4000, 0};
        w.dicke = 240;
        w.hoehe = 2750;
        d.waende.push_back(w);
    }
    return d;
}

bool keinInhalt(const std::function<void()>& f) {
    try {
        f();
    } catch (const CAD3DExportFehler& e) {
        return e.kind == CAD3DExportFehler::Kind::keinInhalt;
    }
    return false;
}

} // namespace

TEST(CADModellExport, OhneMeshKeinInhaltBeiJedemEintrag) {
    const auto leer = CADDocument::neu("Leer");
    EXPECT_TRUE(keinInhalt([&] { CADSTLExport::stl(leer, CADDruckPreset::fein, {}); }));
    EXPECT_TRUE(keinInhalt([&] { CAD3MFExport::dreimf(leer, CADDruckPreset::standard, {}); }));
    EXPECT_TRUE(keinInhalt([&] { CADGLTFExport::glb(leer, {}); }));
    EXPECT_TRUE(keinInhalt([&] { CADOBJExport::obj(leer, {}); }));
    for (const auto f : alleDruckExportFormate)
        EXPECT_TRUE(keinInhalt([&] { CADDruckAssistentExport::daten(leer, f, CADDruckPreset::schnell); }));
    // Every mesh on a hidden storey is nothing to write either.
    auto d = zweiGeschosse();
    EXPECT_TRUE(keinInhalt([&] { CADOBJExport::obj(d, {d.geschosse[0].id, d.geschosse[1].id}); }));
}

TEST(CADModellExport, AusgeblendetesGeschossFehltUndPresetImKopf) {
    const auto d = zweiGeschosse();
    const auto alle = CADOBJExport::obj(d, {});
    const auto nurOG = CADOBJExport::obj(d, {d.geschosse[0].id});
    EXPECT_NE(alle.find("o " + d.waende[0].id.uuidString()), std::string::npos);
    EXPECT_EQ(nurOG.find("o " + d.waende[0].id.uuidString()), std::string::npos);
    EXPECT_NE(nurOG.find("o " + d.waende[1].id.uuidString()), std::string::npos);
    const auto stl = CADSTLExport::stl(d, CADDruckPreset::fein, {});
    EXPECT_EQ(std::string(stl.begin(), stl.begin() + 41), "KelvoCAD STL (binary) solid=kelvocad-fein");
    // Two closed boxes of 12 triangles.
    EXPECT_EQ(stl.size(), 84u + 50u * 24u);
    // The print assistant's OBJ ignores the fineness.
    const auto a = CADDruckAssistentExport::daten(d, CADDruckExportFormat::obj, CADDruckPreset::fein);
    EXPECT_EQ(a, CADDruckAssistentExport::daten(d, CADDruckExportFormat::obj, CADDruckPreset::schnell));
    EXPECT_EQ(std::string(a.begin(), a.end()), alle);
}
