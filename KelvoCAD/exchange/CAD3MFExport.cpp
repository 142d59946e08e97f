#include "KelvoCAD/exchange/CAD3MFExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/exchange/CADFarbSchluessel.hpp"

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace kelvo::cad::CAD3MFExport {

namespace {

constexpr std::string_view inhaltsTypen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    " <Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    "</Types>\n";

constexpr std::string_view beziehungen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    " <Relationship Target=\"/3D/3dmodel.model\" Id=\"rel-1\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    "</Relationships>\n";

void pruefe(double x) {
    // The vertex key takes x × 1000 as a 64-bit integer.
    if (!std::isfinite(x) || std::fabs(x) * 1000 >= 9.2e18) throw Fehler(Fehler::Kind::ungueltigeZahl);
}

std::string hex2(double c) {
    const int wert = c >= 1 ? 255 : static_cast<int>(std::round(std::max(c, 0.0) * 255));
    const char* ziffern = "0123456789ABCDEF";
    return {ziffern[wert >> 4], ziffern[wert & 15]};
}

void ganzzahl(std::string& aus, std::int64_t n) {
    char puffer[24];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, n);
    aus.append(puffer, ende);
}

} // namespace

Fehler::Fehler(Kind kind)
    : KelvoError("CAD3MFExport", kind, "ungültige Zahl im 3MF-Export")
    , kind(kind) {}

std::string zahl(double wert) {
    char puffer[400];
    if (std::round(wert) == wert && std::fabs(wert) < 1e15) {
        const auto [ende, fehler] =
            std::to_chars(puffer, puffer + sizeof puffer, static_cast<std::int64_t>(wert));
        return {puffer, ende};
    }
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 6);
    std::string text(puffer, ende);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string modellText(const std::vector<CADMesh>& meshes) {
    std::vector<const CADMesh*> teile;
    for (const auto& m : meshes)
        if (m.dreiecksAnzahl() > 0) teile.push_back(&m);
    if (teile.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);

    std::vector<CADFarbe> farben;
    std::unordered_map<std::string, std::size_t> farbIndex;
    std::vector<std::size_t> pindex;
    for (const auto* m : teile) {
        pruefe(m->farbe.r);
        pruefe(m->farbe.g);
        pruefe(m->farbe.b);
        auto [it, neu] = farbIndex.emplace(farbSchluessel(m->farbe), farben.size());
        if (neu) farben.push_back(m->farbe);
        pindex.push_back(it->second);
    }

    std::string aus = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<model unit=\"millimeter\" xml:lang=\"de-DE\" "
                      "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
                      " <resources>\n"
                      "  <basematerials id=\"1\">\n";
    for (std::size_t i = 0; i < farben.size(); ++i)
        aus += "   <base name=\"material-" + std::to_string(i + 1) + "\" displaycolor=\"#" +
               hex2(farben[i].r) + hex2(farben[i].g) + hex2(farben[i].b) + "\"/>\n";
    aus += "  </basematerials>\n";

    std::unordered_map<std::string, std::size_t> eckenIndex;
    std::string ecken, dreiecke, schluessel;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto& m = *teile[i];
        eckenIndex.clear();
        ecken.clear();
        dreiecke.clear();
        std::size_t anzahl = 0;
        const auto index = [&](std::size_t j) {
            const double* p = &m.positionen[3 * j];
            schluessel.clear();
            for (int k = 0; k < 3; ++k) {
                pruefe(p[k]);
                if (k) schluessel += ':';
                ganzzahl(schluessel, std::llround(p[k] * 1000));
            }
            auto [it, neu] = eckenIndex.emplace(schluessel, anzahl);
            if (neu) {
                if (anzahl++) ecken += "\n      ";
                ecken +=
                    "<vertex x=\"" + zahl(p[0]) + "\" y=\"" + zahl(p[1]) + "\" z=\"" + zahl(p[2]) + "\"/>";
            }
            return it->second;
        };
        for (std::size_t t = 0, n = m.dreiecksAnzahl(); t < n; ++t) {
            const auto a = index(3 * t), b = index(3 * t + 1), c = index(3 * t + 2);
            if (t) dreiecke += "\n      ";
            dreiecke += "<triangle v1=\"" + std::to_string(a) + "\" v2=\"" + std::to_string(b) + "\" v3=\"" +
                        std::to_string(c) + "\"/>";
        }
        aus += "   <object id=\"" + std::to_string(i + 2) + "\" name=\"bauteil-" + std::to_string(i + 1) +
               "\" type=\"model\" pid=\"1\" pindex=\"" + std::to_string(pindex[i]) + "\">\n";
        aus += "    <mesh>\n     <vertices>";
        aus += ecken;
        aus += "\n     </vertices>\n     <triangles>";
        aus += dreiecke;
        aus += "\n     </triangles>\n    </mesh>\n   </object>\n";
    }
    aus += "  </resources>\n  <build>\n";
    for (std::size_t i = 0; i < teile.size(); ++i)
        aus += "   <item objectid=\"" + std::to_string(i + 2) + "\"/>\n";
    aus += "  </build>\n</model>";
    return aus;
}

std::vector<std::uint8_t> dreimf(const std::vector<CADMesh>& meshes) {
    const std::string modell = modellText(meshes);
    archive::ZIPArchiveWriter zip;
    zip.addFile("[Content_Types].xml", inhaltsTypen, true);
    zip.addFile("_rels/.rels", beziehungen, true);
    zip.addFile("3D/3dmodel.model", modell, true);
    return zip.finalize();
}

std::vector<std::uint8_t> dreimf(const CADDocument& dokument, CADDruckPreset preset,
                                 const std::set<UUID>& ausgeblendeteGeschosse,
                                 CADModellMeshes::CADWandUeberlappungen* ueberlappungen) {
    const auto meshes = CADModellMeshes::meshes(dokument, preset, ausgeblendeteGeschosse, ueberlappungen);
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    return dreimf(meshes);
}

} // namespace kelvo::cad::CAD3MFExport
