/*
 * Reads the model files of library entries and turns each into a scene geometry of plain
 * triangles. laden walks the entries, modellDatei decides whether an entry's file may be read, and
 * geometrie loads it through lesen. A file that is refused or cannot be parsed gives an empty
 * result, so the other entries still load.
 */
#include "KelvoCADAppLib/library/BibliotheksGeometrien.hpp"

#include "KelvoCAD/exchange/CADMeshReferenzImport.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

namespace kelvo::app::BibliotheksGeometrien {

namespace fs = std::filesystem;

namespace {

// Upper and lower case count the same: .OBJ passes like .obj.
bool bekannteEndung(const fs::path& p) {
    const std::string e = asciiKlein(p.extension().string());
    return e == ".obj" || e == ".stl" || e == ".dae";
}

cad::CADSzenenGeometrieZeiger lesen(const fs::path& datei, std::uintmax_t groesse) {
    std::ifstream in(datei, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> daten;
    daten.reserve(static_cast<std::size_t>(groesse));
    daten.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The file may have grown since its size was taken, so the bytes actually read are counted
    // again.
    if (daten.size() > hoechstGroesse) return nullptr;
    try {
        const auto name = datei.filename().string();
        // The mesh reader gives a file's triangles as one mesh, with no node tree to take a first
        // child from: the whole model stands for the symbol.
        const auto ref = cad::CADMeshReferenzImport::lesen(daten, name, name);
        // Nine coordinates make one triangle, three make one corner. The integer division drops an
        // incomplete triangle at the end: 20 values give 2 triangles, so n is 6 corners and 18
        // values are used.
        const std::size_t n = ref.positionen.size() / 9 * 3;
        if (n == 0) return nullptr;
        auto g = std::make_shared<cad::CADSzenenGeometrie>();
        g->art = cad::CADSzenenGeometrie::Art::dreiecke;
        // Triangles share no corners, so the index list is simply 0 to n - 1.
        std::vector<std::int32_t> element;
        for (std::size_t i = 0; i < n; ++i) {
            g->ecken.push_back({static_cast<float>(ref.positionen[3 * i]),
                                static_cast<float>(ref.positionen[3 * i + 1]),
                                static_cast<float>(ref.positionen[3 * i + 2])});
            element.push_back(static_cast<std::int32_t>(i));
        }
        // Normals are taken for all corners or for none, so the list never covers only part of
        // ecken.
        if (ref.normalen.size() >= 3 * n)
            for (std::size_t i = 0; i < n; ++i)
                g->normalen.push_back({static_cast<float>(ref.normalen[3 * i]),
                                       static_cast<float>(ref.normalen[3 * i + 1]),
                                       static_cast<float>(ref.normalen[3 * i + 2])});
        g->elemente.push_back(std::move(element));
        auto m = std::make_shared<cad::CADSzenenMaterial>();
        m->farbe = {0.82, 0.82, 0.8};
        g->materialien = {std::move(m)};
        return g;
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

std::optional<fs::path> modellDatei(const assets::CADBibliothek& bibliothek,
                                    const assets::CADBibliothekEintrag& eintrag) {
    const auto& ref = eintrag.darstellung3DReferenz;
    if (!ref || !assets::CADBibliothek::istEinfacherDateiname(*ref)) return std::nullopt;
    std::error_code ec;
    // The file as resolved must still lie directly in the resolved payload folder: a link may not
    // lead out of it.
    const fs::path ordner = fs::canonical(bibliothek.ablageOrdner(), ec);
    if (ec) return std::nullopt;
    const fs::path datei = fs::canonical(ordner / *ref, ec);
    if (ec || datei.parent_path() != ordner) return std::nullopt;
    if (!fs::is_regular_file(datei, ec) || ec) return std::nullopt;
    // Both names need a known extension: the resolved file, which is what gets read, and the name
    // in the entry. A link a.obj that leads to notes.txt is refused.
    if (!bekannteEndung(datei) || !bekannteEndung(fs::path(*ref))) return std::nullopt;
    const auto groesse = fs::file_size(datei, ec);
    if (ec || groesse > hoechstGroesse) return std::nullopt;
    return datei;
}

cad::CADSzenenGeometrieZeiger geometrie(const fs::path& datei) {
    std::error_code ec;
    const auto groesse = fs::file_size(datei, ec);
    // Checked here too because a path can arrive without going through modellDatei. Only the size
    // is tested, not the folder or the extension.
    if (ec || groesse > hoechstGroesse) return nullptr;
    return lesen(datei, groesse);
}

cad::CADSceneGraph::SymbolGeometrien laden(const assets::CADBibliothek& bibliothek) {
    cad::CADSceneGraph::SymbolGeometrien karte;
    for (const auto& eintrag : bibliothek.eintraegeSynchron()) {
        // An id enters the map only once a model has loaded, so an entry that fails leaves the id
        // free for a later entry with the same one. Once it is taken, no further file is read for
        // it.
        if (karte.contains(eintrag.symbolId)) continue;
        const auto datei = modellDatei(bibliothek, eintrag);
        if (!datei) continue;
        if (auto g = geometrie(*datei)) karte.emplace(eintrag.symbolId, std::move(g));
    }
    return karte;
}

cad::CADSceneGraph::SymbolGeometrien laden(const cad::CADDocument& dokument) {
    // The library is opened (and made when missing) first; a document without symbols then reads
    // none of its entries.
    const auto bibliothek = BibliotheksZugriff::oeffnen();
    if (!bibliothek || dokument.symbole.empty()) return {};
    return laden(*bibliothek);
}

} // namespace kelvo::app::BibliotheksGeometrien
