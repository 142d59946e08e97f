/*
 * Derives the drawing step anew on each call from the controller and the canvas state, keeping
 * nothing between calls. The context entry is looked up with that same step, so the two agree for
 * the same arguments.
 */
#include "KelvoCADAppLib/canvas/ZeichenSchritt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <optional>

namespace kelvo::app::ZeichenSchritt {

using cad::CADZeichenschritt;
using cad::Werkzeug;

namespace {

// Tests presence, not value: a stored point at the origin still counts as pending.
template <typename T> CADZeichenschritt ziehenWenn(const std::optional<T>& wert) {
    return wert ? CADZeichenschritt::ziehen : CADZeichenschritt::punktErwartet;
}

} // namespace

CADZeichenschritt aktuell(const cad::CADWerkzeugController& c, const ZeichenZustand& z) {
    // Must come first: while a value is typed, a handle drag still marked active would otherwise
    // yield ziehen.
    if (z.griffTippen) return CADZeichenschritt::punktErwartet;
    if (z.griffZug || c.griffZugAktiv() || z.aufzug) return CADZeichenschritt::ziehen;
    switch (c.aktivesWerkzeug()) {
    case Werkzeug::auswahl:
        // The one way to leerlauf: auswahl active, nothing selected and no drag or frame under
        // way.
        return c.auswahl() ? CADZeichenschritt::punktErwartet : CADZeichenschritt::leerlauf;
    case Werkzeug::wand:
    case Werkzeug::linie:
    case Werkzeug::polylinie:
        // These tools' pending stroke is asked of the controller, not of z.
        return c.zeichnetGerade() ? CADZeichenschritt::ziehen : CADZeichenschritt::punktErwartet;
    case Werkzeug::treppe:
        return ziehenWenn(z.treppeAntritt);
    case Werkzeug::dach:
        return ziehenWenn(z.dachEcke);
    case Werkzeug::schnitt:
        return ziehenWenn(z.schnittStart);
    case Werkzeug::bemassung:
        return ziehenWenn(z.bemassungVon);
    case Werkzeug::bogen:
        return ziehenWenn(z.bogenMitte);
    case Werkzeug::verschieben:
    case Werkzeug::drehen:
    case Werkzeug::kopieren:
        return ziehenWenn(z.vorschauAnker);
    case Werkzeug::spiegeln:
        return ziehenWenn(z.spiegelAchseVon);
    default:
        return CADZeichenschritt::punktErwartet;
    }
}

cad::CADKontextEintrag eintrag(const cad::CADWerkzeugController& c, const ZeichenZustand& z) {
    return cad::CADKontextText::eintrag(c, aktuell(c, z));
}

} // namespace kelvo::app::ZeichenSchritt
