// Readable names of the exchange meshes: exporters write them where people see them (glTF mesh and
// material names); the element ids stay the meshes' own names.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::cad::CADModellMeshes {

namespace {

struct Namen {
    std::string bezeichnung;
    std::string material;
};

// "Art Name", or "Art n" (1-based place in its list) for an element without a name.
std::string benannt(const char* art, const std::string& name, std::size_t i) {
    return std::string(art) + ' ' + (name.empty() ? std::to_string(i + 1) : name);
}

std::string oeffnungsArt(const Oeffnung& o) {
    if (o.dachOeffnung) return "Dachfenster";
    switch (o.art) {
    case OeffnungsArt::fenster:
        return "Fenster";
    case OeffnungsArt::tuer:
        return "Tür";
    case OeffnungsArt::durchgang:
        return "Durchgang";
    }
    return "Öffnung";
}

// One call, the overload of the record's type.
template <typename... F> struct JeArt : F... { using F::operator()...; };
template <typename... F> JeArt(F...) -> JeArt<F...>; // clang 14 does not deduce aggregates from bases

} // namespace

void benennen(std::vector<CADMesh>& meshes, const CADDocument& d) {
    std::unordered_map<std::string, Namen> namen;
    const auto material = [&](const std::optional<UUID>& id, std::string sonst) {
        if (id)
            if (const auto m = CADMaterialKatalog::material(*id, d)) return m->name;
        return sonst;
    };
    const auto namenVon = JeArt{
        [&](const Wand& w, std::size_t i) -> Namen {
            return {benannt("Wand", "", i), material(w.materialId, w.material.empty() ? "Wand" : w.material)};
        },
        [&](const Raum& r, std::size_t i) -> Namen {
            return {benannt("Raum", r.name.empty() ? r.nummer : r.name, i), material(r.materialId, "Boden")};
        },
        [](const Oeffnung& o, std::size_t i) -> Namen {
            const std::string art = oeffnungsArt(o);
            return {benannt(art.c_str(), "", i), art};
        },
        [](const CADSymbol& s, std::size_t i) -> Namen {
            return {benannt("Symbol", s.symbolId, i), "Symbol"};
        },
        [&](const CADKoerper& k, std::size_t i) -> Namen {
            return {benannt("Körper", k.name, i), material(k.materialId, "Körper")};
        },
        [](const CADPolyeder& p, std::size_t i) -> Namen {
            return {benannt("Polyeder", p.name, i), "Polyeder"};
        },
        [](const CADTreppe& t, std::size_t i) -> Namen {
            return {benannt("Treppe", t.name, i), "Treppe"};
        },
        [](const CADDach& x, std::size_t i) -> Namen {
            return {benannt("Dach", x.name, i), "Dach"};
        },
        [](const CADGaube& g, std::size_t i) -> Namen {
            return {benannt("Gaube", g.name, i), "Gaube"};
        },
        [](const CADGiebel& g, std::size_t i) -> Namen {
            return {benannt("Giebel", g.name, i), "Giebel"};
        }};
    // Only the names of meshes are asked for: a big plan's elements without a mesh of their own (walls
    // joined into one surface) need no names and no material look-ups.
    std::unordered_set<std::string_view> gefragt;
    gefragt.reserve(meshes.size());
    for (const auto& m : meshes)
        gefragt.insert(m.name);
    // Later entries of an id win, as the kinds come here.
    const auto nimm = [&](const auto& e, std::size_t i) {
        auto id = e.id.uuidString();
        if (gefragt.contains(id)) namen[std::move(id)] = namenVon(e, i);
    };
    fuerArtenDerSpalte<&CADArtZeile::meshNamen>([&](auto art) {
        std::size_t i = 0;
        decltype(art)::fuerJedes(d, [&](const auto& e) { nimm(e, i++); });
    });
    // Dormers and gables are no kinds of their own: they go with their roof.
    const auto liste = [&](const auto& optionaleListe) {
        if (!optionaleListe) return;
        for (std::size_t i = 0; i < optionaleListe->size(); ++i)
            nimm((*optionaleListe)[i], i);
    };
    liste(d.gauben);
    liste(d.giebel);
    for (auto& m : meshes) {
        const auto n = namen.find(m.name);
        if (n == namen.end()) continue;
        if (m.bezeichnung.empty()) m.bezeichnung = n->second.bezeichnung;
        if (m.materialName.empty()) m.materialName = n->second.material;
    }
    benenneGelaende(meshes, d);
}

} // namespace kelvo::cad::CADModellMeshes
