// Rooms from walls: automatically after a wall closes a ring, by command with an explanation when
// nothing can be made, and by a click inside a ring.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADRaumTeilung.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::cad {

namespace ops = CADDokumentOperationen;

namespace {

using WandMenge = std::set<UUID>;

WandMenge wandMenge(const WandZyklus::Zyklus& ring) {
    WandMenge s;
    for (const auto& k : ring)
        s.insert(k.wand.id);
    return s;
}

// The wall sets that rooms already cover; rooms without source walls cover nothing.
std::vector<WandMenge> abgedeckt(const CADDocument& d) {
    std::vector<WandMenge> out;
    for (const auto& r : d.raeume) {
        if (!r.quellWandIds.empty()) out.emplace_back(r.quellWandIds.begin(), r.quellWandIds.end());
    }
    return out;
}

bool enthalten(const std::vector<WandMenge>& mengen, const WandMenge& m) {
    return std::find(mengen.begin(), mengen.end(), m) != mengen.end();
}

std::optional<UUID> aktivesGeschossIn(const CADDocument& d, const std::optional<UUID>& gewaehlt) {
    if (gewaehlt && d.geschoss(*gewaehlt)) return gewaehlt;
    if (d.geschosse.empty()) return std::nullopt;
    return d.geschosse.front().id;
}

} // namespace

std::vector<Raum> CADWerkzeugController::raeumeFuer(const CADDocument& in, std::optional<UUID> nurMit) const {
    const auto geschossId = aktivesGeschossIn(in, aktivesGeschossId());
    if (!geschossId) return {};
    const auto ebene = aktiveEbene();
    return ops::raeumeFuerRinge(in, *geschossId, ebene ? ebene->id : UUID::generate(), nurMit);
}

std::optional<std::string> CADWerkzeugController::raeumeAusWaendenGrund() {
    CADAenderung schritt(*this);
    auto neu = CADRaumTeilung::setzeEin(schritt.dokument(), raeumeFuer(schritt.dokument(), std::nullopt),
                                        aktivesGeschossIn(schritt.dokument(), aktivesGeschossId()));
    if (!neu.empty()) {
        schritt.push("cad.schritt.raumAnlegen");
        setzeAuswahl(CADAuswahl::raum(neu.front().id));
        return std::nullopt;
    }
    schritt.revert();

    const CADDocument& d = dokument();
    const auto geschossId = aktivesGeschossIn(d, aktivesGeschossId());
    std::vector<const Wand*> waende;
    if (geschossId) {
        for (const auto& w : d.waende) {
            if (w.geschossId == *geschossId) waende.push_back(&w);
        }
    }
    if (waende.empty()) return CADControllerTexte::text("s30.cad.raumAusWaenden.keineWaende");

    const auto gedeckt = abgedeckt(d);
    bool ringe = false, alleGedeckt = true;
    for (const auto& ring : WandZyklus::zyklen(d)) {
        if (ring.empty() || ring.front().wand.geschossId != *geschossId) continue;
        ringe = true;
        if (!enthalten(gedeckt, wandMenge(ring))) alleGedeckt = false;
    }
    if (ringe && alleGedeckt) return CADControllerTexte::text("s30.cad.raumAusWaenden.schonRaeume");

    // An end is open when no other axis end of the storey lies within 1 mm of it (T-joints count).
    std::vector<CADPoint> offen;
    for (const Wand* w : waende) {
        for (const CADPoint& e : {w->achseStart, w->achseEnde}) {
            int anzahl = 0;
            for (const Wand* v : waende) {
                if (v->achseStart.abstand(e) <= 1.0) ++anzahl;
                if (v->achseEnde.abstand(e) <= 1.0) ++anzahl;
            }
            if (anzahl == 1) offen.push_back(e);
        }
    }
    const auto anzahl = static_cast<std::int64_t>(offen.size());
    if (offen.size() >= 2) {
        double kleinste = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < offen.size(); ++i)
            for (std::size_t j = i + 1; j < offen.size(); ++j)
                kleinste = std::min(kleinste, offen[i].abstand(offen[j]));
        if (kleinste <= 500.0) {
            return CADControllerTexte::text("s30.cad.raumAusWaenden.fastGeschlossen",
                                            {anzahl, static_cast<std::int64_t>(std::round(kleinste))});
        }
    }
    return CADControllerTexte::text("s30.cad.raumAusWaenden.offen", {anzahl});
}

std::optional<std::string> CADWerkzeugController::raeumeAusWaendenErzeugenMitMeldung() {
    auto grund = raeumeAusWaendenGrund();
    hinweis.setze(grund);
    return grund;
}

std::optional<Raum> CADWerkzeugController::raumEinsetzen(const CADPoint& am, const std::string& name,
                                                         const std::string& nummer) {
    if (!imModell({am.x, am.y})) return std::nullopt;
    const CADDocument& d = dokument();
    // The active storey's rings are tried first; when none of them encloses the point, a ring of another
    // storey gives the outline, and the room still goes to the active storey.
    const UUID geschossId = aktivesGeschossIn(d, aktivesGeschossId()).value_or(UUID::generate());
    auto ring = ops::raumRing(d, am, std::nullopt, geschossId, ops::CADRingSuche::geschossZuerst);
    if (!ring) return std::nullopt;
    ring->geschossId = geschossId;
    const auto ebene = aktiveEbene();
    Raum vorlage;
    vorlage.ebeneId = ebene ? ebene->id : UUID::generate();
    vorlage.name = name;
    vorlage.nummer = nummer;
    CADAenderung schritt(*this);
    Raum r = ops::legeRaumAn(schritt.dokument(), std::move(vorlage), ring);
    schritt.push("cad.schritt.raumAnlegen");
    setzeAuswahl(CADAuswahl::raum(r.id));
    return r;
}

std::vector<std::vector<Wand>> CADWerkzeugController::geschlosseneZyklen() const {
    std::vector<std::vector<Wand>> out;
    for (const auto& ring : WandZyklus::zyklen(dokument())) {
        std::vector<Wand> waende;
        for (const auto& k : ring) {
            if (std::none_of(waende.begin(), waende.end(), [&](const Wand& w) { return w.id == k.wand.id; }))
                waende.push_back(k.wand);
        }
        out.push_back(std::move(waende));
    }
    return out;
}

} // namespace kelvo::cad
