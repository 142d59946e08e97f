// Clicks and drags in the 3D pane. A click selects the element under the pointer, or the polyhedron
// vertex, edge or face whose handle it met. A press on an editing aid starts a drag: every move
// projects the pointer onto the on-screen image of the drag line, snaps the distance to the grid,
// shows it in the read-out and publishes it to the controller (a gizmo drag also moves the element's
// node as a preview); the release commits it through one controller operation, Escape puts it back.
// Works on the scene of the viewport coordinator's view; main thread only.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCADAppLib/view3d/CADDreiDZugZiel.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"
#include "KelvoCADAppLib/view3d/DreiDZug.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kelvo::app {

class DreiDZugFuehrung : public DreiDZugSteuerung {
public:
    // The coordinator (with its controller, read-out and view) must outlive this object.
    explicit DreiDZugFuehrung(DreiDViewportKoordinator& koordinator);

    // Told after every change of the read-out.
    std::function<void()> anzeigeGeaendert;

    bool zugLaeuft() const override { return zug_.has_value(); }
    bool druecken(DreiDPunkt punkt, double breite, double hoehe) override;
    void aktualisiere(DreiDPunkt punkt, double breite, double hoehe) override;
    void beende(bool commit) override;
    void abbruch() override;
    void geklickt(DreiDPunkt punkt, double breite, double hoehe) override;

    const std::optional<CADDreiDZugZiel>& zug() const { return zug_; }
    // The offset the preview has given the element's node so far.
    const cad::CADPoint3D& zugVorschau() const { return zugVorschau_; }

    // The target of the node at `pfad` or of the first of its parents that names an aid; none when
    // the walk reaches the root without one, or at a gizmo arm of an unknown axis.
    std::optional<CADDreiDZugZiel> zugZiel(const cad::CADSzenenSuche::Pfad& pfad) const;
    // Chooses the polyhedron part a handle target names; other targets do nothing.
    void waehleElement(const CADDreiDZugZiel& ziel);
    // The selection handle of an element the 3D view may select; none for others and missing ones.
    std::optional<cad::CADAuswahl> auswahl(const UUID& id) const;
    void beginne(const CADDreiDZugZiel& ziel);
    // The raw value: whole degrees for turns, else snapped to the grid; published and previewed.
    void aktualisiereWert(double wert);

    struct Linie {
        cad::CADPoint3D ursprung;
        cad::CADPoint3D richtung;
    };
    // The line the running drag measures along, as it was when the drag began.
    std::optional<Linie> zugAchse() const;

    std::optional<cad::CADPoint3D> topoElementPosition(const UUID& polyeder, cad::CADTopoAuswahl teil) const;
    // Unit vector from the polyhedron's centroid to the point; (1, 0, 0) when they meet or it is gone.
    cad::CADPoint3D radialeRichtung(const UUID& polyeder, const cad::CADPoint3D& element) const;

private:
    void wendeVorschauAn(double wert);
    void entferneVorschau();
    void beendeZustand();
    cad::CADSzenenKnoten* vorschauKnoten() const;
    void gemeldet() const;

    DreiDViewportKoordinator& koordinator_;
    cad::CADWerkzeugController& controller_;
    std::optional<CADDreiDZugZiel> zug_;
    // The previewed node: its path and name (checked before each use) and its transform at the start.
    std::optional<cad::CADSzenenSuche::Pfad> zugKnoten_;
    std::string zugKnotenName_;
    cad::CADSzenenKnoten::Matrix startTransform_{};
    cad::CADPoint3D zugVorschau_;
};

} // namespace kelvo::app
