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
    CADAnsichtszustand z;
    z.id = UUID::generate();
    z.name = name;
    for (const auto& e : dokument().ebenen) {
        if (e.sichtbar) z.sichtbareEbenen.insert(e.id);
    }
    z.ausgeblendeteGeschosse = ausgeblendeteGeschosse();
    dokument.aendere([&](CADDocument& d) { lz::haengeAn(d.ansichtszustaende, z); });
    return z;
}

void CADWerkzeugController::ansichtszustandAnwenden(const UUID& id) {
    const auto z = lz::finde<CADAnsichtszustand>(dokument().ansichtszustaende, id);
    if (!z) return;
    // All layer flags in one publication; no undo step, as for the other view operations.
    CADDocument d = dokument();
    bool geaendert = false;
    for (std::size_t i = 0; i < d.ebenen.size(); ++i) {
        const bool sichtbar = z->sichtbareEbenen.contains(d.ebenen[i].id);
        if (d.ebenen[i].sichtbar == sichtbar) continue;
        d.ebenen.bearbeiten(i).sichtbar = sichtbar;
        geaendert = true;
    }
    if (geaendert) dokument.setze(std::move(d));
    ausgeblendeteGeschosse.setze(z->ausgeblendeteGeschosse);
}

void CADWerkzeugController::ansichtszustandUmbenennen(const UUID& id, const std::string& name) {
    const auto i = lz::index(dokument().ansichtszustaende, id);
    if (!i) return;
    auto z = lz::typisiert<CADAnsichtszustand>(dokument().ansichtszustaende[*i]);
    if (!z) return;
    z->name = name;
    dokument.aendere([&](CADDocument& d) { lz::ersetze(d.ansichtszustaende, *i, *z); });
}

void CADWerkzeugController::ansichtszustandLoeschen(const UUID& id) {
    // Nothing to remove: no publication, so the change mark stays as it was.
    if (!lz::index(dokument().ansichtszustaende, id)) return;
    dokument.aendere([&](CADDocument& d) {
        d.ansichtszustaende.entferneWenn([&](const auto& e) { return lz::idVon(e) == id; });
    });
}

} // namespace kelvo::cad
