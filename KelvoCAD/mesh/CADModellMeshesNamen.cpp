// Readable names of the exchange meshes: exporters write them where people see them (glTF mesh and
// material names); the element ids stay the meshes' own names.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <unordered_map>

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

} // namespace

void benennen(std::vector<CADMesh>& meshes, const CADDocument& d) {
    std::unordered_map<std::string, Namen> namen;
    const auto material = [&](const std::optional<UUID>& id, std::string sonst) {
        if (id)
            if (const auto m = CADMaterialKatalog::material(*id, d)) return m->name;
        return sonst;
    };
    for (std::size_t i = 0; i < d.waende.size(); ++i) {
        const auto& w = d.waende[i];
        namen[w.id.uuidString()] = {benannt("Wand", "", i),
                                    material(w.materialId, w.material.empty() ? "Wand" : w.material)};
    }
    for (std::size_t i = 0; i < d.raeume.size(); ++i) {
        const auto& r = d.raeume[i];
        namen[r.id.uuidString()] = {benannt("Raum", r.name.empty() ? r.nummer : r.name, i),
                                    material(r.materialId, "Boden")};
    }
    for (std::size_t i = 0; i < d.oeffnungen.size(); ++i) {
        const std::string art = oeffnungsArt(d.oeffnungen[i]);
        namen[d.oeffnungen[i].id.uuidString()] = {benannt(art.c_str(), "", i), art};
    }
    for (std::size_t i = 0; i < d.symbole.size(); ++i)
        namen[d.symbole[i].id.uuidString()] = {benannt("Symbol", d.symbole[i].symbolId, i), "Symbol"};
    for (std::size_t i = 0; i < d.koerper.size(); ++i) {
        const auto& k = d.koerper[i];
        namen[k.id.uuidString()] = {benannt("Körper", k.name, i), material(k.materialId, "Körper")};
    }
    for (std::size_t i = 0; i < d.polyeder.size(); ++i)
        namen[d.polyeder[i].id.uuidString()] = {benannt("Polyeder", d.polyeder[i].name, i), "Polyeder"};
    const auto liste = [&](const auto& optionaleListe, const char* art) {
        if (!optionaleListe) return;
        for (std::size_t i = 0; i < optionaleListe->size(); ++i)
            namen[(*optionaleListe)[i].id.uuidString()] = {benannt(art, (*optionaleListe)[i].name, i), art};
    };
    liste(d.treppen, "Treppe");
    liste(d.daecher, "Dach");
    liste(d.gauben, "Gaube");
    liste(d.giebel, "Giebel");
    if (d.gelaende)
        for (const auto& g : *d.gelaende)
            for (std::size_t i = 0; i < g.flaechen.size(); ++i) {
                const auto& f = g.flaechen[i];
                namen["gelaende-" + f.id.uuidString().substr(0, 8)] = {
                    benannt("Gelände", f.name.empty() ? g.name : f.name, i), "Gelände"};
            }
    for (auto& m : meshes) {
        const auto n = namen.find(m.name);
        if (n == namen.end()) continue;
        if (m.bezeichnung.empty()) m.bezeichnung = n->second.bezeichnung;
        if (m.materialName.empty()) m.materialName = n->second.material;
    }
}

} // namespace kelvo::cad::CADModellMeshes
