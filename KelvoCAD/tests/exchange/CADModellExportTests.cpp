// The whole-model entries of the mesh writers and the print assistant's file bytes.
#include "KelvoCAD/exchange/CAD3MFExport.hpp"
#include "KelvoCAD/exchange/CADDruckAssistentExport.hpp"
#include "KelvoCAD/exchange/CADGLTFExport.hpp"
#include "KelvoCAD/exchange/CADIFCExport.hpp"
#include "KelvoCAD/exchange/CADOBJExport.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/exchange/CADXFExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <string_view>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// The whole model's package names where the wall overlaps go, nowhere (nullptr) included.
template <typename D> constexpr bool dreimfOhneUeberlappungen = requires(const D& d) {
    CAD3MFExport::dreimf(d, CADDruckPreset::standard, std::set<UUID>{});
};
static_assert(!dreimfOhneUeberlappungen<CADDocument>);
static_assert(requires(const CADDocument& d) {
    CAD3MFExport::dreimf(d, CADDruckPreset::standard, std::set<UUID>{}, nullptr);
});

// A wall on each of two storeys.
CADDocument zweiGeschosse() {
    CADDocument d = CADDocument::neu("Zwei");
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    for (const auto& g : d.geschosse) {
        Wand w(UUID::generate(), g.id, d.ebenen[0].id, CADPoint(), {4000, 0}, 240, 2750,
               WandAusrichtung::mittig, "", "vollwand");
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
    EXPECT_TRUE(keinInhalt([&] { CAD3MFExport::dreimf(leer, CADDruckPreset::standard, {}, nullptr); }));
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

// The print assistant's 3MF is the list entry's package of the meshes at the assistant's fineness: the
// same bytes as the document entry. The list entry takes a fineness and does not use it.
TEST(CADModellExport, DruckAssistentDreimfUeberDieListe) {
    const auto d = zweiGeschosse();
    for (const auto p : {CADDruckPreset::fein, CADDruckPreset::standard, CADDruckPreset::schnell}) {
        const auto liste = CADModellMeshes::meshes(d, p, {});
        const auto paket = CAD3MFExport::dreimf(liste, p);
        EXPECT_EQ(CADDruckAssistentExport::daten(d, CADDruckExportFormat::dreimf, p), paket);
        EXPECT_EQ(CAD3MFExport::dreimf(d, p, {}, nullptr), paket);
        for (const auto anderes : {CADDruckPreset::fein, CADDruckPreset::schnell})
            EXPECT_EQ(CAD3MFExport::dreimf(liste, anderes), paket);
    }
}

// A number no file can hold is refused by every writer before anything is written, wherever it
// stands: in a corner, a normal or a texture coordinate; beyond the float range for STL.
TEST(CADModellExport, KeinWriterSchreibtNichtEndlicheZahlen) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(),
                     inf = std::numeric_limits<double>::infinity();
    const auto dreieck = [] {
        return CADMesh{
            "w", "", {}, {0, 0, 0, 1000, 0, 0, 0, 1000, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1},
            {}};
    };
    std::string geschrieben;
    const auto schreibe = [&](std::string_view t) { geschrieben += t; };
    // Which kind of error the writer threw: 1 the mesh writers', 2 the 3MF writer's, 3 the glTF writer's.
    const auto fehler = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const CAD3DExportFehler& e) {
            return e.kind == CAD3DExportFehler::Kind::nichtEndlich ? 1 : -1;
        } catch (const CAD3MFExport::Fehler&) {
            return 2;
        } catch (const CADGLTFExport::Fehler& e) {
            return e.kind == CADGLTFExport::Fehler::Kind::nichtEndlich ? 3 : -1;
        } catch (const std::exception&) {
            return -2;
        }
        return 0;
    };
    struct Fall {
        std::vector<double> CADMesh::*feld;
        std::size_t at;
        double wert;
        int obj, stl, dreimf, glb;
    };
    const Fall faelle[] = {
        {&CADMesh::positionen, 4, nan, 1, 1, 2, 3},   {&CADMesh::positionen, 8, -inf, 1, 1, 2, 3},
        {&CADMesh::positionen, 0, 1e300, 0, 1, 2, 3}, {&CADMesh::normalen, 2, nan, 1, 0, 0, 3},
        {&CADMesh::uvs, 3, inf, 1, 0, 0, 3},
    };
    for (const auto& f : faelle) {
        auto m = dreieck();
        (m.*f.feld)[f.at] = f.wert;
        const std::vector<CADMesh> meshes{m};
        geschrieben.clear();
        EXPECT_EQ(fehler([&] { CADOBJExport::obj(meshes); }), f.obj) << f.wert;
        EXPECT_EQ(fehler([&] { CADOBJExport::objSchreiben(meshes, schreibe); }), f.obj) << f.wert;
        if (f.obj) {
            EXPECT_EQ(geschrieben, "");
        }
        EXPECT_EQ(fehler([&] { CADSTLExport::stl(meshes, "s"); }), f.stl) << f.wert;
        EXPECT_EQ(fehler([&] { CADSTLExport::stlVorbereitet(meshes, "s"); }), f.stl) << f.wert;
        EXPECT_EQ(fehler([&] { CAD3MFExport::dreimf(meshes, CADDruckPreset::standard); }), f.dreimf)
            << f.wert;
        EXPECT_EQ(fehler([&] { CADGLTFExport::glb(meshes); }), f.glb) << f.wert;
    }
    EXPECT_NE(CAD3DExportFehler(CAD3DExportFehler::Kind::nichtEndlich).beschreibung(),
              CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt).beschreibung());

    // The plan writers see the document's own numbers: each is refused, or the wall left out.
    const auto ohneUnzahl = [](const std::string& text) {
        static const std::regex unzahl("(^|[^a-z])-?(nan|inf)([^a-z]|$)", std::regex::icase);
        return !std::regex_search(text, unzahl);
    };
    for (const double wert : {nan, inf, -inf, 1e308}) {
        auto d = zweiGeschosse();
        d.waende.bearbeiten(0).achseEnde = {wert, 0};
        d.waende.bearbeiten(1).dicke = wert;
        for (const auto version : {CADXFVersion::r12, CADXFVersion::acad2000}) {
            try {
                EXPECT_TRUE(ohneUnzahl(CADXFExport::dxf(d, version))) << wert;
                EXPECT_FALSE(std::isinf(wert)) << wert;
            } catch (const CADXFExport::Fehler&) {
            }
        }
        try {
            EXPECT_TRUE(ohneUnzahl(CADIFCExport::ifc(d))) << wert;
            EXPECT_FALSE(std::isinf(wert) || wert == 1e308) << wert;
        } catch (const CADIFCExport::Fehler&) {
        }
    }
    EXPECT_THROW(CADXFExport::zahl(nan), CADXFExport::Fehler);
    EXPECT_THROW(CADIFCExport::zahl(-inf), CADIFCExport::Fehler);
}

// A room read from a file whose 300,000-point outline crosses itself has no floor or ceiling to cut;
// every mesh writer still answers with the rest of the model.
TEST(CADModellExport, SelbstkreuzenderRaumMitVielenPunkten) {
    auto d = zweiGeschosse();
    Raum r(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {}, "Raum", {}, 2500, {}, std::nullopt,
           std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    constexpr std::size_t n = 300000;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 2 * 3.14159265358979323846 * static_cast<double>(i) / n;
        r.umriss.push_back({10000 * std::cos(w), 10000 * std::sin(w)});
    }
    std::swap(r.umriss[10], r.umriss[n / 2]);
    d.raeume.push_back(r);
    const auto text = CADOBJExport::obj(d, {});
    EXPECT_NE(text.find("o " + d.waende[0].id.uuidString()), std::string::npos);
    EXPECT_EQ(text.find(r.id.uuidString()), std::string::npos);
    EXPECT_EQ(CADSTLExport::stl(d, CADDruckPreset::fein, {}).size(), 84u + 50u * 24u);
    EXPECT_FALSE(CADGLTFExport::glb(d, {}).empty());
    EXPECT_FALSE(CAD3MFExport::dreimf(d, CADDruckPreset::standard, {}, nullptr).empty());
}

// The mesh exports of the command line read the union's vertex data in ranges and find the wall
// overlaps with their meshes: the same bytes and pairs as from the mesh lists, for the fixture houses
// and walls crossing on one of two storeys (also with that storey hidden from the glb).
TEST(ModellExport, BereicheWieListen) {
    std::vector<CADDocument> dokumente;
    for (const char* haus : {"zweigeschosser", "detailhaus", "ausrichtungen"})
        dokumente.push_back(CADDocumentStore::load(std::filesystem::path(KELVO_FIXTURES_DIR) / "golden" /
                                                   (std::string(haus) + ".qvcad")));
    CADDocument kreuz = zweiGeschosse();
    Wand quer = kreuz.waende[0];
    quer = quer.mitId(UUID::generate());
    quer.achseStart = {2000, -1500};
    quer.achseEnde = {2000, 1500};
    kreuz.waende.push_back(quer);
    dokumente.push_back(kreuz);
    const auto gesammelt = [](const auto& schreiben) {
        std::string text;
        schreiben([&](std::string_view teil) { text += teil; });
        return text;
    };
    for (std::size_t k = 0; k < dokumente.size(); ++k) {
        const CADDocument& d = dokumente[k];
        const auto alle = CADModellMeshes::wandUeberlappungen(d);
        if (k == 3) {
            EXPECT_EQ(alle.size(), 1u);
        }
        CADModellMeshes::CADWandUeberlappungen erwartet{alle.size(), {}};
        erwartet.erste.assign(
            alle.begin(), alle.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(alle.size(), 3)));
        const auto gleich = [](const CADModellMeshes::CADWandUeberlappungen& a,
                               const CADModellMeshes::CADWandUeberlappungen& b) {
            return a.anzahl == b.anzahl && a.erste == b.erste;
        };
        for (const auto& aus : {std::set<UUID>{}, std::set<UUID>{d.geschosse[0].id}}) {
            if (!aus.empty() && d.geschosse.size() < 2) continue;
            CADModellMeshes::CADWandUeberlappungen paare;
            const auto folge = CADModellMeshes::meshFolge(d, CADDruckPreset::standard, aus, &paare);
            EXPECT_TRUE(gleich(paare, erwartet)) << k;
            const auto liste = CADModellMeshes::meshes(d, CADDruckPreset::standard, aus);
            // The list and the 3MF find the pairs from their own tree, also with a storey hidden.
            CADModellMeshes::CADWandUeberlappungen listenPaare, dreimfPaare;
            EXPECT_EQ(CADModellMeshes::meshes(d, CADDruckPreset::standard, aus, &listenPaare), liste) << k;
            EXPECT_TRUE(gleich(listenPaare, erwartet)) << k;
            EXPECT_EQ(CAD3MFExport::dreimf(d, CADDruckPreset::standard, aus, &dreimfPaare),
                      CAD3MFExport::dreimf(liste, CADDruckPreset::standard))
                << k;
            EXPECT_TRUE(gleich(dreimfPaare, erwartet)) << k;
            const auto glb = CADGLTFExport::glb(liste);
            EXPECT_EQ(gesammelt(CADGLTFExport::glbVorbereitet(folge)), std::string(glb.begin(), glb.end()))
                << k;
            if (!aus.empty()) continue;
            EXPECT_EQ(gesammelt([&](const auto& s) { CADOBJExport::objSchreiben(folge, s); }),
                      CADOBJExport::obj(liste))
                << k;
            const auto stl = CADSTLExport::stl(liste, "s");
            EXPECT_EQ(gesammelt(CADSTLExport::stlVorbereitet(folge, "s")),
                      std::string(stl.begin(), stl.end()))
                << k;
            EXPECT_EQ(CADModellMeshes::meshFolge(d, CADDruckPreset::standard, {}).alsListe(), liste) << k;
        }
    }
}
