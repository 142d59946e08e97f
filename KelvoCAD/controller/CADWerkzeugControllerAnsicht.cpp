// Saved view states: visible layers and hidden storeys under a name, kept in the document but outside
// undo.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad {

namespace lz = listenzugriff;

std::vector<CADAnsichtszustand> CADWerkzeugController::ansichtszustaende() const {
    return lz::alle<CADAnsichtszustand>(dokument().ansichtszustaende);
}

CADAnsichtszustand CADWerkzeugController::ansichtszustandSpeichern(const std::string& name) {
    std::set<UUID> sichtbar;
    for (const auto& e : dokument().ebenen) {
        if (e.sichtbar) sichtbar.insert(e.id);
    }
    const CADAnsichtszustand z(UUID::generate(), name, std::move(sichtbar), ausgeblendeteGeschosse());
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    lz::haengeAn(d.ansichtszustaende, z);
    schritt.pushOhneSchritt();
    return z;
}

void CADWerkzeugController::ansichtszustandAnwenden(const UUID& id) {
    const auto z = lz::finde<CADAnsichtszustand>(dokument().ansichtszustaende, id);
    if (!z) return;
    // Each layer's flag is written and published on its own, also an unchanged one. No undo step, as
    // for the other view operations.
    for (std::size_t i = 0; i < dokument().ebenen.size(); ++i) {
        CADAenderung schritt(*this);
        CADDocument& d = schritt.dokument();
        const bool sichtbar = z->sichtbareEbenen.contains(d.ebenen[i].id);
        if (d.ebenen[i].sichtbar != sichtbar) d.ebenen.bearbeiten(i).sichtbar = sichtbar;
        schritt.pushOhneSchritt();
    }
    ausgeblendeteGeschosse.setze(z->ausgeblendeteGeschosse);
}

void CADWerkzeugController::ansichtszustandUmbenennen(const UUID& id, const std::string& name) {
    const auto i = lz::index(dokument().ansichtszustaende, id);
    if (!i) return;
    auto z = lz::typisiert<CADAnsichtszustand>(dokument().ansichtszustaende[*i]);
    if (!z) return;
    z->name = name;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    lz::ersetze(d.ansichtszustaende, *i, *z);
    schritt.pushOhneSchritt();
}

void CADWerkzeugController::ansichtszustandLoeschen(const UUID& id) {
    // The list is written back also when no view has the id, so the document is published.
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.ansichtszustaende.entferneWenn([&](const auto& e) { return lz::idVon(e) == id; });
    schritt.pushOhneSchritt();
}

} // namespace kelvo::cad
