/*
 * Turns a hit in the plan, or a fixed target such as the 3D view, into a list of text keys with
 * closures, and wraps that list in one of two kinds of Qt menu. A target is found first,
 * cadKontextEintraege picks the builder for its kind, and the closures run later, when the user
 * chooses. They capture ids, points and a shared handle to the controller, not pointers into the
 * document, because the document can change between building and choosing.
 */
#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCADAppLib/state/CADBibliotheksSpeicher.hpp"
#include "KelvoCADAppLib/tools/CADKontextmenueZeile.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <QAction>
#include <QMenu>

#include <array>
#include <memory>
#include <utility>

namespace kelvo::app {

using cad::CADAuswahl;
using cad::CADPoint;
using cad::CADWerkzeugController;
using Art = CADKontextZiel::Art;

// Only the payload that belongs to the case counts: the 3D target has none, the empty area
// compares its point, and the rest compare ids. Two empty-area targets at (0, 0) and (0, 0.001)
// are therefore different.
bool CADKontextZiel::operator==(const CADKontextZiel& o) const {
    if (art != o.art) return false;
    if (art == Art::dreiD) return true;
    if (art == Art::leereFlaeche) return punkt.x == o.punkt.x && punkt.y == o.punkt.y;
    return id == o.id;
}

CADKontextZiel cadKontextZiel(const std::optional<CADAuswahl>& auswahl) {
    // The element kinds with a context menu of their own; every other hit gets the empty area's.
    static constexpr std::array<std::pair<CADAuswahl::Art, Art>, 6> mitMenue{{
        {CADAuswahl::Art::wand, Art::wand},
        {CADAuswahl::Art::oeffnung, Art::oeffnung},
        {CADAuswahl::Art::raum, Art::raum},
        {CADAuswahl::Art::symbol, Art::symbol},
        {CADAuswahl::Art::koerper, Art::koerper},
        {CADAuswahl::Art::polyeder, Art::polyeder},
    }};
    if (auswahl) {
        // The first matching pair decides, and the id of the hit is carried over unchanged. A kind
        // that is to get a menu needs a pair here as well as a case in cadKontextEintraege.
        for (const auto& [element, ziel] : mitMenue)
            if (element == auswahl->art) return CADKontextZiel::element(ziel, auswahl->id);
    }
    return CADKontextZiel::leereFlaeche({0, 0});
}

CADKontextZiel cadKontextZiel(const CADPoint& unter, const CADWerkzeugController& controller) {
    const auto treffer = controller.auswahl(unter, 300.0);
    const CADKontextZiel ziel = cadKontextZiel(treffer);
    // The other overload knows no point and answers (0, 0) for the empty area, so the clicked
    // point is put in here. A click at (1200, 800) that hits nothing, or hits a kind without a
    // menu, gives the empty area at (1200, 800).
    return ziel.art == Art::leereFlaeche ? CADKontextZiel::leereFlaeche(unter) : ziel;
}

namespace {

// The controller as the entries hold it: strongly when a shared pointer owns it.
using Halt = std::shared_ptr<CADWerkzeugController>;

// Selects the element, then takes the move tool (which ends a running modify tool).
std::function<void()> verschiebenMit(const Halt& c, CADAuswahl a) {
    return [c, a] {
        // waehle is also called with modify tool rows elsewhere, so the optional is spelled out to
        // say that a selection is meant.
        c->waehle(std::optional<CADAuswahl>(a));
        c->aktivesWerkzeug.setze(cad::Werkzeug::verschieben);
    };
}

std::function<void()> duplizierenMit(const Halt& c, CADAuswahl a, double r) {
    return [c, a, r] {
        // The duplicate call takes no element, it works on the selection, so the element must be
        // selected first. The distance r was fixed when the list was built: with a grid step of
        // 100 the call gets {100, 100}.
        c->waehle(std::optional<CADAuswahl>(a));
        c->dupliziereAuswahlMenge({r, r});
    };
}

std::vector<CADKontextEintrag> wandEintraege(const UUID& id, const Halt& c, double r) {
    const cad::CADDocument& d = c->dokument();
    const cad::Wand* wand = d.wand(id);
    // The middle of the wall axis, at 2000 for an axis 4000 long. Door, window and split all use
    // this one point, taken at build time; if the id finds no wall it is the origin.
    const CADPoint m =
        wand ? cad::CADWandGeometrie::achsenPunkt(*wand, wand->achsenlaenge() * 0.5) : CADPoint{0, 0};
    // Stays empty when the wall is not found, and the origin entry then does nothing. Otherwise it
    // is the start of the wall axis at the height of the wall's storey, or at height 0 when that
    // storey is not found.
    std::optional<cad::CADPoint3D> ursprung;
    if (wand) {
        const cad::Geschoss* g = d.geschoss(wand->geschossId);
        ursprung = cad::CADPoint3D{wand->achseStart.x, wand->achseStart.y, g ? g->hoehenlage : 0.0};
    }
    const CADAuswahl a = CADAuswahl::wand(id);
    return {
        {"cad.kontext.wand.verschieben", verschiebenMit(c, a)},
        {"cad.kontext.wand.duplizieren", duplizierenMit(c, a, r)},
        {"cad.kontext.wand.loeschen", [c, id] { c->loescheWand(id); }},
        {"cad.kontext.wand.loeschenLuecke", [c, id] { c->loescheWandMitLueckenschluss(id); }},
        {"cad.kontext.wand.tuerEinsetzen",
         [c, m] {
             c->oeffnungPlatzieren(cad::OeffnungsArt::tuer, m, std::nullopt, std::nullopt, std::nullopt);
         }},
        {"cad.kontext.wand.teilen", [c, id, m] { c->wandTeilen(id, m); }},
        {"cad.kontext.wand.fensterEinsetzen",
         [c, m] {
             c->oeffnungPlatzieren(cad::OeffnungsArt::fenster, m, std::nullopt, std::nullopt, std::nullopt);
         }},
        {"cad.kontext.wand.verlaengern", [c, id] { c->wandVerlaengernBisSchnitt(id); }},
        {"cad.kontext.wand.dickeHoehe",
         [c, a] { c->waehleUndFokussiere(a, cad::CADInspektorFeld::wandDicke); }},
        {"cad.kontext.wand.nullpunkt",
         [c, ursprung] {
             if (ursprung) c->benutzerKSSetzen(*ursprung);
         }},
    };
}

std::vector<CADKontextEintrag> oeffnungEintraege(const UUID& id, const Halt& c) {
    // Only the width and height entry needs the selection, since it opens an inspector field; the
    // others address the opening by id.
    const CADAuswahl a = CADAuswahl::oeffnung(id);
    return {
        {"cad.kontext.oeffnung.breiteHoehe",
         [c, a] { c->waehleUndFokussiere(a, cad::CADInspektorFeld::oeffnungBreite); }},
        {"cad.kontext.oeffnung.wandmitte", [c, id] { c->oeffnungAnWandmitte(id); }},
        {"cad.kontext.oeffnung.spiegeln", [c, id] { c->oeffnungSpiegeln(id); }},
        {"cad.kontext.oeffnung.loeschen", [c, id] { c->loescheOeffnung(id); }},
    };
}

std::vector<CADKontextEintrag> raumEintraege(const UUID& id, const Halt& c) {
    // The room book entry posts a general menu command and carries no room id, so it does not
    // depend on which room was clicked. The roof entry always asks for the same roof form.
    const CADAuswahl a = CADAuswahl::raum(id);
    return {
        {"cad.kontext.raum.umbenennen",
         [c, a] { c->waehleUndFokussiere(a, cad::CADInspektorFeld::raumName); }},
        {"cad.kontext.raum.bodenDecke",
         [c, a] { c->waehleUndFokussiere(a, cad::CADInspektorFeld::katalogMaterial); }},
        {"cad.kontext.raum.raumbuch", [c] { c->befehlAnfrage.setze(cad::CADMenueBefehl::raumbuch); }},
        {"cad.kontext.raum.masskette", [c, id] { c->raumKetteAnlegen(id); }},
        {"cad.kontext.raum.dach", [c, id] { c->dachAusRaum(id, cad::CADDach::Form::satteldach); }},
        {"cad.kontext.raum.loeschen", [c, id] { c->loescheRaum(id); }},
    };
}

std::vector<CADKontextEintrag> symbolEintraege(const UUID& id, const Halt& c, double r) {
    const auto* s = cad::CADElementArt<CADAuswahl::Art::symbol>::finde(c->dokument(), id);
    // The pivot of the quarter turn, read at build time from the insertion point. A symbol that is
    // not found leaves the origin as pivot.
    const CADPoint mitte = s ? CADPoint{s->einfuegepunkt.x, s->einfuegepunkt.y} : CADPoint{0, 0};
    const CADAuswahl a = CADAuswahl::symbol(id);
    return {
        {"cad.kontext.baueil.verschieben", verschiebenMit(c, a)},
        {"cad.kontext.baueil.drehen90", [c, a, mitte] { c->drehe(a, 90.0, mitte, false); }},
        {"cad.kontext.baueil.duplizieren", duplizierenMit(c, a, r)},
        // Looked up when chosen; the save's message is not shown from a menu.
        {"cad.kontext.baueil.bibliothek",
         [c, id] {
             if (const auto* s = cad::CADElementArt<CADAuswahl::Art::symbol>::finde(c->dokument(), id))
                 CADBibliotheksSpeicher::speichere(*s, [](std::optional<std::string>) {});
         }},
    };
}

std::vector<CADKontextEintrag> koerperEintraege(const UUID& id, const Halt& c, double r) {
    const auto* k = cad::CADElementArt<CADAuswahl::Art::koerper>::finde(c->dokument(), id);
    // The turn happens in the plan, so only x and y of the body's position are taken as pivot and
    // its height is left out.
    const CADPoint mitte = k ? CADPoint{k->position.x, k->position.y} : CADPoint{0, 0};
    const CADAuswahl a = CADAuswahl::koerper(id);
    return {
        {"cad.kontext.baueil.verschieben", verschiebenMit(c, a)},
        {"cad.kontext.baueil.drehen90", [c, a, mitte] { c->drehe(a, 90.0, mitte, false); }},
        {"cad.kontext.baueil.duplizieren", duplizierenMit(c, a, r)},
        {"cad.kontext.baueil.material",
         [c, a] { c->waehleUndFokussiere(a, cad::CADInspektorFeld::katalogMaterial); }},
        {"cad.kontext.baueil.pushPull",
         [c, a] {
             // Set to true, not toggled as in the 3D menu, so choosing push-pull again leaves face
             // picking on.
             c->flaechenWahlModus.setze(true);
             c->waehleUndFokussiere(a, cad::CADInspektorFeld::koerperPushPull);
         }},
        {"cad.kontext.koerper.netzWandeln", [c, id] { c->wandleZuPolyeder(id); }},
        {"cad.kontext.baueil.bibliothek",
         [c, id] {
             // The body is searched again when the entry is chosen. The pointer found above is not
             // captured, because it could dangle once the document has changed.
             if (const auto* k = cad::CADElementArt<CADAuswahl::Art::koerper>::finde(c->dokument(), id))
                 CADBibliotheksSpeicher::speichereKoerper(*k, [](std::optional<std::string>) {});
         }},
    };
}

// The polyhedron's distances are the grid step in force when an entry is chosen.
std::vector<CADKontextEintrag> polyederEintraege(const UUID& id, const Halt& c) {
    const CADAuswahl a = CADAuswahl::polyeder(id);
    // Only on this polyhedron selected with a face or edge chosen.
    const auto gewaehlt = [c, a](cad::CADTopoModus art) -> std::optional<int> {
        // Three things must hold at the moment of choosing: this polyhedron is the selection, a
        // part of it is chosen, and that part is of the wanted kind. With an edge chosen, the
        // extrude entry does nothing and the split entry acts on that edge.
        const auto& t = c->topoAuswahl();
        if (c->auswahl() != a || !t || t->art != art) return std::nullopt;
        return t->index;
    };
    return {
        {"cad.kontext.baueil.verschieben", verschiebenMit(c, a)},
        {"cad.kontext.baueil.duplizieren",
         [c, id] {
             // The third component is 0, so the copy is given an offset in the plan only.
             const double r = c->rasterSchrittMm();
             c->topoDuplizierePolyeder(id, {r, r, 0});
         }},
        {"cad.kontext.polyeder.extrudieren",
         [c, id, gewaehlt] {
             if (const auto i = gewaehlt(cad::CADTopoModus::flaeche))
                 c->topoExtrudiereFlaeche(id, *i, c->rasterSchrittMm());
         }},
        {"cad.kontext.polyeder.teilen",
         [c, id, gewaehlt] {
             if (const auto i = gewaehlt(cad::CADTopoModus::kante)) c->topoTeileKante(id, *i, 0.5);
         }},
        {"cad.kontext.polyeder.loeschen", [c, id] { c->topoLoeschePolyeder(id); }},
    };
}

std::vector<CADKontextEintrag> leerEintraege(const CADPoint& p, const Halt& c, double r) {
    const auto geschoss = c->aktivesGeschoss();
    // Height for the origin entry, taken at build time from the active storey; with no active
    // storey it is 0.
    const double e = geschoss ? geschoss->hoehenlage : 0.0;
    return {
        {"cad.kontext.leer.einfuegen",
         [c, r] {
             // Pasting gets the grid step on both axes, not the clicked point.
             c->fuegePufferEin({r, r});
         }},
        {"cad.kontext.leer.wandBeginnen",
         [c] {
             // The clicked point is not handed on, so the wall does not begin at p. The tool is
             // switched first and the drawing cancelled after it.
             c->aktivesWerkzeug.setze(cad::Werkzeug::wand);
             c->abbrucheZeichnen();
         }},
        {"cad.kontext.leer.raumAusUmriss", [c, p] { c->raumEinsetzen(p, "Raum", ""); }},
        {"s29j.cad.raumAusWaenden", [c] { c->raeumeAusWaendenErzeugenMitMeldung(); }},
        {"cad.kontext.leer.nullpunkt",
         [c, p, e] {
             // The plan point has no height of its own, so the storey height read above completes
             // it.
             c->benutzerKSSetzen({p.x, p.y, e});
         }},
        {"cad.kontext.leer.kote", [c, p] { c->koteAnPunktSetzen(p); }},
        {"cad.kontext.leer.rasterEinheit",
         [c] {
             using E = cad::CADVorlagenWerte::Einheiten;
             // Steps through the units in a ring: mm to cm, cm to m, and m back to mm. Any other
             // unit also goes to mm.
             const E jetzt = c->effektiveEinheit();
             c->einheitSetzen(jetzt == E::mm ? E::cm : jetzt == E::cm ? E::m : E::mm);
         }},
    };
}

std::vector<CADKontextEintrag> dreiDEintraege(const Halt& c) {
    // Isolating and face picking are toggles. The view entry raises a counter instead, because
    // going from 4 to 5 is a change each time, while setting a flag to true twice is not.
    return {
        {"cad.kontext.dreiD.isolieren",
         [c] { c->isoliereAuswahlImDreiD.setze(!c->isoliereAuswahlImDreiD()); }},
        {"cad.kontext.dreiD.ansichtAufAuswahl",
         [c] { c->ansichtAufAuswahlZaehler.setze(c->ansichtAufAuswahlZaehler() + 1); }},
        {"cad.kontext.dreiD.flaecheWaehlen",
         [c] {
             c->flaechenWahlModus.setze(!c->flaechenWahlModus());
             // Logged after the toggle, so the entry holds the new state of the mode.
             diagnostics::KelvoLog::shared().action("cad_flaechenwahl_modus",
                                                    {{"an", c->flaechenWahlModus() ? "true" : "false"}});
         }},
        {"cad.kontext.dreiD.rendern", [c] { c->befehlAnfrage.setze(cad::CADMenueBefehl::blenderRender); }},
    };
}

} // namespace

std::vector<CADKontextEintrag> cadKontextEintraege(const CADKontextZiel& ziel,
                                                   CADWerkzeugController& controller) {
    const double r = controller.rasterSchrittMm();
    // Every window's controller is owned by a shared pointer; one that is not is only referred to.
    Halt c = controller.weak_from_this().lock();
    // The aliasing constructor with an empty owner yields a non-null pointer that counts no
    // references and deletes nothing when released. The closures can then treat both kinds of
    // controller alike.
    if (!c) c = Halt(Halt(), &controller);
    // No default case, so a compiler that checks enum switches reports a kind added without a
    // builder.
    switch (ziel.art) {
    case Art::wand:
        return wandEintraege(ziel.id, c, r);
    case Art::oeffnung:
        return oeffnungEintraege(ziel.id, c);
    case Art::raum:
        return raumEintraege(ziel.id, c);
    case Art::symbol:
        return symbolEintraege(ziel.id, c, r);
    case Art::koerper:
        return koerperEintraege(ziel.id, c, r);
    case Art::polyeder:
        return polyederEintraege(ziel.id, c);
    case Art::leereFlaeche:
        return leerEintraege(ziel.punkt, c, r);
    case Art::dreiD:
        return dreiDEintraege(c);
    }
    // Reached only by a value outside the enumeration; the menu is then empty.
    return {};
}

QMenu* cadKontextmenue(const CADKontextZiel& ziel, CADWerkzeugController& controller, QWidget* parent) {
    auto* menue = new QMenu(parent);
    for (auto& eintrag : cadKontextEintraege(ziel, controller)) {
        const QString titel = werkzeugText(eintrag.titelSchluessel);
        QAction* aktion = menue->addAction(titel);
        aktion->setObjectName(QString::fromStdString(eintrag.titelSchluessel));
        // The list is a temporary of this loop, so its closures can be moved out; the key is a
        // separate member and stays intact. The closure is called without a test, so every entry
        // must carry one. The menu is the context object, which ends the connection when the menu
        // is destroyed.
        QObject::connect(aktion, &QAction::triggered, menue, [a = std::move(eintrag.aktion)] { a(); });
    }
    return menue;
}

QMenu* cadKontextmenueZeilen(const CADKontextZiel& ziel, CADWerkzeugController* controller, QWidget* parent) {
    auto* menue = new QMenu(parent);
    menue->setTitle(QString());
    // Tested before the pointer is dereferenced for the entry list, so this variant can be called
    // while no document is open.
    if (!controller) return menue;
    for (auto& eintrag : cadKontextEintraege(ziel, *controller)) {
        // The menu is passed as parent because addAction does not take ownership; the row is
        // destroyed with it. The row connects its own action, so no connect is needed here.
        auto* zeile =
            new CADKontextmenueZeile(werkzeugText(eintrag.titelSchluessel),
                                     CADKontextmenueZeile::standardBreite, std::move(eintrag.aktion), menue);
        zeile->setObjectName(QString::fromStdString(eintrag.titelSchluessel));
        menue->addAction(zeile);
    }
    return menue;
}

} // namespace kelvo::app
