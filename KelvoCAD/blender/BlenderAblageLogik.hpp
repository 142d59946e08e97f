// Blender outputs kept in a folder beside a saved document: where a rendering goes, its glTF file registered
// as a linked object for a target program, and renderings redone when their document changed.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectMonitor.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kelvo::cad {
struct CADDocument;
}

namespace kelvo::cad::BlenderAblageLogik {

struct ErstSichern {
    bool operator==(const ErstSichern&) const = default;
};
struct Rendern {
    std::filesystem::path ordner;
    bool operator==(const Rendern&) const = default;
};
using Vorbereitung = std::variant<Rendern, ErstSichern>;

// "<file name without extension>-render" beside the document.
std::filesystem::path renderOrdner(const std::filesystem::path& qvcad);
// The title becomes one file name in that folder, so no title leads outside it.
std::filesystem::path glbZiel(const std::filesystem::path& qvcad, std::string_view titel);
Vorbereitung vorbereiten(const std::optional<std::filesystem::path>& qvcad);

// Replaces the document's link for `zielApp` (links for other programs stay) by one to the glb.
interop::LinkedObject verknuepfen(const CADDocument& dokument, const std::filesystem::path& qvcad,
                                  const std::filesystem::path& glb,
                                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                                  const std::string& zielApp);
// The same with the monitor the links are watched with (the tests' own); none takes the process's.
interop::LinkedObject verknuepfen(const CADDocument& dokument, const std::filesystem::path& qvcad,
                                  const std::filesystem::path& glb,
                                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry,
                                  const std::string& zielApp,
                                  std::shared_ptr<interop::LinkedObjectMonitor> monitor);

// True exactly when both files have a modification date and the document's is later.
bool renderVeraltet(const std::filesystem::path& qvcad, const std::filesystem::path& glb);

// Updates the document's links for `zielApp` and renders again, one after the other, where a link
// changed or its glb is older than the document; a failed render is logged and skipped. `render`
// answers the glb it wrote: named after a changed title it is copied over the link's source. The
// number of links whose source file was rewritten. It waits for the links' updates: call it on a worker
// thread, never the main thread.
int aktualisieren(const std::filesystem::path& qvcad,
                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry, const std::string& zielApp,
                  const std::function<std::filesystem::path(const std::filesystem::path& ordner)>& render);
// The same with the monitor the links are watched with (the tests' own); none takes the process's.
int aktualisieren(const std::filesystem::path& qvcad,
                  const std::shared_ptr<interop::LinkedObjectRegistry>& registry, const std::string& zielApp,
                  const std::function<std::filesystem::path(const std::filesystem::path& ordner)>& render,
                  std::shared_ptr<interop::LinkedObjectMonitor> monitor);

} // namespace kelvo::cad::BlenderAblageLogik
