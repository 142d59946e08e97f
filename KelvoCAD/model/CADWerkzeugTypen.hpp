// Small value types of the editing controller's state: handles, menu requests, polyhedron editing
// modes and the modify tools with their parameters.
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/model/CADElementEnums.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kelvo::cad {

// The three handles of the primary selection.
enum class CADGriffArt { xAchse, yAchse, drehung };

template <> struct CADEnumTexte<CADGriffArt> {
    static constexpr std::string_view name = "CADGriffArt";
    static constexpr std::array<std::pair<CADGriffArt, std::string_view>, 3> faelle{{
        {CADGriffArt::xAchse, "xAchse"},
        {CADGriffArt::yAchse, "yAchse"},
        {CADGriffArt::drehung, "drehung"},
    }};
};

// Menu commands the editing layer asks the application to run.
enum class CADMenueBefehl {
    exportieren,
    blenderRender,
    verknuepfungenAktualisieren,
    planExportieren,
    drucken,
    raumbuch,
    druckAssistent,
    flaechenberechnung,
    dachDesigner
};

template <> struct CADEnumTexte<CADMenueBefehl> {
    static constexpr std::string_view name = "CADMenueBefehl";
    static constexpr std::array<std::pair<CADMenueBefehl, std::string_view>, 9> faelle{{
        {CADMenueBefehl::exportieren, "exportieren"},
        {CADMenueBefehl::blenderRender, "blenderRender"},
        {CADMenueBefehl::verknuepfungenAktualisieren, "verknuepfungenAktualisieren"},
        {CADMenueBefehl::planExportieren, "planExportieren"},
        {CADMenueBefehl::drucken, "drucken"},
        {CADMenueBefehl::raumbuch, "raumbuch"},
        {CADMenueBefehl::druckAssistent, "druckAssistent"},
        {CADMenueBefehl::flaechenberechnung, "flaechenberechnung"},
        {CADMenueBefehl::dachDesigner, "dachDesigner"},
    }};
};

// Polyhedron topology editing.
enum class CADTopoModus { knoten, kante, flaeche };

struct CADTopoAuswahl {
    CADTopoAuswahl(CADTopoModus art, int index)
        : art(art)
        , index(index) {}
    CADTopoModus art;
    int index;
    bool operator==(const CADTopoAuswahl&) const = default;
};

// Parameters of the modify operations.
struct CADAenderParameter {
    double faktor = 2.0;
    std::optional<CADPoint> bezug;
    double abstand = 100.0;
    double radius = 100.0;
    bool links = true;
    std::optional<CADPoint> fensterA;
    std::optional<CADPoint> fensterB;
    double dx = 0.0;
    double dy = 0.0;
    std::optional<WandAnkerEnde> entferneEnde;
    bool operator==(const CADAenderParameter&) const = default;
};

enum class CADAenderGruppe { transformieren, trimmen, ecken, versatz };

template <> struct CADEnumTexte<CADAenderGruppe> {
    static constexpr std::string_view name = "CADAenderGruppe";
    static constexpr std::array<std::pair<CADAenderGruppe, std::string_view>, 4> faelle{{
        {CADAenderGruppe::transformieren, "transformieren"},
        {CADAenderGruppe::trimmen, "trimmen"},
        {CADAenderGruppe::ecken, "ecken"},
        {CADAenderGruppe::versatz, "versatz"},
    }};
};

enum class CADVerformenArt { skalieren, strecken, versatz, abrunden, fase, trimmen, verlaengern };

template <> struct CADEnumTexte<CADVerformenArt> {
    static constexpr std::string_view name = "CADVerformenArt";
    static constexpr std::array<std::pair<CADVerformenArt, std::string_view>, 7> faelle{{
        {CADVerformenArt::skalieren, "skalieren"},
        {CADVerformenArt::strecken, "strecken"},
        {CADVerformenArt::versatz, "versatz"},
        {CADVerformenArt::abrunden, "abrunden"},
        {CADVerformenArt::fase, "fase"},
        {CADVerformenArt::trimmen, "trimmen"},
        {CADVerformenArt::verlaengern, "verlaengern"},
    }};
};

// One row of the modify-tool table: exactly one of `art` (a modify operation) and `werkzeug` (the
// controller tool it stands for: move, rotate, mirror) is set.
struct CADAenderWerkzeug {
    std::string id;
    ui::KelvoGlyph glyph;
    CADAenderGruppe gruppe;
    std::string kuerzel;
    std::optional<CADVerformenArt> art;
    std::optional<Werkzeug> werkzeug;
    bool operator==(const CADAenderWerkzeug&) const = default;

    // The ten rows in palette order: verschieben, drehen, spiegeln, skalieren, strecken, trimmen,
    // verlaengern, abrunden, fase, versatz.
    static const std::vector<CADAenderWerkzeug>& tabelle();
    static std::optional<CADAenderWerkzeug> mitId(std::string_view id);
};

} // namespace kelvo::cad
