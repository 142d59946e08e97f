// The canvas' own interaction state: what the gestures keep between callbacks and what the drawing
// routines read. Model points are millimetres (y up), view points are points (y down).
#pragma once

#include "KelvoCAD/basis/CADPoint.hpp"
#include "KelvoCAD/commands/CADBefehl.hpp"
#include "KelvoCAD/geometry/CADFang.hpp"
#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCAD/model/CADWerkzeugTypen.hpp"
#include "KelvoCAD/model/Werkzeug.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <optional>
#include <string>

namespace kelvo::app {

// The two handles of a dimension: its line (the offset) and its text (the text offset).
enum class CADBemassungsGriffArt { masslinie, text };

// An underlay being dragged: grabbed at `griffPunkt`, starting at `startPosition`, now at `live`.
struct UnterlagenZug {
    UUID id;
    cad::CADPoint griffPunkt;
    cad::CADPoint startPosition;
    cad::CADPoint live;
    bool operator==(const UnterlagenZug&) const = default;
};

// Live values of a dimension handle drag; absent members keep the stored value.
struct BemassungsLive {
    std::optional<double> versatz;
    std::optional<cad::CADPoint> textVersatz;
    bool operator==(const BemassungsLive&) const = default;
};

// One dimension handle drag in progress, with the dimension's values at its start.
struct BemassungsZug {
    BemassungsZug(UUID id_, CADBemassungsGriffArt griff_, cad::CADPoint start_, double startVersatz_,
                  cad::CADPoint startTextVersatz_)
        : id(id_)
        , griff(griff_)
        , start(start_)
        , startVersatz(startVersatz_)
        , startTextVersatz(startTextVersatz_) {}

    UUID id;
    CADBemassungsGriffArt griff;
    cad::CADPoint start;
    double startVersatz;
    cad::CADPoint startTextVersatz;
    bool operator==(const BemassungsZug&) const = default;
};

// The rubber band, in model points.
struct Aufzug {
    cad::CADPoint von;
    cad::CADPoint bis;
};

// Both points of an underlay calibration, waiting for the typed distance.
struct KalibrierungsEingabe {
    UUID id;
    cad::CADPoint von;
    cad::CADPoint bis;
};

struct ZeichenZustand {
    std::optional<UnterlagenZug> unterlageZug;
    std::optional<cad::CADPoint> kalibrierungVon; // model
    std::optional<KalibrierungsEingabe> kalibrierungEingabe;
    std::string kalibrierungText;              // kept after a cancel for the next calibration
    std::optional<cad::CADPoint> cursorBild;   // view
    std::optional<cad::CADPoint> cursorModell; // model
    std::optional<UUID> ausgewaehlteBemassungId;
    std::optional<BemassungsZug> bemassungsZug;
    std::optional<BemassungsLive> bemassungsLive;

    // Pan of a Ctrl-drag: the pan at its start (points) and whether this gesture pans.
    cad::CADPoint anfangsPan;
    bool panErfasst = false;

    // Pending first points of the two-step tools.
    std::optional<cad::CADPoint> treppeAntritt;
    std::optional<cad::CADPoint> dachEcke;
    std::optional<cad::CADPoint> schnittStart;
    std::optional<cad::CADPoint> bemassungVon;
    std::optional<cad::CADPoint> bogenMitte;
    std::optional<cad::CADPoint> spiegelAchseVon;
    std::optional<cad::CADPoint> spiegelFixBis; // typed end of the mirror axis
    std::optional<double> spiegelAchsLaenge;

    // Move, copy and rotate previews: the pick point and the live distance or angle.
    std::optional<cad::CADPoint> vorschauAnker;
    std::optional<double> liveVersatz;
    std::optional<double> liveWinkel;

    bool segmentVonDieserGeste = false;  // this gesture opened the wall or line segment
    bool ersterPunktDieserGeste = false; // this gesture set a two-point tool's first point
    // Where the pointer snaps now and by which rule; drawn as the snap marker.
    std::optional<cad::CADFang::Ergebnis> fangMarke;
    bool platziert = false; // this gesture already placed or deleted

    std::optional<cad::CADGriffArt> griffZug;
    std::optional<cad::CADGriffArt> griffTippen; // handle whose typed value entry is open
    std::string tippText;
    std::optional<cad::CADPoint> griffCursor;

    std::optional<Aufzug> aufzug;

    bool massFeldFokus = false;
    std::optional<cad::CADMassFehler> massFeldFehler;

    // The command palette: shown, its query, the highlighted row and the command it last ran (kept
    // while the canvas lives, also when the palette closes).
    bool paletteOffen = false;
    std::string paletteAnfrage;
    int paletteSelektion = 0;
    std::optional<cad::CADBefehl> paletteLetzter;
    // The tool whose demonstration tile shows while the pointer rests on the step bar's title.
    std::optional<cad::Werkzeug> demoWerkzeug;
};

} // namespace kelvo::app

template <> struct kelvo::cad::CADEnumTexte<kelvo::app::CADBemassungsGriffArt> {
    static constexpr std::string_view name = "CADBemassungsGriffArt";
    static constexpr std::array<std::pair<kelvo::app::CADBemassungsGriffArt, std::string_view>, 2> faelle{{
        {kelvo::app::CADBemassungsGriffArt::masslinie, "masslinie"},
        {kelvo::app::CADBemassungsGriffArt::text, "text"},
    }};
};
