// Keeps the 3D pane's scene in step with one tool controller. Every published change runs one update
// cycle: rebuild the scene only when the document or the hidden storeys changed, then re-apply what
// lives only in the scene: the orange glow of the selection, the isolation of the selection, the
// camera focus when the controller's counter asks for it, and the editing aids (gizmo arms and
// handles) of a selected body or polyhedron. Main thread only; changes nothing in the controller.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenAnsicht.hpp"
#include "KelvoCADAppLib/view3d/DreiDZug.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kelvo::app {

namespace DreiDNamen {
inline constexpr std::string_view hilfen = "kelvocad.gizmo3d";
inline constexpr std::string_view achsePrefix = "kelvocad.gizmo3d.";
inline constexpr std::string_view flaechenGriff = "kelvocad.griff.flaeche.";
inline constexpr std::string_view knotenGriff = "kelvocad.topo.knoten.";
inline constexpr std::string_view kantenGriff = "kelvocad.topo.kante.";
} // namespace DreiDNamen

// The fixed interface colours of the aids and the glow.
namespace DreiDFarben {
inline constexpr cad::CADFarbe rot{1.0, 59 / 255.0, 48 / 255.0};
inline constexpr cad::CADFarbe gruen{52 / 255.0, 199 / 255.0, 89 / 255.0};
inline constexpr cad::CADFarbe blau{0.0, 122 / 255.0, 1.0};
inline constexpr cad::CADFarbe orange{1.0, 149 / 255.0, 0.0};
inline constexpr cad::CADFarbe tuerkis{48 / 255.0, 176 / 255.0, 199 / 255.0};
inline constexpr cad::CADFarbe lila{175 / 255.0, 82 / 255.0, 222 / 255.0};
} // namespace DreiDFarben

class DreiDViewportKoordinator {
public:
    inline static constexpr double leuchtStaerke = 0.6;
    inline static constexpr double griffRadius = 30;
    inline static constexpr double griffLeuchtStaerke = 0.4;

    DreiDViewportKoordinator(cad::CADWerkzeugController& controller, CADDreiDZugAnzeige& zugAnzeige);

    // The view worked on; every step that needs it does nothing while there is none. Not owned.
    void ansichtSetzen(DreiDSzenenAnsicht* ansicht) { ansicht_ = ansicht; }
    DreiDSzenenAnsicht* ansicht() const { return ansicht_; }

    // The library geometries of the placed symbols, asked on every rebuild (the user library by
    // default), on the thread that builds the scene: for a big document `imHintergrund`'s.
    std::function<cad::CADSceneGraph::SymbolGeometrien(const cad::CADDocument&)> symbolGeometrien;

    // Where a rebuild of a big document runs: the job is handed over with the step that takes its
    // scene, which must then run on the main thread. None (the default): every scene is built at
    // once, on the calling thread. A result that a later rebuild has overtaken is dropped.
    using SzenenAuftrag = std::function<cad::CADSzene()>;
    std::function<void(SzenenAuftrag, std::function<void(cad::CADSzene)>)> imHintergrund;
    // From this many elements on a rebuild goes to `imHintergrund`; smaller ones stay immediate,
    // so an edit never shows a stale scene for a moment.
    std::size_t hintergrundAb = 2000;
    // A rebuild handed over whose scene has not come back yet.
    bool szeneInArbeit() const { return wartenderAuftrag_ != 0; }

    // One update cycle for `controller` (normally the one given at construction).
    void aktualisiere(cad::CADWerkzeugController& controller);
    void aktualisiere() { aktualisiere(*controller_); }

    void markiereAuswahl(const std::vector<cad::CADAuswahl>& auswahl);
    void wendeIsolationAnsicht(bool an, const std::vector<cad::CADAuswahl>& auswahl);
    void fokussiereAuswahl();
    void aktualisiereBearbeitungsHilfen();
    std::string bearbeitungsSignatur() const;

    // An arm along the given axis from 0.09 L to 1.09 L, named "kelvocad.gizmo3d." and the axis.
    static cad::CADSzenenKnoten gizmoAchse(cad::CADDreiDAchse achse, double laenge,
                                           const cad::CADFarbe& farbe);
    static cad::CADSzenenKnoten griff(std::string name, const cad::CADPoint3D& lage,
                                      const cad::CADFarbe& farbe);

    // Element id of a selection: none for sections, dimensions and mesh references.
    static std::optional<UUID> uuid(const cad::CADAuswahl& auswahl);
    std::optional<cad::CADSzenenSuche::Pfad> knotenMitID(const UUID& id) const;
    // World centre of the bounding sphere of the selection's node.
    std::optional<cad::CADPoint3D> knotenMitte(const cad::CADAuswahl& auswahl) const;
    // 400 without a node, else max(300, 1.2 × bounding radius).
    double armLaenge(const cad::CADAuswahl& auswahl) const;
    // A body face's centre in model millimetres; none for a face the body form has no rule for or
    // when a size it needs is missing.
    static std::optional<cad::CADPoint3D> flaechenMitte(const cad::CADKoerper& koerper,
                                                        cad::CADKoerper::Flaeche f);

    // While a drag runs the aids stay as they are (set by the drag handling).
    void zugLaeuftSetzen(bool laeuft) { zugLaeuft_ = laeuft; }
    bool zugLaeuft() const { return zugLaeuft_; }

    cad::CADWerkzeugController& controller() const { return *controller_; }
    CADDreiDZugAnzeige& zugAnzeige() const { return zugAnzeige_; }
    // Rebuilds so far; the last value of the focus counter acted on; the aids' signature.
    int neubauten() const { return neubauten_; }
    int behandelterFokus() const { return behandelterFokus_; }
    const std::string& hilfenSignatur() const { return hilfenSignatur_; }

private:
    void neuBauen(cad::CADWerkzeugController& controller);
    // The new scene in the view; what lived in the old one is applied again.
    void szeneUebernehmen(cad::CADSzene szene);
    void vergissSzenenListen();
    void hilfenNachBau();
    // The path of the first node of the name in the current scene, in the order of a search from the
    // root, through indexes made once per scene and once per set of aids.
    std::optional<cad::CADSzenenSuche::Pfad> finde(std::string_view name) const;

    cad::CADWerkzeugController* controller_;
    CADDreiDZugAnzeige& zugAnzeige_;
    DreiDSzenenAnsicht* ansicht_ = nullptr;
    std::optional<cad::CADDocument> dokument_;
    std::set<UUID> ausgeblendet_;
    int behandelterFokus_ = 0;
    // Nodes (by path) whose geometry was swapped for a glowing copy, with the geometry they had.
    std::vector<std::pair<cad::CADSzenenSuche::Pfad, cad::CADSzenenGeometrieZeiger>> hervorgehoben_;
    // The glowing copy of each geometry of the current scene, made once: the glow is re-applied
    // whenever the selection changes, however often.
    std::unordered_map<const cad::CADSzenenGeometrie*, cad::CADSzenenGeometrieZeiger> leuchtKopien_;
    std::vector<cad::CADSzenenSuche::Pfad> isoliertVersteckt_;
    // What the glow and the isolation were last applied for (scene number, selection, isolation on):
    // a cycle that changes neither leaves the scene untouched, so the pane need not draw again.
    std::optional<std::pair<std::uint64_t, std::vector<cad::CADAuswahl>>> markiertFuer_;
    std::optional<std::tuple<std::uint64_t, bool, std::vector<cad::CADAuswahl>>> isoliertFuer_;
    std::string hilfenSignatur_;
    // The names of the current scene without the aids, by scene number, and those of the aids by
    // scene number, aids built so far and place among the root's children: the aids come and go
    // while the scene stays.
    mutable std::optional<std::pair<std::uint64_t, cad::CADSzenenSuche::Verzeichnis>> szenenNamen_;
    mutable std::optional<
        std::pair<std::tuple<std::uint64_t, std::uint64_t, std::size_t>, cad::CADSzenenSuche::Verzeichnis>>
        hilfenNamen_;
    std::uint64_t hilfenStand_ = 0;
    bool zugLaeuft_ = false;
    bool gebaut_ = false;
    int neubauten_ = 0;
    // Number of the background job whose result is awaited; 0: none.
    int wartenderAuftrag_ = 0;
    int auftraege_ = 0;
};

} // namespace kelvo::app
