// Turns the materials walls and rooms name into scene materials: a flat colour or a repeated pattern
// tile. One resolver serves one scene build; it hands out one material object per material id.
#pragma once

#include "KelvoCAD/mesh/CADSzenenKnoten.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace kelvo::cad {

// What the resolver reads of a material.
struct CADSzenenMaterialQuelle {
    UUID id;
    CADFarbe farbe{0.8, 0.8, 0.8};
    std::string musterArt = "ohne"; // "ohne", "holz", "putz", "beton", "metall"
    double skalierung = 500;        // repeat length of the pattern, mm
    double richtungGrad = 0;        // turns the pattern within its tile
};

class CADSzeneMaterialAufloeser {
public:
    // Finds a material by id (the document's own first, then a catalogue).
    using Finder = std::function<std::optional<CADSzenenMaterialQuelle>(const UUID&)>;
    // Draws the square pattern tile of a material at the given pixel size; none when it cannot.
    using Kachelmaler =
        std::function<std::optional<CADDruckTextur>(const CADSzenenMaterialQuelle& material, int groessePx)>;

    static constexpr int kachelPx = 128;

    // Without a finder the document's own material list is read; without a tile painter every pattern
    // falls back to the grey tile colour.
    explicit CADSzeneMaterialAufloeser(const CADDocument& dokument, Finder finder = {},
                                       Kachelmaler kachel = {});

    // The wall's material, or the shared default wall material (not cached) when it names none or an
    // unknown one.
    CADSzenenMaterialZeiger wandMaterial(const Wand& wand);
    // The material of a room's materialId; none when it is not set or not found.
    std::optional<CADSzenenMaterialZeiger> raumMaterial(const Raum& raum);
    // The first object made for an id is handed out for every later request with that id.
    CADSzenenMaterialZeiger szeneMaterial(const CADSzenenMaterialQuelle& material);
    std::size_t cacheGroesse() const { return cache_.size(); }

    // The document's own materials as stored (raw JSON); entries without a valid id are skipped.
    static std::optional<CADSzenenMaterialQuelle> dokumentMaterial(const CADDocument& dokument,
                                                                   const UUID& id);
    // The document's own material first, then the built-in catalogue: what a scene build looks up.
    static Finder katalogFinder(const CADDocument& dokument);
    // The material's procedural tile (the same bytes the material previews show).
    static std::optional<CADDruckTextur> materialKachel(const CADSzenenMaterialQuelle& material,
                                                        int groessePx);

private:
    Finder finder_;
    Kachelmaler kachel_;
    std::unordered_map<UUID, CADSzenenMaterialZeiger> cache_;
};

} // namespace kelvo::cad
