#include "KelvoCAD/exchange/CADOBJExport.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"

#include <charconv>

namespace kelvo::cad::CADOBJExport {

namespace {

void zahl(std::string& aus, double x, int stellen) {
    char puffer[400];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed, stellen);
    aus.push_back(' ');
    aus.append(puffer, ende);
}

void yOben(std::string& aus, const double* p, int stellen) {
    zahl(aus, p[0], stellen);
    zahl(aus, p[2], stellen);
    // No negative zero for a point on the plan's x axis.
    zahl(aus, p[1] == 0 ? 0.0 : -p[1], stellen);
    aus += '\n';
}

void name(std::string& aus, const std::string& text) {
    for (const char c : text)
        aus.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
    aus.push_back('\n');
}

} // namespace

std::string obj(const std::vector<CADMesh>& meshes) {
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    std::string aus;
    aus += "# KelvoCAD ";
    aus += CADVersion::current;
    aus += " \u2014 OBJ-Export\n";
    aus += "# Einheiten: mm, Y-up (Modell-z nach oben); Ebenen als Gruppen, Bauteile als Objekte\n";

    std::string gruppe;
    std::size_t basis = 1;
    for (const auto& m : meshes) {
        if (m.ebeneName != gruppe) {
            aus += "g ";
            name(aus, m.ebeneName);
            gruppe = m.ebeneName;
        }
        aus += "o ";
        name(aus, m.name);
        const std::size_t v = m.eckenAnzahl();
        // OBJ readers take y as up: the model's (x, y, z) is written as (x, z, −y).
        for (std::size_t i = 0; i < v; ++i) {
            aus += 'v';
            yOben(aus, &m.positionen[3 * i], 3);
        }
        for (std::size_t i = 0; i < v; ++i) {
            aus += "vn";
            // A normal list shorter than the positions is outside the contract; missing values are 0.
            double n[3];
            for (int k = 0; k < 3; ++k)
                n[k] = 3 * i + k < m.normalen.size() ? m.normalen[3 * i + k] : 0.0;
            yOben(aus, n, 4);
        }
        for (std::size_t t = 0, n = m.dreiecksAnzahl(); t < n; ++t) {
            const std::string a = std::to_string(basis + 3 * t);
            const std::string b = std::to_string(basis + 3 * t + 1);
            const std::string c = std::to_string(basis + 3 * t + 2);
            aus += "f " + a + "//" + a + ' ' + b + "//" + b + ' ' + c + "//" + c + '\n';
        }
        basis += v;
    }
    return aus;
}

std::string obj(const CADDocument& dokument, const std::set<UUID>& ausgeblendeteGeschosse) {
    const auto meshes = CADModellMeshes::meshes(dokument, CADDruckPreset::standard, ausgeblendeteGeschosse);
    if (meshes.empty()) throw CAD3DExportFehler(CAD3DExportFehler::Kind::keinInhalt);
    return obj(meshes);
}

} // namespace kelvo::cad::CADOBJExport
