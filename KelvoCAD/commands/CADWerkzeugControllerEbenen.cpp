// Layer commands: lock, pen, name, the count of what lies on a layer and deleting an empty layer.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoFoundation/Leerraum.hpp"

namespace kelvo::cad {

namespace {

std::optional<std::size_t> ebenenIndex(const CADDocument& d, const UUID& id) {
    for (std::size_t i = 0; i < d.ebenen.size(); ++i) {
        if (d.ebenen[i].id == id) return i;
    }
    return std::nullopt;
}

} // namespace

void CADWerkzeugController::setztEbeneGesperrt(const UUID& id, bool gesperrt) {
    const auto i = ebenenIndex(dokument(), id);
    if (!i || dokument().ebenen[*i].gesperrt == gesperrt) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.ebenen.bearbeiten(*i).gesperrt = gesperrt;
    schritt.push("cad.schritt.ebeneAendern");
    if (gesperrt) auswahlMenge.setze(nurWaehlbare(auswahlMenge()));
}

void CADWerkzeugController::setztEbenenStift(const UUID& id, std::optional<std::string> farbeHex,
                                             std::optional<Linientyp> linientyp,
                                             std::optional<double> strichstaerkeMm) {
    const auto i = ebenenIndex(dokument(), id);
    if (!i) return;
    if (strichstaerkeMm && !(*strichstaerkeMm > 0)) strichstaerkeMm.reset();
    const Ebene& e = dokument().ebenen[*i];
    if (e.farbeHex == farbeHex && e.linientyp == linientyp && e.strichstaerkeMm == strichstaerkeMm) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    Ebene& neu = d.ebenen.bearbeiten(*i);
    neu.farbeHex = std::move(farbeHex);
    neu.linientyp = linientyp;
    neu.strichstaerkeMm = strichstaerkeMm;
    schritt.push("cad.schritt.ebeneAendern");
}

void CADWerkzeugController::ebeneUmbenennen(const UUID& id, const std::string& name) {
    std::string neuerName(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (neuerName.empty()) return;
    const auto i = ebenenIndex(dokument(), id);
    if (!i || dokument().ebenen[*i].name == neuerName) return;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.ebenen.bearbeiten(*i).name = std::move(neuerName);
    schritt.push("cad.schritt.ebeneAendern");
}

int CADWerkzeugController::anzahlBauteile(const UUID& inEbene) const {
    const CADDocument& d = dokument();
    // Elements that are not selected on their own still name the layer: deleting it would leave them
    // on a layer that no longer exists. Decided for the layer commands over the count of the selectable
    // kinds alone; keep it so.
    const std::size_t n = CADElementArten::anzahlAufEbene(d, inEbene) +
                          CADElementArten::anzahlUnselbststaendigeAufEbene(d, inEbene);
    return static_cast<int>(n);
}

bool CADWerkzeugController::ebeneLoeschen(const UUID& id) {
    if (dokument().ebenen.size() < 2) return false;
    if (!ebenenIndex(dokument(), id)) return false;
    if (anzahlBauteile(id) != 0) return false;
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    d.ebenen.entferneWenn([&](const Ebene& e) { return e.id == id; });
    schritt.push("cad.schritt.ebeneLoeschen");
    if (aktiveEbeneId() == id) aktiveEbeneId.setze(std::nullopt);
    return true;
}

} // namespace kelvo::cad
