/*
 * Turns press, move and release on the canvas into calls on the controller, chosen by the active
 * tool. The press stores its place, transform and copy flag in geste_, and moves and the release
 * work with those until the gesture ends. Press and moves run through aenderung, which starts
 * strokes, previews and drags and keeps them live; the release runs through ende, which commits or
 * drops them. What must outlast one event, such as a waiting first point, a preview anchor or a
 * running drag, lies in the shared state z_. That is how a tool with two points can take them from
 * one drag or from two clicks.
 */
#include "KelvoCADAppLib/canvas/ZeichenGesten.hpp"

#include "KelvoCAD/controller/CADZeigerFang.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTreffer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace kelvo::app {

using cad::CADPoint;
using cad::Werkzeug;
namespace T = ZeichenTreffer;

namespace {

// Move and copy pass this one function to the preview and to the commit, so the element lands
// where the preview showed it.
const ZeichenGesten::Verschiebung verschiebung = [](const CADPoint& q, double dx, double dy) {
    return T::verschiebe(q, dx, dy);
};

// Handed over when a copy closes its preview unapplied, so that the original keeps its place.
CADPoint identitaet(const CADPoint& q) {
    return q;
}

// The live handle value as the entry's text. Plain numbers typed there are read in the display unit,
// so an axis distance is given in it too: confirming the prefill moves by the dragged distance.
std::string tippVorgabe(double v, cad::CADGriffArt griff, cad::CADVorlagenWerte::Einheiten einheit) {
    // Zero, which also stands for a missing live value, leaves the entry empty.
    if (v == 0) return {};
    using E = cad::CADVorlagenWerte::Einheiten;
    int stellen = 1;
    // A rotation skips this: it is an angle and keeps one decimal whatever the length unit.
    if (griff != cad::CADGriffArt::drehung && einheit != E::mm) {
        const bool meter = einheit == E::m;
        v /= meter ? 1000 : 10;
        stellen = meter ? 4 : 2; // a tenth of a millimetre, as in millimetres
    }
    std::string text = ZeichenGeometrie::festeZahl(v, stellen);
    // Strips trailing zeros and at most one point: 1250 mm shown in metres goes from "1.2500" to
    // "1.25", 2000 mm from "2.0000" to "2". Stopping at the point protects the zeros of a whole
    // number such as "100".
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool punkt = text.back() == '.';
        text.pop_back();
        if (punkt) break;
    }
    return text;
}

} // namespace

bool ZeichenGesten::Wert::istKlick() const {
    // Measured per axis in view points, so the zoom does not matter: 2.9 by 2.9 is still a click
    // though the diagonal is about 4.1, while 3.0 along one axis is a drag.
    return std::max(std::abs(breite()), std::abs(hoehe())) < 3.0;
}

ZeichenGesten::ZeichenGesten(cad::CADWerkzeugController& controller, ZeichenZustand& zustand,
                             Umgebung umgebung)
    : c_(controller)
    , z_(zustand)
    , umgebung_(std::move(umgebung)) {}

// Handles the press as a change of zero length, so tools that act on the press work without any
// movement. The first-point flag must be cleared before that call, because the call may set it for
// this gesture.
void ZeichenGesten::druecken(const CADPoint& ansicht, const ZeichenTransform& t, bool kopieren, bool befehl) {
    geste_ = Laufend{ansicht, t, kopieren};
    z_.ersterPunktDieserGeste = false;
    aenderung({ansicht, ansicht}, t, befehl);
}

void ZeichenGesten::bewegen(const CADPoint& ansicht, bool befehl) {
    if (!geste_) return;
    // Uses the transform of the press, so the start keeps its model point even if the view pans or
    // zooms during the drag.
    aenderung({ansicht, geste_->startOrt}, geste_->transform, befehl);
}

void ZeichenGesten::loslassen(const CADPoint& ansicht) {
    if (!geste_) return;
    // Copied out because the reset destroys it, and reset before ende runs, so that a move
    // arriving meanwhile finds no gesture.
    const Laufend g = *geste_;
    geste_.reset();
    ende({ansicht, g.startOrt}, g.transform, g.kopieren);
}

// Belongs at the start of a stroke, preview or handle drag. Calling it again while one is running
// would wipe the number being typed.
void ZeichenGesten::armiereMassFeld() {
    c_.eingabe.setze(std::string{});
    z_.massFeldFehler.reset();
    z_.massFeldFokus = true;
}

CADPoint ZeichenGesten::verschiebungMm(double breite, double hoehe) const {
    // The lower bound prevents a division by zero. View y grows downwards and model y upwards,
    // hence the minus: at 0.1 points per mm, 50 right and 20 down become (500, -200).
    const double k = std::max(0.000001, c_.punkteProMM());
    return {breite / k, -hoehe / k};
}

// ---- The handlers --------------------------------------------------------------------------------

void ZeichenGesten::aenderung(const Wert& wert, const ZeichenTransform& t, bool befehl) {
    // The raw model point; each tool decides for itself whether to snap it. The cursor fields are
    // set before the calibration check, so the cursor keeps following during a calibration too.
    const CADPoint p = t.zuModell(wert.ort);
    z_.cursorBild = wert.ort;
    z_.cursorModell = p;
    c_.cursorWelt.setze(p);
    if (c_.unterlageKalibrierungAngefragt()) return; // the calibration takes its points at the release

    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::auswahl:
        auswahlAenderung(wert, t, p, befehl);
        break;
    case Werkzeug::wand:
    case Werkzeug::linie:
        // An open stroke only has its end moved, whether this gesture began it or an earlier click
        // left it open.
        if (c_.zeichnetGerade()) {
            z_.fangMarke = c_.aktualisiereEnde(p, true);
        } else {
            c_.beginneLinie(fangPunkt(p, std::nullopt));
            // Tells the release that this gesture opened the segment, so a mere click leaves it
            // open instead of closing it with no length.
            z_.segmentVonDieserGeste = true;
            armiereMassFeld();
        }
        break;
    case Werkzeug::tuer:
        platziereEinmal(cad::OeffnungsArt::tuer, p);
        break;
    case Werkzeug::fenster:
        platziereEinmal(cad::OeffnungsArt::fenster, p);
        break;
    case Werkzeug::durchgang:
        platziereEinmal(cad::OeffnungsArt::durchgang, p);
        break;
    // Both act on the release, where a click can be told from a drag.
    case Werkzeug::raum:
    case Werkzeug::polylinie:
        break;
    case Werkzeug::treppe:
        // A first point left by an earlier click stays as it is. The flag is set only when this
        // gesture places the point, which lets the release tell the first click from the second;
        // roof, section and dimension work the same way.
        if (!z_.treppeAntritt) {
            z_.treppeAntritt = fangPunkt(p, std::nullopt);
            z_.ersterPunktDieserGeste = true;
        }
        break;
    case Werkzeug::dach:
        if (!z_.dachEcke) {
            z_.dachEcke = fangPunkt(p, std::nullopt);
            z_.ersterPunktDieserGeste = true;
        }
        break;
    case Werkzeug::schnitt:
        if (!z_.schnittStart) {
            z_.schnittStart = fangPunkt(p, std::nullopt);
            z_.ersterPunktDieserGeste = true;
        }
        break;
    case Werkzeug::symbol:
        // Moves of the same gesture come through here too; the flag, cleared by ende, keeps them
        // from placing a symbol each.
        if (!z_.platziert) {
            z_.platziert = true;
            c_.symbolPlatzieren(p, umgebung_.katalogSymbolId ? umgebung_.katalogSymbolId() : std::string{});
        }
        break;
    case Werkzeug::bemassung:
        if (!z_.bemassungVon) {
            z_.bemassungVon = fangPunkt(p, std::nullopt);
            z_.ersterPunktDieserGeste = true;
        }
        break;
    case Werkzeug::text:
        if (!z_.platziert) {
            z_.platziert = true;
            c_.beschriftungPlatzieren("Text", p);
        }
        break;
    case Werkzeug::bogen:
        // The centre comes from the release of the first click. From then on a stroke from the
        // centre to the pointer stands in for the radius, and ende abandons it once the arc
        // exists.
        if (!z_.bogenMitte) break;
        if (!c_.zeichnetGerade()) {
            c_.beginneLinie(*z_.bogenMitte);
            armiereMassFeld();
        }
        c_.aktualisiereEnde(p, true);
        break;
    case Werkzeug::verschieben:
    case Werkzeug::kopieren:
        // No anchor means no element is held yet, so the entry and the last distance are cleared
        // before bearbeiteMitVorschau can set one.
        if (!z_.vorschauAnker) {
            armiereMassFeld();
            z_.liveVersatz.reset();
        }
        bearbeiteMitVorschau(p, wert.breite(), wert.hoehe(), verschiebung);
        break;
    case Werkzeug::drehen:
        if (!z_.vorschauAnker) {
            armiereMassFeld();
            z_.liveWinkel.reset();
        }
        drehVorschau(p);
        break;
    case Werkzeug::spiegeln:
        // Shows something only after an earlier click has set the axis start.
        spiegelVorschau(p);
        break;
    case Werkzeug::loeschen:
        // The flag is set even if nothing is hit, so a press on empty ground does not go on to
        // delete elements the pointer sweeps over.
        if (!z_.platziert) {
            z_.platziert = true;
            loescheAn(p);
        }
        break;
    }
}

void ZeichenGesten::ende(const Wert& wert, const ZeichenTransform& t, bool kopieren) {
    const CADPoint p = t.zuModell(wert.ort); // never snapped here
    const bool klick = wert.istKlick();

    // Comes before the tools, so a release during calibration does not reach them. The first
    // release stores a point, the second pairs it with the new one for the length entry.
    if (const auto id = c_.unterlageKalibrierungAngefragt()) {
        if (!z_.kalibrierungVon) {
            z_.kalibrierungVon = p;
        } else {
            z_.kalibrierungEingabe = KalibrierungsEingabe{*id, *z_.kalibrierungVon, p};
            z_.kalibrierungVon.reset();
        }
        return;
    }

    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::auswahl:
        // False comes only from an underlay drag. Such a drag starts with no pan captured and sets
        // neither flag cleared at the end, so skipping that step leaves nothing behind.
        if (!auswahlEnde(wert, t, p)) return;
        break;
    case Werkzeug::wand:
    case Werkzeug::linie:
        if (z_.segmentVonDieserGeste && klick) {
            // The segment stays open; its end follows the hover until the next release.
            z_.segmentVonDieserGeste = false;
            return;
        }
        strichEnde(p, c_.aktivesWerkzeug() == Werkzeug::wand);
        break;
    // These did their work on the press; the release just clears the one-shot flag below.
    case Werkzeug::tuer:
    case Werkzeug::fenster:
    case Werkzeug::durchgang:
    case Werkzeug::symbol:
    case Werkzeug::text:
    case Werkzeug::loeschen:
        break;
    case Werkzeug::raum:
        // A drag with this tool inserts nothing.
        if (klick) c_.raumEinsetzen(fangPunkt(p, std::nullopt), "Raum", "");
        break;
    case Werkzeug::treppe:
        if (const auto a = z_.treppeAntritt) {
            // After the click that set the start, both points are equal and the call is made all
            // the same, so the start does not wait for a second click as the roof corner does.
            c_.treppeAnlegen(*a, zweiterPunkt(*a, p, klick), 1000.0);
            z_.treppeAntritt.reset();
        }
        break;
    case Werkzeug::dach:
        // A click sets the first corner and the next click the opposite one, as a drag from one to
        // the other does.
        if (std::exchange(z_.ersterPunktDieserGeste, false) && klick) return;
        if (const auto e = z_.dachEcke) {
            c_.dachAnlegen(*e, fangPunkt(p, std::nullopt), cad::CADDach::Form::satteldach);
            z_.dachEcke.reset();
        }
        break;
    case Werkzeug::schnitt:
        if (const auto s = z_.schnittStart) {
            c_.schnittAnlegen(*s, zweiterPunkt(*s, p, klick));
            z_.schnittStart.reset();
        }
        break;
    case Werkzeug::bemassung:
        if (const auto von = z_.bemassungVon) {
            // Snapped from the first point. If the result equals it, the first point stays stored
            // and waits for another click, so no dimension of zero length is drawn.
            const CADPoint e = zweiterPunkt(*von, p, klick);
            // The same snapped point again only marked the first point.
            if (e.x == von->x && e.y == von->y) return;
            c_.bemassungZeichnen(*von, e);
            z_.bemassungVon.reset();
        }
        break;
    case Werkzeug::bogen:
        if (!z_.bogenMitte) {
            z_.bogenMitte = fangPunkt(p, std::nullopt);
        } else {
            const CADPoint m = *z_.bogenMitte;
            const double dx = p.x - m.x, dy = p.y - m.y;
            // The release fixes radius and start angle together: from centre (0, 0), a release at
            // (300, 400) gives radius 500 and about 53.13 degrees. The radius is at least 1, so a
            // release on the centre still yields an arc.
            c_.bogenAnlegen(m, std::max(1.0, std::hypot(dx, dy)), std::atan2(dy, dx) * 180 / std::numbers::pi,
                            std::nullopt);
            z_.bogenMitte.reset();
            // Drops the helper stroke that aenderung opened to show the radius; left open, it
            // would be taken for a stroke still being drawn.
            c_.abbrucheZeichnen();
        }
        break;
    case Werkzeug::polylinie:
        // Each click adds one corner, and a drag adds none.
        if (klick) c_.polyliniePunktHinzufuegen(p, true);
        break;
    case Werkzeug::verschieben:
    case Werkzeug::kopieren:
        beendeVorschau(wert.breite(), wert.hoehe(), verschiebung);
        break;
    case Werkzeug::drehen:
    case Werkzeug::spiegeln:
        drehSpiegelEnde(wert, p, kopieren);
        break;
    }
    // Clears the guards that limit a gesture to one placement and one pan start, so that the next
    // press begins afresh.
    z_.platziert = false;
    z_.panErfasst = false;
}

CADPoint ZeichenGesten::zweiterPunkt(const CADPoint& erster, const CADPoint& p, bool klick) {
    // The click that set the first point gives no second one: snapping its release again from the
    // snapped press would turn the same raw point into a length and a direction.
    if (std::exchange(z_.ersterPunktDieserGeste, false) && klick) return erster;
    // Reached by a drag or by the second click. Passing the first point lets the snap take the
    // segment's start into account.
    return fangPunkt(p, erster);
}

void ZeichenGesten::strichEnde(const CADPoint& p, bool alsWand) {
    if (c_.zeichnetGerade()) {
        // The release can lie beyond the last move, so the end is brought up to date before the
        // stroke is closed.
        c_.aktualisiereEnde(p, true);
        if (alsWand) {
            c_.beendeWand(c_.wandDicke(), c_.wandHoehe(), c_.wandKettenzug());
        } else {
            c_.beendeAlsLinie();
        }
    }
    z_.segmentVonDieserGeste = false;
}

void ZeichenGesten::drehSpiegelEnde(const Wert& wert, const CADPoint& p, bool kopieren) {
    // Rotation and mirror each prepare two steps, closing the preview and making a copy, and the
    // shared part below runs them. If no element is held, `ende` stays empty and nothing is
    // committed.
    const bool zug = !wert.istKlick();
    // The release commits through the controller's rotation and mirror, so the element's own angle
    // turns or mirrors with its place, in place and in a copy alike.
    std::function<void(bool)> ende;
    std::function<void(const cad::CADAuswahl&)> kopie;
    if (c_.aktivesWerkzeug() == Werkzeug::drehen) {
        if (const auto a = z_.vorschauAnker) {
            const double w = T::gerasterterWinkel(*a, p);
            ende = [this, a = *a, w](bool c) { c_.endeDrehVorschau(c, w, a); };
            kopie = [this, a = *a, w](const cad::CADAuswahl& s) { c_.drehe(s, w, a, true); };
        }
    } else if (!z_.spiegelAchseVon) {
        // The mirror takes two gestures. The first must be a click on an element, which selects
        // it, opens its preview and sets the axis start; a drag at this stage does nothing.
        if (!zug) {
            if (const auto h = c_.auswahl(p, T::pickToleranzMm)) {
                c_.waehle(h);
                c_.beginneVorschau(*h);
                z_.spiegelAchseVon = fangPunkt(p, std::nullopt);
                z_.spiegelFixBis.reset();
                z_.spiegelAchsLaenge.reset();
                armiereMassFeld();
            }
        }
        return; // the axis start waits for the next gesture
    } else {
        const CADPoint a = *z_.spiegelAchseVon;
        // A fixed axis end takes precedence over the pointer, here as in spiegelVorschau, so the
        // commit uses the axis the preview showed.
        const CADPoint e = z_.spiegelFixBis ? *z_.spiegelFixBis : fangPunkt(p, a);
        ende = [this, a, e](bool c) { c_.endeSpiegelVorschau(c, a, e); };
        kopie = [this, a, e](const cad::CADAuswahl& s) { c_.spiegle(s, a, e, true); };
    }

    if (ende) {
        // For a copy the preview is closed unapplied first, leaving the original in place, and the
        // turned or mirrored copy is then made from the selection. Without a drag, the other
        // branch closes the preview unapplied and makes no copy.
        if (kopieren && zug) {
            ende(false);
            if (const auto sel = c_.auswahl()) kopie(*sel);
        } else {
            ende(zug);
        }
    }
    if (c_.aktivesWerkzeug() == Werkzeug::drehen) {
        z_.vorschauAnker.reset();
    } else {
        z_.spiegelAchseVon.reset();
        z_.spiegelFixBis.reset();
        z_.spiegelAchsLaenge.reset();
    }
}

// ---- The selection tool --------------------------------------------------------------------------

void ZeichenGesten::auswahlAenderung(const Wert& wert, const ZeichenTransform& t, const CADPoint& p,
                                     bool befehl) {
    // Hit tests use the press point, so a drag takes hold of what lay under the pointer at the
    // press and not of what it passes later.
    const CADPoint s = t.zuModell(wert.startOrt);
    const bool frisch = !z_.griffZug && !z_.griffTippen && !z_.bemassungsZug && !z_.unterlageZug &&
                        !z_.aufzug && !z_.panErfasst;
    // An underlay gives way to elements: it is grabbed only where the press hits none and no other
    // drag or typed entry is active.
    if (frisch && !c_.auswahl(s, T::pickToleranzMm)) {
        if (const auto u = T::unterlageTreffer(c_, s)) {
            CADPoint start = s;
            for (const auto& unterlage : c_.dokument().unterlagen) {
                if (unterlage.id == *u) {
                    start = unterlage.position;
                    break;
                }
            }
            z_.unterlageZug = UnterlagenZug{*u, s, start, start};
        }
    }
    if (auto& zug = z_.unterlageZug) {
        // Keeps the grabbed spot under the pointer: an underlay at (1000, 0) grabbed at (1200,
        // 300) and dragged to (1500, 300) goes to (1300, 0). The document is changed only at the
        // release.
        zug->live = {p.x + zug->startPosition.x - zug->griffPunkt.x,
                     p.y + zug->startPosition.y - zug->griffPunkt.y};
        return;
    }
    // Handles of the selected element come before those of a dimension and before the marquee. An
    // open typed entry blocks a new handle drag.
    if (!z_.griffZug && !z_.griffTippen) {
        if (const auto sel = c_.auswahl()) {
            if (const auto g = T::griffAn(c_, s, *sel, t)) {
                z_.griffZug = g;
                c_.beginneGriffZug(*g);
                armiereMassFeld();
            }
        }
    }
    if (!z_.griffZug && !z_.griffTippen && !z_.bemassungsZug && z_.ausgewaehlteBemassungId) {
        const auto& bemassungen = c_.dokument().bemassungen;
        const auto b = std::find_if(bemassungen.begin(), bemassungen.end(), [&](const cad::Bemassung& x) {
            return x.id == *z_.ausgewaehlteBemassungId;
        });
        if (b != bemassungen.end()) {
            if (const auto treffer = T::bemassungsGriffAn(c_, s, b->id, t)) {
                // The offsets at the press are stored with the drag, since the live values are
                // worked out from them; a text without its own offset starts at zero.
                z_.bemassungsZug = BemassungsZug{treffer->first, treffer->second, s, b->versatz,
                                                 b->textVersatz.value_or(CADPoint{})};
            }
        }
    }
    if (z_.bemassungsZug) {
        aktualisiereBemassungsZug(p);
        return;
    }
    if (z_.griffZug) {
        z_.griffCursor = p;
        // An axis arm is grabbed 800 mm from the centroid: the controller measures from the centroid, so
        // it gets the centroid moved by the drag, and the element follows the drag instead of jumping.
        CADPoint zu = p;
        // With the centroid at (5000, 2000), an arm grabbed at (5800, 2000) and dragged to (5900,
        // 2000) passes (5100, 2000): a move of 100, not 900. Rotation gets the pointer itself, as
        // does an element without a centroid.
        if (*z_.griffZug != cad::CADGriffArt::drehung) {
            const auto sel = c_.auswahl();
            if (const auto mitte = sel ? c_.griffSchwerpunkt(*sel) : std::nullopt)
                zu = {mitte->x + p.x - s.x, mitte->y + p.y - s.y};
        }
        c_.aktualisiereGriffZug(zu);
        return;
    }
    // Decided once per gesture: pressing or letting go of the command key midway does not turn a
    // marquee into a pan or back.
    if (!z_.aufzug && !z_.panErfasst) {
        if (befehl) {
            z_.anfangsPan = umgebung_.pan ? umgebung_.pan() : CADPoint{};
            z_.panErfasst = true;
        } else {
            z_.aufzug = Aufzug{s, p};
        }
    }
    if (z_.aufzug) {
        z_.aufzug->bis = p;
    } else if (umgebung_.setzePan) {
        // Adds the whole way since the press to the pan at the press. Adding it to the current pan
        // would count earlier moves again.
        umgebung_.setzePan({z_.anfangsPan.x + wert.breite(), z_.anfangsPan.y + wert.hoehe()});
    }
}

// Checks the drags in the order auswahlAenderung serves them and clears each before committing it,
// so no finished drag carries over into the next gesture.
bool ZeichenGesten::auswahlEnde(const Wert& wert, const ZeichenTransform& t, const CADPoint& p) {
    const bool klick = wert.istKlick();
    if (const auto zug = z_.unterlageZug) {
        z_.unterlageZug.reset();
        if (!klick) c_.unterlageVerschieben(zug->id, zug->live);
        return false;
    }
    if (const auto g = z_.griffZug) {
        z_.griffZug.reset();
        if (!klick) {
            c_.beendeGriffZug(true);
        } else {
            // A handle clicked without moving opens its typed value entry.
            const double v = c_.griffLiveWert().value_or(0);
            c_.beendeGriffZug(false);
            z_.griffTippen = g;
            z_.tippText = tippVorgabe(v, *g, c_.effektiveEinheit());
        }
        return true;
    }
    if (const auto zug = z_.bemassungsZug) {
        z_.bemassungsZug.reset();
        const auto live = z_.bemassungsLive;
        z_.bemassungsLive.reset();
        if (zug->griff == CADBemassungsGriffArt::text) {
            c_.bemassungTextVersatzSetzen(zug->id, live ? live->textVersatz : std::nullopt);
        } else {
            // Without a live offset the one from the press is set again, so the dimension line
            // stays where it was.
            c_.bemassungVersatzAendern(zug->id, live && live->versatz ? *live->versatz : zug->startVersatz);
        }
        return true;
    }
    const auto a = z_.aufzug;
    z_.aufzug.reset();
    if (a && !klick) {
        // The release point is used instead of the marquee's last `bis`, which may be one move
        // behind.
        c_.waehleAufzug(a->von, p);
    } else if (klick) {
        // On a click dimension handles win over elements. The stored dimension id must follow the
        // selection, because auswahlAenderung offers dimension handles for that id; a click
        // elsewhere therefore clears it.
        if (const auto treffer = T::bemassungsGriffAn(c_, p, std::nullopt, t)) {
            z_.ausgewaehlteBemassungId = treffer->first;
            c_.waehle(cad::CADAuswahl::bemassung(treffer->first));
        } else {
            z_.ausgewaehlteBemassungId.reset();
            c_.waehle(c_.auswahl(p, T::pickToleranzMm));
        }
    }
    return true;
}

// ---- Canvas operations ---------------------------------------------------------------------------

CADPoint ZeichenGesten::fangPunkt(const CADPoint& p, std::optional<CADPoint> segmentStart) const {
    const auto e = cad::CADZeigerFang::fang(c_, p, segmentStart);
    // Every snap through here also moves the marker, so the marker shows the last point a tool
    // took.
    z_.fangMarke = e;
    return e.punkt;
}

// Snapping while hovering, with nothing placed. Each tool must supply the start its commit will
// snap from, or the marker would promise a different point from the one the click gives.
void ZeichenGesten::zeigeFang(const CADPoint& p) {
    std::optional<CADPoint> von;
    switch (c_.aktivesWerkzeug()) {
    case Werkzeug::wand:
    case Werkzeug::linie:
    case Werkzeug::bogen:
        von = c_.zeichneVon();
        break;
    case Werkzeug::polylinie:
        if (!c_.polyliniePunkte().empty()) von = c_.polyliniePunkte().back();
        break;
    case Werkzeug::treppe:
        von = z_.treppeAntritt;
        break;
    case Werkzeug::schnitt:
        von = z_.schnittStart;
        break;
    case Werkzeug::bemassung:
        von = z_.bemassungVon;
        break;
    // These snap without a start point, as their commits do.
    case Werkzeug::dach:
    case Werkzeug::raum:
    case Werkzeug::tuer:
    case Werkzeug::fenster:
    case Werkzeug::durchgang:
        break;
    default:
        // Symbols and texts sit at the raw press point; the other tools snap nothing.
        z_.fangMarke.reset();
        return;
    }
    // The end of an open stroke follows the controller's snap of the live end; the marker shows it.
    const auto werkzeug = c_.aktivesWerkzeug();
    if (c_.zeichnetGerade() &&
        (werkzeug == Werkzeug::wand || werkzeug == Werkzeug::linie || werkzeug == Werkzeug::bogen)) {
        z_.fangMarke = cad::CADZeigerFang::objektFang(c_, p, von);
        return;
    }
    (void)fangPunkt(p, von);
}

void ZeichenGesten::platziereEinmal(cad::OeffnungsArt art, const CADPoint& p) {
    // The first event of the gesture places the opening; later moves return here until ende clears
    // the flag.
    if (z_.platziert) return;
    z_.platziert = true;
    c_.oeffnungPlatzieren(art, fangPunkt(p, std::nullopt), std::nullopt, std::nullopt, std::nullopt);
}

void ZeichenGesten::loescheAn(const CADPoint& p) {
    const auto h = c_.auswahl(p, T::pickToleranzMm);
    if (!h) return;
    // A mesh reference is kept; the hint says why.
    if (h->art == cad::CADAuswahl::Art::referenz) {
        zeigeReferenzSchutz(cad::CADReferenzSchutz::nichtBearbeitbar);
        return;
    }
    c_.loescheEinzeln(*h);
}

void ZeichenGesten::zeigeReferenzSchutz(cad::CADReferenzSchutz) {
    if (!umgebung_.hinweis) return;
    const std::string text = cad::CADModellTexte::text("cad.druck.referenz.nichtBearbeitbar");
    umgebung_.hinweis(text, text);
}

void ZeichenGesten::drehVorschau(const CADPoint& p) {
    // The anchor is both the sign that an element is held and the centre of the turn. While
    // nothing is hit it stays empty and the next move tries again.
    if (!z_.vorschauAnker) {
        const auto h = c_.auswahl(p, T::pickToleranzMm);
        if (!h) return;
        c_.waehle(h);
        c_.beginneVorschau(*h);
        z_.vorschauAnker = p;
    }
    const CADPoint a = *z_.vorschauAnker;
    const double w = T::gerasterterWinkel(a, p);
    z_.liveWinkel = w;
    // Captures anchor and angle by value, so the function stays usable after the anchor in the
    // shared state is reset.
    c_.aktualisiereVorschau([a, w](const CADPoint& q) { return T::drehe(q, a, w); });
}

void ZeichenGesten::spiegelVorschau(const CADPoint& p) {
    const auto a = z_.spiegelAchseVon;
    if (!a) return;
    const CADPoint e = z_.spiegelFixBis ? *z_.spiegelFixBis : fangPunkt(p, *a);
    // The length of the axis, not a distance the element moves.
    z_.spiegelAchsLaenge = e.abstand(*a);
    c_.aktualisiereVorschau([a = *a, e](const CADPoint& q) { return T::spiegle(q, a, e); });
}

void ZeichenGesten::bearbeiteMitVorschau(const CADPoint& p, double breite, double hoehe,
                                         const Verschiebung& f) {
    if (!z_.vorschauAnker) {
        const auto h = c_.auswahl(p, T::pickToleranzMm);
        if (!h) return;
        c_.waehle(h);
        c_.beginneVorschau(*h);
        z_.vorschauAnker = p;
    }
    // The whole displacement since the press, not the step since the last move. The live distance
    // is its straight length: (300, 400) gives 500.
    const CADPoint d = verschiebungMm(breite, hoehe);
    z_.liveVersatz = std::hypot(d.x, d.y);
    c_.aktualisiereVorschau([f, d](const CADPoint& q) { return f(q, d.x, d.y); });
}

void ZeichenGesten::beendeVorschau(double breite, double hoehe, const Verschiebung& f) {
    const auto sel = c_.auswahl();
    // With no element held or the selection gone there is nothing to commit, and just the anchor
    // is dropped.
    if (!z_.vorschauAnker || !sel) {
        z_.vorschauAnker.reset();
        return;
    }
    // The same limit as istKlick, seen from the other side: from 3 points on either axis it is a
    // drag.
    const bool zug = std::max(std::abs(breite), std::abs(hoehe)) >= 3.0;
    const CADPoint d = verschiebungMm(breite, hoehe);
    z_.vorschauAnker.reset();
    const auto transform = [f, d](const CADPoint& q) { return f(q, d.x, d.y); };
    if (c_.aktivesWerkzeug() == Werkzeug::kopieren) {
        // The preview is closed unapplied so the original stays put, and only a drag then adds the
        // copy. A move commits through the preview itself, and a click cancels it.
        c_.endeVorschau(false, identitaet);
        if (zug) c_.kopiere(*sel, transform);
    } else {
        c_.endeVorschau(zug, transform);
    }
}

void ZeichenGesten::aktualisiereBemassungsZug(const CADPoint& p) {
    if (!z_.bemassungsZug) return;
    // If no live value can be worked out, the last one stays and the release commits that.
    if (auto live = T::bemassungsZugLive(c_.dokument(), *z_.bemassungsZug, p)) z_.bemassungsLive = live;
}

} // namespace kelvo::app
