// The exchange triangle mesh: one named, coloured triangle soup per model element, in model
// millimetres (plan x and y, z up, absolute heights). Every exporter and the print check read it.
#pragma once

#include "KelvoCAD/model/CADFarbe.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoFoundation/KelvoError.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::cad {

// An RGBA picture for texture coordinates: rows top first, 8 bits per channel, colour premultiplied.
// Only `ausBild` builds one, so a texture's bytes fit its two sizes until its fields are changed.
struct CADDruckTextur {
    int breite;
    int hoehe;
    std::vector<std::uint8_t> rgba; // 4 × breite × hoehe bytes

    // From straight (not premultiplied) RGBA rows, top first. The width counts as at least 1 (a
    // missing column is transparent black); none when the height is negative or the bytes are fewer
    // than the picture needs.
    static std::optional<CADDruckTextur> ausBild(int breite, int hoehe,
                                                 const std::vector<std::uint8_t>& rgbaGerade);
    bool operator==(const CADDruckTextur&) const = default;

private:
    CADDruckTextur(int breite, int hoehe, std::vector<std::uint8_t> rgba)
        : breite(breite)
        , hoehe(hoehe)
        , rgba(std::move(rgba)) {}
};

struct CADMesh {
    // Every field is given; only the texture and the storey name may be left out (absent).
    CADMesh(std::string name, std::string ebeneName, CADFarbe farbe, std::vector<double> positionen,
            std::vector<double> normalen, std::vector<double> uvs, std::optional<CADDruckTextur> textur,
            std::optional<std::string> geschossName, std::map<std::string, std::string> extras)
        : name(std::move(name))
        , ebeneName(std::move(ebeneName))
        , farbe(farbe)
        , positionen(std::move(positionen))
        , normalen(std::move(normalen))
        , uvs(std::move(uvs))
        , textur(std::move(textur))
        , geschossName(std::move(geschossName))
        , extras(std::move(extras)) {}
    CADMesh(std::string name, std::string ebeneName, CADFarbe farbe, std::vector<double> positionen,
            std::vector<double> normalen, std::vector<double> uvs, std::map<std::string, std::string> extras)
        : CADMesh(std::move(name), std::move(ebeneName), farbe, std::move(positionen), std::move(normalen),
                  std::move(uvs), std::nullopt, std::nullopt, std::move(extras)) {}

    std::string name;
    std::string ebeneName;
    CADFarbe farbe;
    std::vector<double> positionen; // x, y, z per vertex; three vertices per triangle
    std::vector<double> normalen;   // one normal per vertex
    std::vector<double> uvs;        // two per vertex, or empty
    std::optional<CADDruckTextur> textur;
    std::optional<std::string> geschossName;
    std::map<std::string, std::string> extras;
    // For people: the element's kind and name ("Wand 3", "Raum Küche") and its material's name; empty
    // where none was given (the writers then fall back to `name`).
    std::string bezeichnung{};
    std::string materialName{};

    // positionen / 3, rounded down.
    std::size_t eckenAnzahl() const { return positionen.size() / 3; }
    // positionen / 9, rounded down: how writers count triangles.
    std::size_t dreiecksAnzahl() const { return positionen.size() / 9; }
    bool operator==(const CADMesh&) const = default;
};

// Thrown by mesh writers when the model gives nothing to write.
class CAD3DExportFehler : public KelvoError {
public:
    enum class Kind {
        keinInhalt,   // no mesh, or (STL) no triangle
        nichtEndlich, // a coordinate, normal or texture coordinate the file cannot hold as a number
    };
    explicit CAD3DExportFehler(Kind kind);
    Kind kind;
    // The text shown to the user, in the selected language.
    std::string beschreibung() const;
    std::string userText() const override { return beschreibung(); }
    bool operator==(const CAD3DExportFehler& o) const { return kind == o.kind; }
};

} // namespace kelvo::cad
