// Rendering behind one interface, so a dialog can hold either engine. Both run the scene build
// with Blender found automatically and force their own engine kind.
#pragma once

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"

namespace kelvo::cad {

class CADRenderEngine {
public:
    virtual ~CADRenderEngine() = default;
    virtual CADRenderEngineArt art() const = 0;
    CADBlenderSzenenBau::Ergebnis render(const CADDocument& dokument, const std::filesystem::path& ordner,
                                         CADBlenderRenderOptionen optionen,
                                         const CADBlenderAbbruch* abruch = nullptr,
                                         const CADBlenderSzenenBau::Fortschritt& fortschritt = {},
                                         const CADBlenderSzenenBau::Prozess& prozess = {}) const {
        optionen.engine = art();
        return CADBlenderSzenenBau::render(
            dokument, ordner, optionen, std::nullopt, BlenderRenderService::shared(),
            *BlenderRenderService::FileManager::standard(), abruch, fortschritt, prozess);
    }
};

struct CADBlenderCyclesEngine final : CADRenderEngine {
    CADRenderEngineArt art() const override { return CADRenderEngineArt::zyklen; }
};

struct CADBlenderEeveeEngine final : CADRenderEngine {
    CADRenderEngineArt art() const override { return CADRenderEngineArt::eevee; }
};

} // namespace kelvo::cad
