// The canvas' press-drag-release handling for the twenty tools, without a toolkit: the view feeds it
// the primary button's press, moves and release in view points with the modifiers of each event, and
// it calls the controller's operations and keeps the pending tool state in the canvas state. Main
// thread only; it shows nothing itself except through the injected protection notice.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADReferenzSchutz.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoCADAppLib/canvas/ZeichenZustand.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kelvo::app {

class ZeichenGesten {
public:
    // One callback's view of the drag, in view points: where the pointer is, where the press was, and
    // the difference of the two.
    struct Wert {
        cad::CADPoint ort;
        cad::CADPoint startOrt;
        double breite() const { return ort.x - startOrt.x; }
        double hoehe() const { return ort.y - startOrt.y; }
        // A release whose larger translation component stays below 3 points is a click.
        bool istKlick() const;
    };

    // What the handler needs of the canvas around it.
    struct Umgebung {
        std::function<cad::CADPoint()> pan; // points
        std::function<void(const cad::CADPoint&)> setzePan;
        std::function<std::string()> katalogSymbolId;
        // Shows a modal informational notice with its message and informative text; returns when
        // dismissed. Unset: nothing is shown.
        std::function<void(const std::string& nachricht, const std::string& information)> hinweis;
    };

    // How the move and copy tools displace a point by (dx, dy) millimetres.
    using Verschiebung = std::function<cad::CADPoint(const cad::CADPoint&, double dx, double dy)>;

    ZeichenGesten(cad::CADWerkzeugController& controller, ZeichenZustand& zustand, Umgebung umgebung);

    // The events of the primary button. The transform of the press holds for the whole gesture;
    // `kopieren` (Alt at the press) is the copy variant of rotate and mirror; `befehl` (Ctrl) is read
    // from the event when a selection drag would start its rubber band, and pans instead.
    void druecken(const cad::CADPoint& ansicht, const ZeichenTransform& t, bool kopieren, bool befehl);
    void bewegen(const cad::CADPoint& ansicht, bool befehl);
    void loslassen(const cad::CADPoint& ansicht);
    bool laeuft() const { return geste_.has_value(); }

    // The two handlers: one for the press and every move, one for the release.
    void aenderung(const Wert& wert, const ZeichenTransform& t, bool befehl);
    void ende(const Wert& wert, const ZeichenTransform& t, bool kopieren);

    // The controller's snap; the result is kept as the canvas's snap marker.
    cad::CADPoint fangPunkt(const cad::CADPoint& p, std::optional<cad::CADPoint> segmentStart) const;
    // The second point of a two-point tool at the release of raw point p.
    cad::CADPoint zweiterPunkt(const cad::CADPoint& erster, const cad::CADPoint& p, bool klick);
    // The snap marker of a pointer resting at p (model), for the tools that snap their points.
    void zeigeFang(const cad::CADPoint& p);
    // Places one opening per gesture at the snapped point.
    void platziereEinmal(cad::OeffnungsArt art, const cad::CADPoint& p);
    // Deletes the element under p; a mesh reference shows the protection notice instead.
    void loescheAn(const cad::CADPoint& p);
    void drehVorschau(const cad::CADPoint& p);
    void spiegelVorschau(const cad::CADPoint& p);
    void bearbeiteMitVorschau(const cad::CADPoint& p, double breite, double hoehe, const Verschiebung& f);
    void beendeVorschau(double breite, double hoehe, const Verschiebung& f);
    void aktualisiereBemassungsZug(const cad::CADPoint& p);
    void zeigeReferenzSchutz(cad::CADReferenzSchutz schutz);

private:
    void armiereMassFeld();
    void auswahlAenderung(const Wert& wert, const ZeichenTransform& t, const cad::CADPoint& p, bool befehl);
    // False when the branch stops before the common end.
    bool auswahlEnde(const Wert& wert, const ZeichenTransform& t, const cad::CADPoint& p);
    void strichEnde(const cad::CADPoint& p, bool alsWand);
    void drehSpiegelEnde(const Wert& wert, const cad::CADPoint& p, bool kopieren);
    // Translation in points as a model displacement at the controller's scale.
    cad::CADPoint verschiebungMm(double breite, double hoehe) const;

    cad::CADWerkzeugController& c_;
    ZeichenZustand& z_;
    Umgebung umgebung_;

    struct Laufend {
        cad::CADPoint startOrt;
        ZeichenTransform transform{1, {}};
        bool kopieren = false;
    };
    std::optional<Laufend> geste_;
};

} // namespace kelvo::app
