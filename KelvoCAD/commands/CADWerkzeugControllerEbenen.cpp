// Layer commands: lock, pen, name, the count of what lies on a layer and deleting an empty layer.
#include "KelvoUI/core/GraphemeText.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADBaustelle.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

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
    CADDocument d = dokument();
    d.ebenen.bearbeiten(*i).gesperrt = gesperrt;
    uebernehme(std::move(d));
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
    CADDocument d = dokument();
    Ebene& neu = d.ebenen.bearbeiten(*i);
    neu.farbeHex = std::move(farbeHex);
    neu.linientyp = linientyp;
    neu.strichstaerkeMm = strichstaerkeMm;
    uebernehme(std::move(d));
}

void CADWerkzeugController::ebeneUmbenennen(const UUID& id, const std::string& name) {
    std::string getrimmt = ui::GraphemeText::trimmingWhitespaceAndNewlines(name);
    if (getrimmt.empty()) return;
    const auto i = ebenenIndex(dokument(), id);
    if (!i || dokument().ebenen[*i].name == getrimmt) return;
    CADDocument d = dokument();
    d.ebenen.bearbeiten(*i).name = std::move(getrimmt);
    uebernehme(std::move(d));
}

int CADWerkzeugController::anzahlBauteile(const UUID& inEbene) const {
    using listenzugriff::aufEbene;
    const CADDocument& d = dokument();
    std::size_t n = CADElementArten::anzahlAufEbene(d, inEbene);
    // Elements that are not selected on their own still name the layer: deleting it would leave them
    // on a layer that no longer exists.
    n += aufEbene(d.beschriftungen, inEbene) + aufEbene(d.gauben, inEbene) + aufEbene(d.giebel, inEbene) +
         aufEbene(d.gelaende, inEbene) + aufEbene(d.baustellen, inEbene);
    return static_cast<int>(n);
}

bool CADWerkzeugController::ebeneLoeschen(const UUID& id) {
    if (dokument().ebenen.size() < 2) return false;
    if (!ebenenIndex(dokument(), id)) return false;
    if (anzahlBauteile(id) != 0) return false;
    CADDocument d = dokument();
    d.ebenen.entferneWenn([&](const Ebene& e) { return e.id == id; });
    uebernehme(std::move(d));
    if (aktiveEbeneId() == id) aktiveEbeneId.setze(std::nullopt);
    return true;
}

} // namespace kelvo::cad
