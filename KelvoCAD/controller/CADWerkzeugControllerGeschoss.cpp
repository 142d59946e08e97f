// Storeys and layers: the active ones with their fallbacks, creating, choosing, hiding, visibility.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

std::optional<Geschoss> CADWerkzeugController::aktivesGeschoss() const {
    const CADDocument& d = dokument();
    if (const auto& id = aktivesGeschossId(); id) {
        if (const Geschoss* g = d.geschoss(*id)) return *g;
    }
    if (d.geschosse.empty()) return std::nullopt;
    return d.geschosse.front();
}

std::optional<Ebene> CADWerkzeugController::aktiveEbene() const {
    const CADDocument& d = dokument();
    if (const auto& id = aktiveEbeneId(); id) {
        if (const Ebene* e = d.ebene(*id)) return *e;
    }
    if (d.ebenen.empty()) return std::nullopt;
    return d.ebenen.front();
}

std::optional<Geschoss> CADWerkzeugController::geschossAnlegen(const std::string& name,
                                                               std::optional<double> hoehenlage) {
    CADAenderung schritt(*this);
    CADDocument& neu = schritt.dokument();
    const Geschoss g = *CADDokumentOperationen::legeGeschossAn(
        neu, name, hoehenlage, 2800.0, CADDokumentOperationen::CADGeschossNamen::doppeltErlaubt);
    if (!imModell({g.hoehenlage})) return std::nullopt;
    schritt.push("cad.schritt.geschossAnlegen");
    aktivesGeschossId.setze(g.id);
    return g;
}

void CADWerkzeugController::geschossWaehlen(const UUID& id) {
    if (dokument().geschoss(id)) aktivesGeschossId.setze(id);
}

void CADWerkzeugController::geschossUmschalten(const UUID& id) {
    ausgeblendeteGeschosse.aendere([&](std::set<UUID>& s) {
        if (!s.erase(id)) s.insert(id);
    });
}

Ebene CADWerkzeugController::ebeneAnlegen(const std::string& name) {
    Ebene e(UUID::generate(), name, true, false, std::nullopt, std::nullopt, std::nullopt);
    CADAenderung schritt(*this);
    CADDocument& neu = schritt.dokument();
    neu.ebenen.push_back(e);
    schritt.push("cad.schritt.ebeneAnlegen");
    aktiveEbeneId.setze(e.id);
    return e;
}

void CADWerkzeugController::ebeneWaehlen(const UUID& id) {
    if (dokument().ebene(id)) aktiveEbeneId.setze(id);
}

void CADWerkzeugController::setztEbeneSichtbar(const UUID& id, bool sichtbar) {
    const auto& ebenen = dokument().ebenen;
    for (std::size_t i = 0; i < ebenen.size(); ++i) {
        if (ebenen[i].id != id) continue;
        if (ebenen[i].sichtbar == sichtbar) return;
        CADAenderung schritt(*this);
        CADDocument& neu = schritt.dokument();
        neu.ebenen.bearbeiten(i).sichtbar = sichtbar;
        schritt.push("cad.schritt.ebeneAendern");
        return;
    }
}

void CADWerkzeugController::geschossHoehenlageSetzen(const UUID& geschossId, double lage) {
    if (!std::isfinite(lage) || !dokument().geschoss(geschossId)) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    if (const auto i = d.geschosse.indexVon(geschossId)) d.geschosse.bearbeiten(*i).hoehenlage = lage;
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

} // namespace kelvo::cad
