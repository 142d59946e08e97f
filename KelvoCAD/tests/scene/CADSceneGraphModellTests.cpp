// The model's scene tree: storeys, the order of element kinds, hidden storeys and layers, and the
// roof taking its windows, dormers and gables with it.
#include "KelvoCAD/mesh/CADSceneGraph.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/tests/scene/SzenenHaus.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace szenentest;
namespace SG = kelvo::cad::CADSceneGraph;

namespace {

std::vector<std::string> namen(const CADSzenenKnoten& k) {
    std::vector<std::string> n;
    for (const auto& c : k.kinder)
        n.push_back(c.name);
    return n;
}

bool enthaelt(const CADSzenenKnoten& k, const std::string& name) {
    if (k.name == name) return true;
    for (const auto& c : k.kinder)
        if (enthaelt(c, name)) return true;
    return false;
}

} // namespace

TEST(SceneGraphModell, StoreysThenReferencesAndKindsInOrder) {
    const Haus h = haus();
    const auto& d = h.d;
    const auto wurzel = SG::knoten(d, {}, {});
    EXPECT_EQ(wurzel.name, "Haus");
    EXPECT_EQ(namen(wurzel), (std::vector<std::string>{"EG", "OG", d.meshReferenzen[0].id.uuidString()}));

    const auto& dach = (*d.daecher)[0];
    const std::vector<std::string> erwartet{
        d.waende[0].id.uuidString(),
        d.raeume[0].id.uuidString(),
        d.symbole[0].id.uuidString(),
        d.koerper[0].id.uuidString(),
        (*d.treppen)[0].id.uuidString(),
        CADModellMeshes::dachMesh(dach, d)->name,
        CADModellMeshes::dachOeffnungMesh(d.oeffnungen[0], dach, d)->name,
        CADModellMeshes::gaubeKoerper((*d.gauben)[0], dach, d)->name,
        CADModellMeshes::giebelMesh((*d.giebel)[0], dach, d)->name,
        d.polyeder[0].id.uuidString(),
    };
    EXPECT_EQ(namen(wurzel.kinder[0]), erwartet);
    EXPECT_EQ(namen(wurzel.kinder[1]), std::vector<std::string>{d.waende[1].id.uuidString()});

    // Room with an unknown material: the shared floor; symbol without geometry: the placeholder box.
    const auto& raum = wurzel.kinder[0].kinder[1];
    ASSERT_FALSE(raum.kinder.empty());
    EXPECT_EQ(raum.kinder[0].geometrie->materialien[0], CADSceneMaterialien::boden());
    const auto& symbol = wurzel.kinder[0].kinder[2];
    EXPECT_EQ(symbol.geometrie->art, CADSzenenGeometrie::Art::quader);
    EXPECT_EQ(symbol.geometrie->materialien[0], CADSceneMaterialien::symbol());
    // A prepared symbol geometry is used as given.
    const auto sofa = std::make_shared<const CADSzenenGeometrie>();
    const auto mitSofa = SG::knoten(d, {}, {{"sofa", sofa}});
    EXPECT_EQ(mitSofa.kinder[0].kinder[2].geometrie, sofa);
}

TEST(SceneGraphModell, HiddenStoreysAndLayers) {
    Haus h = haus();
    // A hidden storey has no node and none of its elements appears anywhere.
    const auto ohneEG = SG::knoten(h.d, {h.eg, UUID::generate()}, {});
    EXPECT_EQ(namen(ohneEG), (std::vector<std::string>{"OG", h.d.meshReferenzen[0].id.uuidString()}));
    EXPECT_FALSE(enthaelt(ohneEG, h.d.polyeder[0].id.uuidString()));
    // All storeys hidden: only the mesh references.
    EXPECT_EQ(namen(SG::knoten(h.d, {h.eg, h.og}, {})),
              std::vector<std::string>{h.d.meshReferenzen[0].id.uuidString()});
    // Two storeys without elements: two empty nodes.
    auto zwei = CADDocument::neu("Leer");
    zwei.geschosse = CADListe<Geschoss>({{UUID::generate(), "A", 0, 1}, {UUID::generate(), "B", 0, 1}});
    const auto leer = SG::knoten(zwei, {}, {});
    ASSERT_EQ(namen(leer), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(leer.kinder[0].kinder.empty());

    // The roof window on a hidden layer is missing, its roof stays.
    h.d.oeffnungen.bearbeiten(0).ebeneId = h.zwei;
    h.d.ebenen.bearbeiten(1).sichtbar = false;
    EXPECT_EQ(SG::knoten(h.d, {}, {}).kinder[0].kinder.size(), 9u);
    // An element whose layer matches no layer is shown.
    h.d.polyeder.bearbeiten(0).ebeneId = UUID::generate();
    EXPECT_TRUE(enthaelt(SG::knoten(h.d, {}, {}), h.d.polyeder[0].id.uuidString()));
    // A roof on a hidden layer takes its dormer and gable along although their layer is shown.
    h.d.daecher->bearbeiten(0).ebeneId = h.zwei;
    EXPECT_EQ(SG::knoten(h.d, {}, {}).kinder[0].kinder.size(), 6u);
}

TEST(SceneGraphModell, RoofWithoutMeshTakesItsDependents) {
    Haus h = haus();
    h.d.daecher->bearbeiten(0).laenge = 0; // no roof mesh
    const auto wurzel = SG::knoten(h.d, {}, {});
    EXPECT_EQ(wurzel.kinder[0].kinder.size(), 6u);
    EXPECT_EQ(wurzel.kinder[0].kinder.back().name, h.d.polyeder[0].id.uuidString());
}

// Many walls: still in list order, hidden and
// degenerate walls left out, and every node built from its own wall's openings.
TEST(SceneGraphModell, ManyWallsKeepListOrder) {
    Haus h = haus();
    h.d.ebenen.bearbeiten(1).sichtbar = false;
    std::vector<std::string> erwartet{h.d.waende[0].id.uuidString()};
    std::map<std::string, std::string> fensterDer;
    for (int i = 0; i < 600; ++i) {
        const double x = 20000 + 3000.0 * (i % 30), y = 3000.0 * (i / 30);
        auto w = wand(h.eg, i % 7 == 3 ? h.zwei : h.ebene, {x, y}, {x + (i == 500 ? 0 : 2500), y});
        if (i % 3 == 0) {
            Oeffnung o(UUID::generate(), w.id, h.ebene, 1200, 800, 1200, 900, OeffnungsArt::fenster,
                       AnschlagSeite::links, false, std::nullopt, std::nullopt);
            h.d.oeffnungen.push_back(o);
            fensterDer[w.id.uuidString()] = o.id.uuidString();
        }
        if (i % 7 != 3 && i != 500) erwartet.push_back(w.id.uuidString());
        h.d.waende.push_back(w);
    }
    const auto wurzel = SG::knoten(h.d, {}, {});
    const auto& eg = wurzel.kinder[0];
    ASSERT_GT(eg.kinder.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const auto& k = eg.kinder[i];
        ASSERT_EQ(k.name, erwartet[i]) << i;
        const auto f = fensterDer.find(k.name);
        EXPECT_EQ(f != fensterDer.end() ? enthaelt(k, f->second) : false, f != fensterDer.end()) << i;
    }
    EXPECT_NE(eg.kinder[erwartet.size()].name, h.d.waende.back().id.uuidString());
}
