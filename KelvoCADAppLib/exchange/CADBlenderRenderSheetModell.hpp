// What the render-in-Blender sheet starts from: a copy of the document, its file (none while it is
// untitled), the process's linked-object registry, the application that receives the results, and the
// sheet's own state at its defaults. Made anew for every showing, so a reopened sheet starts afresh.
#pragma once

#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"
#include "KelvoCAD/blender/CADBlenderRenderOptionen.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/blender/CADRenderEngineArt.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelvo::app {

class CADAppState;

struct CADBlenderRenderSheetModell {
    CADBlenderRenderSheetModell(cad::CADDocument dokument, std::optional<std::filesystem::path> qvcad,
                                std::shared_ptr<interop::LinkedObjectRegistry> registry, std::string zielApp)
        : dokument(std::move(dokument))
        , qvcad(std::move(qvcad))
        , registry(std::move(registry))
        , zielApp(std::move(zielApp)) {}

    cad::CADDocument dokument;
    std::optional<std::filesystem::path> qvcad;
    std::shared_ptr<interop::LinkedObjectRegistry> registry; // never null
    std::string zielApp;

    cad::CADBlenderRenderOptionen::Preset preset = cad::CADBlenderRenderOptionen::Preset::schnell;
    cad::CADRenderEngineArt engine = cad::CADRenderEngineArt::zyklen;
    cad::CADBlenderRenderOptionen::Kamera kamera = cad::CADBlenderRenderOptionen::Kamera::vogel;
    bool laeuft = false;
    std::optional<cad::CADBlenderSzenenBau::Ergebnis> ergebnis; // of the last successful run
    std::optional<std::string> meldung;
    std::optional<cad::CADBlenderRenderFortschritt> fortschritt;
    std::optional<int> prozessId;
    std::shared_ptr<cad::CADBlenderAbbruch> abbruch;

    // For the window state's active session.
    static CADBlenderRenderSheetModell fuer(const CADAppState& ablage);
};

} // namespace kelvo::app
