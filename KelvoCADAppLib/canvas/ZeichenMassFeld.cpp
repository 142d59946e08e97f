/*
 * Handles the measure a user types while a stroke, a handle drag or an edit preview runs on the
 * canvas. Keys enter through weiterleiten, which edits the controller's `eingabe`; commit reads
 * that text and applies it according to the active tool, while esc and abbrechen drop the
 * interaction. aktiv gates the forwarded keys, and the anchors in the canvas state tell both it
 * and commit whether there is anything to apply a value to. Controller, canvas state and gestures
 * are held by reference, so they must outlive the field.
 */
#include "KelvoCADAppLib/canvas/ZeichenMassFeld.hpp"

#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTreffer.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::app {

using cad::CADPoint;
using cad::Werkzeug;
using Einheiten = cad::CADVorlagenWerte::Einheiten;

ZeichenMassFeld::ZeichenMassFeld(cad::CADWerkzeugController& controller, ZeichenZustand& zustand,
                                 ZeichenGesten& gesten)
    : c_(controller)
    , z_(zustand)
    , gesten_(gesten) {}

bool ZeichenMassFeld::aktiv() const {
    if (z_.griffTippen) return false;  // the handle value entry has the keyboard
    if (z_.paletteOffen) return false; // so has the command palette's search
    // The edit tools count as running once their anchor is set, the drawing tools while the
    // controller has a stroke open. commit drops the anchor after a move, copy or rotation, which
    // ends the field's turn.
    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::auswahl:
        return z_.griffZug.has_value();
    case Werkzeug::wand:
    case Werkzeug::linie:
    case Werkzeug::bogen:
    case Werkzeug::polylinie:
        return c_.zeichnetGerade();
    case Werkzeug::verschieben:
    case Werkzeug::drehen:
    case Werkzeug::kopieren:
        return z_.vorschauAnker.has_value();
    case Werkzeug::spiegeln:
        return z_.spiegelAchseVon.has_value();
    default:
        return false;
    }
}

CADPoint ZeichenMassFeld::position(const ZeichenTransform& t, double breite) const {
    CADPoint bezug{60, 60};
    // The pointer comes first, then the stroke's end, then the selection's centroid; with none of
    // them (60, 60) stays. The pointer is already in view points, the other two go through the
    // transform.
    if (z_.cursorBild) {
        bezug = *z_.cursorBild;
    } else if (const auto bis = c_.zeichneBis()) {
        bezug = t.zuAnsicht(*bis);
    } else if (const auto sel = c_.auswahl()) {
        bezug = t.zuAnsicht(c_.griffSchwerpunkt(*sel).value_or(CADPoint{0, 0}));
    }
    // On a canvas 1000 points wide h is 220, and a pointer at x = 900 gives min(780, 916) = 780.
    // At 300 points h is 150 and x is 150 wherever the pointer is.
    const double h = std::min(breite / 2, 220.0);
    // Clamped by hand: on a canvas narrower than 440 points h equals W − h, the centre.
    const double x = std::max(h, std::min(breite - h, bezug.x + 16));
    return {x, std::max(24.0, bezug.y - 24)};
}

bool ZeichenMassFeld::istWinkel() const {
    const Werkzeug w = c_.aktivesWerkzeug();
    // An empty griffZug compares unequal to drehung, so no separate test for a running drag is
    // needed.
    return w == Werkzeug::bogen || w == Werkzeug::drehen || z_.griffZug == cad::CADGriffArt::drehung;
}

std::string ZeichenMassFeld::titelSchluessel() const {
    return istWinkel() ? "cad.massfeld.winkel" : "cad.massfeld.laenge";
}

std::string ZeichenMassFeld::einheitText(Einheiten einheit) {
    switch (einheit) {
    case Einheiten::cm:
        return "cm";
    case Einheiten::m:
        return "m";
    case Einheiten::mm:
        break;
    }
    return "mm";
}

std::optional<std::string> ZeichenMassFeld::liveAnzeige() const {
    const Einheiten e = c_.effektiveEinheit();
    const auto mass = [e](std::optional<double> v) -> std::optional<std::string> {
        if (!v) return std::nullopt;
        return cad::CADMassAnzeige::mass(*v, e);
    };
    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::auswahl: {
        const auto v = c_.griffLiveWert();
        if (!v || !z_.griffZug) return std::nullopt;
        // The one live value is an angle for the rotation handle and a length for the other
        // handles, so the handle picks the formatter.
        if (*z_.griffZug == cad::CADGriffArt::drehung) return cad::CADMassAnzeige::winkel(*v);
        return mass(v);
    }
    case Werkzeug::verschieben:
    case Werkzeug::kopieren:
        return mass(z_.liveVersatz);
    case Werkzeug::drehen:
        if (!z_.liveWinkel) return std::nullopt;
        return cad::CADMassAnzeige::winkel(*z_.liveWinkel);
    case Werkzeug::spiegeln:
        return mass(z_.spiegelAchsLaenge);
    case Werkzeug::wand:
    case Werkzeug::linie:
    case Werkzeug::bogen:
    case Werkzeug::polylinie: {
        const auto a = c_.zeichneVon();
        const auto b = c_.zeichneBis();
        // Two equal points have no direction and so no angle to show.
        if (!a || !b || (a->x == b->x && a->y == b->y)) return std::nullopt;
        return cad::CADMassAnzeige::mass(a->abstand(*b), e) + " \u00b7 " +
               cad::CADLiveBemassung::winkelTextFuer(*a, *b);
    }
    default:
        return std::nullopt;
    }
}

CADPoint ZeichenMassFeld::richtungVonAnkerZumCursor(const CADPoint& anker) const {
    if (const auto c = z_.cursorModell) {
        const double dx = c->x - anker.x, dy = c->y - anker.y;
        const double l = std::hypot(dx, dy);
        // The threshold keeps the division away from zero. With the anchor at (0, 0) and the
        // pointer at (300, 400), l is 500 and the result (0.6, 0.8).
        if (l > 1e-9) return {dx / l, dy / l};
    }
    return {1, 0};
}

cad::CADMassErgebnis ZeichenMassFeld::parse(bool alsWinkel) const {
    // An angle is read with millimetres as default unit, so a plain number stays as typed.
    return cad::CADMassParser::millimeter(c_.eingabe(), alsWinkel ? Einheiten::mm : c_.effektiveEinheit());
}

void ZeichenMassFeld::commit() {
    z_.massFeldFehler.reset();
    // Returns true after storing the error, so a caller can leave at once with text and anchors as
    // they were.
    const auto fehlschlag = [this](const cad::CADMassErgebnis& r) {
        if (r.istMass()) return false;
        z_.massFeldFehler = r.fehler();
        return true;
    };
    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::bogen:
        // The sweep stays in the field after success.
        fehlschlag(c_.bogenWinkelEingabeVerarbeiten(c_.eingabe()));
        return;
    case Werkzeug::auswahl: {
        const auto g = z_.griffZug;
        if (!g) return;
        const bool drehung = *g == cad::CADGriffArt::drehung;
        const auto r = parse(drehung);
        if (fehlschlag(r)) return;
        // The drag ends only once the text has parsed; before that, a typing error would cost the
        // user the running drag.
        c_.beendeGriffZug(false);
        if (drehung) {
            const auto sel = c_.auswahl();
            if (const auto mitte = sel ? c_.griffSchwerpunkt(*sel) : std::nullopt)
                c_.drehe(*sel, *r.mass(), *mitte, false);
        } else {
            c_.griffVerschieben(*g, *r.mass());
        }
        z_.griffZug.reset();
        c_.eingabe.setze(std::string{});
        return;
    }
    case Werkzeug::verschieben:
    case Werkzeug::kopieren: {
        const auto a = z_.vorschauAnker;
        if (!a) return;
        const auto r = parse(false);
        if (fehlschlag(r)) return;
        const auto sel = c_.auswahl();
        if (!sel) return; // anchor and text stay
        // The typed value is the distance, the pointer gives only the direction: 1000 towards
        // (0.6, 0.8) shifts by (600, 800).
        const CADPoint d = richtungVonAnkerZumCursor(*a);
        const double v = *r.mass();
        const auto transform = [dx = v * d.x, dy = v * d.y](const CADPoint& p) {
            return CADPoint{p.x + dx, p.y + dy};
        };
        // A move is carried out by ending the preview with true. A copy ends it with false and
        // then hands the same shift to kopiere, using the selection read beforehand.
        if (c_.aktivesWerkzeug() == Werkzeug::verschieben) {
            c_.endeVorschau(true, transform);
        } else {
            c_.endeVorschau(false, transform);
            c_.kopiere(*sel, transform);
        }
        z_.vorschauAnker.reset();
        z_.liveVersatz.reset();
        c_.eingabe.setze(std::string{});
        return;
    }
    case Werkzeug::drehen: {
        const auto a = z_.vorschauAnker;
        if (!a) return;
        const auto r = parse(true);
        if (fehlschlag(r)) return;
        const double w = *r.mass();
        c_.endeDrehVorschau(true, w, *a);
        z_.vorschauAnker.reset();
        z_.liveWinkel.reset();
        c_.eingabe.setze(std::string{});
        return;
    }
    case Werkzeug::spiegeln: {
        const auto a = z_.spiegelAchseVon;
        if (!a) return;
        const auto r = parse(false);
        if (fehlschlag(r)) return;
        const CADPoint d = richtungVonAnkerZumCursor(*a);
        const double v = *r.mass();
        // The typed length only fixes the far end of the mirror axis and refreshes the preview.
        // spiegelAchseVon stays set, so the field remains active and another length can be typed.
        z_.spiegelFixBis = CADPoint{a->x + v * d.x, a->y + v * d.y};
        z_.spiegelAchsLaenge = v;
        gesten_.spiegelVorschau(*z_.spiegelFixBis);
        c_.eingabe.setze(std::string{});
        return;
    }
    default:
        // Here the controller gets the raw text and does the parsing itself; walls, lines and
        // polylines come this way.
        if (fehlschlag(c_.massEingabeUebernehmen(c_.eingabe()))) return;
        c_.eingabe.setze(std::string{});
        return;
    }
}

void ZeichenMassFeld::abbrechen() {
    c_.abbrucheZeichnen();
    // The identity transform goes with false, as no shift is to be applied.
    c_.endeVorschau(false, [](const CADPoint& p) { return p; });
    if (z_.griffZug) {
        c_.beendeGriffZug(false);
        z_.griffZug.reset();
    }
    z_.vorschauAnker.reset();
    z_.liveVersatz.reset();
    z_.liveWinkel.reset();
    z_.bogenMitte.reset();
    z_.spiegelAchseVon.reset();
    z_.spiegelFixBis.reset();
    z_.spiegelAchsLaenge.reset();
    z_.massFeldFehler.reset();
    c_.eingabe.setze(std::string{});
}

bool ZeichenMassFeld::escNimmt() const {
    if (z_.griffTippen || z_.paletteOffen) return false;
    if (aktiv() || c_.zeichnetGerade()) return true;
    return c_.aktivesWerkzeug() != Werkzeug::auswahl || c_.aktiveAenderung().has_value();
}

bool ZeichenMassFeld::esc() {
    if (z_.griffTippen) return false; // the handle value entry keeps plain Escape
    // zeichnetGerade also catches a stroke of a tool that aktiv does not list.
    if (aktiv() || c_.zeichnetGerade()) {
        abbrechen();
        return true;
    }
    if (c_.aktivesWerkzeug() == Werkzeug::auswahl) {
        if (!c_.aktiveAenderung()) return false;
        c_.aktivesWerkzeug.setze(Werkzeug::auswahl); // ends the modify tool
        return true;
    }
    c_.aktivesWerkzeug.setze(Werkzeug::auswahl);
    return true;
}

bool ZeichenMassFeld::nimmtZeichen(const QString& zeichen) {
    // QString counts UTF-16 units, so an empty text and a character outside the basic plane are
    // both refused. isNumber is wider than the ten digits: '½' passes too.
    if (zeichen.size() != 1) return false;
    const QChar z = zeichen.front();
    return z.isNumber() || QStringLiteral(",.-+/*() '\"mcfintMCFINT").contains(z);
}

bool ZeichenMassFeld::weiterleiten(Taste taste, const QString& zeichen) {
    if (!aktiv()) return false;
    switch (taste) {
    case Taste::bestaetigen:
        commit();
        return true;
    // Backspace counts as taken even with an empty text, so it does not reach the canvas behind
    // the field.
    case Taste::zurueck: {
        std::string text = c_.eingabe();
        if (!text.empty()) {
            // One character, not one byte: drop UTF-8 continuation bytes with their lead byte.
            std::size_t n = text.size() - 1;
            // For "12½" the bytes end in C2 BD: n starts on BD, a continuation byte, steps back to
            // C2, and the cut leaves "12".
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
                --n;
            text.resize(n);
            textGeaendert(text);
        }
        return true;
    }
    case Taste::andere:
        break;
    }
    if (!nimmtZeichen(zeichen)) return false;
    textGeaendert(c_.eingabe() + zeichen.toStdString());
    return true;
}

void ZeichenMassFeld::textGeaendert(const std::string& text) {
    z_.massFeldFehler.reset();
    c_.eingabe.setze(text);
}

} // namespace kelvo::app
