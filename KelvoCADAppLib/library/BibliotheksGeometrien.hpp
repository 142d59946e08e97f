// The 3D models of the user's library entries as scene geometries, keyed by catalogue symbol id, for
// the placed symbols of the 3D scene. Only plain-named regular files inside the payload folder (links
// resolved) of at most 64 MiB with the extension obj, stl or dae are read; any other file is left out
// like one that fails to load. Every call reads the files anew, so a changed model shows at the next
// scene rebuild.
#pragma once

#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kelvo::app::BibliotheksGeometrien {

// Models are read on the main thread at every scene rebuild: a file of gigabytes would stall the
// window at every edit. Links and names that lead out of the payload folder would read any file.
inline constexpr std::uintmax_t hoechstGroesse = 64ull * 1024 * 1024;

// Empty without a library or without placed symbols. For each symbol id the first entry in name
// order whose model loads wins.
cad::CADSceneGraph::SymbolGeometrien laden(const cad::CADDocument& dokument);
cad::CADSceneGraph::SymbolGeometrien laden(const assets::CADBibliothek& bibliothek);

// The model file of an entry when it may be read (rules above); none otherwise.
std::optional<std::filesystem::path> modellDatei(const assets::CADBibliothek& bibliothek,
                                                 const assets::CADBibliothekEintrag& eintrag);
// The geometry of one model file; none when it cannot be read or holds no triangle.
cad::CADSzenenGeometrieZeiger geometrie(const std::filesystem::path& datei);

} // namespace kelvo::app::BibliotheksGeometrien
