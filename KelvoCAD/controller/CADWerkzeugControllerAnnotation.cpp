// Placing dimensions (with wall-end and opening anchors), labels and catalogue symbols, and the
// setters of an existing dimension.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

#include <cmath>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

BemassungsAnker CADWerkzeugController::bemassungsAnker(const CADPoint& p, const CADDocument& d) {
    for (const auto& w : *CADElementArt<CADAuswahl::Art::wand>::liste(d)) {
        if (w.achseStart.abstand(p) <= 1.0) return BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start);
        if (w.achseEnde.abstand(p) <= 1.0) return BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende);
    }
    for (const auto& o : *CADElementArt<CADAuswahl::Art::oeffnung>::liste(d)) {
        if (!o.wandId) continue;
        const Wand* w = d.wand(*o.wandId);
        if (!w) continue;
        const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
        const double l2 = dx * dx + dy * dy;
        CADPoint c = w->achseStart;
        if (l2 > 0) {
            const double l = std::sqrt(l2);
            c = {w->achseStart.x + dx / l * o.abstandAufAchse, w->achseStart.y + dy / l * o.abstandAufAchse};
        }
        if (c.abstand(p) <= 1.0) return BemassungsAnker::oeffnungMitte(o.id);
    }
    return BemassungsAnker::punkt(p);
}

std::optional<Bemassung> CADWerkzeugController::bemassungZeichnen(const CADPoint& von, const CADPoint& bis) {
    if (von == bis || !imModell({von.x, von.y, bis.x, bis.y})) return std::nullopt;
    const auto ebene = aktiveEbene();
    if (!ebene) return std::nullopt;
    const CADDocument& d = dokument();
    // A template without a style of its own gives modern dimensions.
    const auto stil = d.vorlagenWerte().bemassungsstil.value_or(CADVorlagenWerte::Bemassungsstil::modern);
    const Bemassung vorlage =
        Bemassung(UUID(), ebene->id, BemassungsArt::linear, {von, bis}, 0.0,
                  std::vector<BemassungsAnker>{bemassungsAnker(von, d), bemassungsAnker(bis, d)}, stil,
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    CADAenderung schritt(*this);
    const auto b = ops::legeAn<Bemassung>(schritt.dokument(), vorlage);
    if (!b) return std::nullopt;
    schritt.push("cad.schritt.bemassen");
    return *b;
}

std::pair<std::optional<Bemassung>, bool> CADWerkzeugController::bemassungPunktGesetzt(const CADPoint& von,
                                                                                       const CADPoint& bis) {
    if (von.x == bis.x && von.y == bis.y) return {std::nullopt, true};
    return {bemassungZeichnen(von, bis), false};
}

std::optional<CADBeschriftung> CADWerkzeugController::beschriftungPlatzieren(const std::string& text,
                                                                             const CADPoint& an) {
    if (!imModell({an.x, an.y})) return std::nullopt;
    const auto ebene = aktiveEbene();
    if (!ebene) return std::nullopt;
    CADBeschriftung vorlage(UUID(), ebene->id, an, 0.0, text, 250.0);
    CADAenderung schritt(*this);
    const auto b = ops::legeBeschriftungAn(schritt.dokument(), vorlage);
    if (!b) return std::nullopt;
    schritt.push("cad.schritt.beschriften");
    return *b;
}

std::optional<CADSymbol> CADWerkzeugController::symbolPlatzieren(const CADPoint& an,
                                                                 const std::string& symbolId) {
    if (!imModell({an.x, an.y})) return std::nullopt;
    const auto geschoss = aktivesGeschoss();
    const auto ebene = aktiveEbene();
    if (!geschoss || !ebene) {
        diagnostics::KelvoLog::shared().error("cad_symbol_ohne_geschoss");
        return std::nullopt;
    }
    CADSymbol vorlage({}, symbolId, geschoss->id, ebene->id, {an.x, an.y, 0.0}, 0.0, 1.0, std::nullopt,
                      std::nullopt, std::nullopt);
    CADAenderung schritt(*this);
    const auto s = ops::legeAn<CADSymbol>(schritt.dokument(), vorlage);
    if (!s) return std::nullopt;
    schritt.push("cad.schritt.symbolPlatzieren");
    setzeAuswahl(CADAuswahl::symbol(s->id));
    return *s;
}

void CADWerkzeugController::symbolHoeheAendern(const UUID& id, std::optional<double> hoehe,
                                               bool alleExemplare) {
    // A height that is not finite could not be written to the document file: the next save would
    // fail. Such a call is refused and changes nothing.
    if (hoehe && !std::isfinite(*hoehe)) return;
    using Symbole = CADElementArt<CADAuswahl::Art::symbol>;
    const CADSymbol* symbol = Symbole::finde(dokument(), id);
    if (!symbol) return;
    const std::string katalogId = symbol->symbolId;
    CADAenderung schritt(*this);
    CADDokumentOperationen::aendereWenn<CADSymbol>(
        schritt.dokument(),
        [&](const CADSymbol& s) { return alleExemplare ? s.symbolId == katalogId : s.id == id; },
        [&](CADSymbol& s) { s.hoehe = hoehe; }, CADDokumentOperationen::geprueft);
    // A height equal to the one every matching symbol has changes nothing: it takes no undo step and
    // sets no change mark. That decision for every controller operation holds over the step that would
    // snapshot anyway.
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

void CADWerkzeugController::symbolKatalogTausch(const UUID& id, const std::string& katalogId,
                                                bool alleExemplare) {
    using Symbole = CADElementArt<CADAuswahl::Art::symbol>;
    const CADSymbol* symbol = Symbole::finde(dokument(), id);
    if (!symbol || symbol->symbolId == katalogId) return;
    const std::string alt = symbol->symbolId;
    CADAenderung schritt(*this);
    CADDokumentOperationen::aendereWenn<CADSymbol>(
        schritt.dokument(),
        [&](const CADSymbol& s) { return alleExemplare ? s.symbolId == alt : s.id == id; },
        [&](CADSymbol& s) { s.symbolId = katalogId; }, CADDokumentOperationen::geprueft);

    schritt.push("cad.schritt.eigenschaft");
}

void CADWerkzeugController::aktualisiereBemassung(const UUID& id, const std::function<void(Bemassung&)>& f) {
    if (!CADDokumentOperationen::enthaelt<Bemassung>(dokument(), id)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::aendere<Bemassung>(d, id, f, CADDokumentOperationen::geprueft);
    // A value equal to the stored one takes no undo step and sets no change mark (decided for every
    // controller operation that changes nothing, over a snapshot taken anyway).
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

void CADWerkzeugController::bemassungVersatzAendern(const UUID& id, double versatz) {
    if (!(versatz >= 0.0)) return;
    aktualisiereBemassung(id, [&](Bemassung& b) { b.versatz = versatz; });
}

void CADWerkzeugController::bemassungTextVersatzSetzen(const UUID& id, std::optional<CADPoint> versatz) {
    aktualisiereBemassung(id, [&](Bemassung& b) { b.textVersatz = versatz; });
}

void CADWerkzeugController::bemassungStilSetzen(const UUID& id, CADVorlagenWerte::Bemassungsstil stil) {
    aktualisiereBemassung(id, [&](Bemassung& b) { b.stil = stil; });
}

} // namespace kelvo::cad
