// Rooms from walls: automatically after a wall closes a ring, by command with an explanation when
// nothing can be made, and by a click inside a ring.
#include "controller/CADWerkzeugController.hpp"

#include "basis/CADGeometrie.hpp"

#include "controller/CADControllerTexte.hpp"
#include "model/WandZyklus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::cad {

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

std::vector<UUID> quellListe(const WandZyklus::Zyklus& ring) {
    std::vector<UUID> ids;
    for (const auto& k : ring) {
        if (std::find(ids.begin(), ids.end(), k.wand.id) == ids.end()) ids.push_back(k.wand.id);
    }
    return ids;
}

std::optional<UUID> aktivesGeschossIn(const CADDocument& d, const std::optional<UUID>& gewaehlt) {
    if (gewaehlt && d.geschoss(*gewaehlt)) return gewaehlt;
    if (d.geschosse.empty()) return std::nullopt;
    return d.geschosse.front().id;
}

} // namespace

std::vector<Raum> CADWerkzeugController::raeumeFuer(const CADDocument& in, std::optional<UUID> nurMit) const {
    std::vector<Raum> neu;
    const auto geschossId = aktivesGeschossIn(in, aktivesGeschossId());
    if (!geschossId) return neu;
    const auto ebene = aktiveEbene();
    auto gedeckt = abgedeckt(in);
    for (const auto& ring : WandZyklus::zyklen(in)) {
        if (ring.empty() || ring.front().wand.geschossId != *geschossId) continue;
        const auto menge = wandMenge(ring);
        if (enthalten(gedeckt, menge)) continue;
        if (nurMit && !menge.contains(*nurMit)) continue;
        auto licht = WandZyklus::lichtesMass(ring);
        if (licht.polygon.size() < 3) continue;

        Raum r;
        r.id = UUID::generate();
        r.geschossId = *geschossId;
        r.ebeneId = ebene ? ebene->id : UUID::generate();
        r.umriss = std::move(licht.polygon);
        r.name = CADControllerTexte::text("cad.raum.standardName",
                                          {static_cast<std::int64_t>(in.raeume.size() + neu.size() + 1)});
        r.nummer.clear();
        r.lichteHoehe = 2500.0;
        r.quellWandIds = quellListe(ring);
        r.massHinweis = std::move(licht.hinweis);
        r.flaechenErmittlung = FlaechenErmittlung::licht;
        neu.push_back(std::move(r));
        gedeckt.push_back(menge);
    }
    return neu;
}

std::vector<Raum> CADWerkzeugController::raeumeAusWaendenErzeugen(std::optional<UUID> nurMit,
                                                                  bool auswaehlen) {
    auto neu = raeumeFuer(dokument(), nurMit);
    if (neu.empty()) return neu;
    // No snapshot of its own: the caller's step covers the rooms.
    dokument.aendere([&](CADDocument& d) {
        for (const auto& r : neu)
            d.raeume.push_back(r);
    });
    if (auswaehlen) setzeAuswahl(CADAuswahl::raum(neu.front().id));
    return neu;
}

std::optional<std::string> CADWerkzeugController::raeumeAusWaendenGrund() {
    auto neu = raeumeFuer(dokument(), std::nullopt);
    if (!neu.empty()) {
        CADDocument d = dokument();
        for (const auto& r : neu)
            d.raeume.push_back(r);
        uebernehme(std::move(d));
        setzeAuswahl(CADAuswahl::raum(neu.front().id));
        return std::nullopt;
    }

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
    // Only rings of the active storey: a ring of another storey makes no room on this one.
    const auto geschossId = aktivesGeschossIn(d, aktivesGeschossId());
    if (!geschossId) return std::nullopt;
    const auto gedeckt = abgedeckt(d);
    for (const auto& ring : WandZyklus::zyklen(d)) {
        if (ring.empty() || ring.front().wand.geschossId != *geschossId) continue;
        const auto menge = wandMenge(ring);
        if (enthalten(gedeckt, menge)) continue;
        const auto achse = WandZyklus::polygon(ring);
        if (achse.size() < 3 || !CADGeometrie::punktInPolygon(am, achse)) continue;
        auto licht = WandZyklus::lichtesMass(ring);
        if (licht.polygon.size() <= 2) continue;

        const auto ebene = aktiveEbene();
        Raum r;
        r.id = UUID::generate();
        r.geschossId = *geschossId;
        r.ebeneId = ebene ? ebene->id : UUID::generate();
        r.umriss = std::move(licht.polygon);
        r.name = name;
        r.nummer = nummer;
        r.lichteHoehe = 2500.0;
        r.quellWandIds = quellListe(ring);
        r.massHinweis = std::move(licht.hinweis);
        r.flaechenErmittlung = FlaechenErmittlung::licht;
        CADDocument neu = d;
        neu.raeume.push_back(r);
        uebernehme(std::move(neu));
        setzeAuswahl(CADAuswahl::raum(r.id));
        return r;
    }
    return std::nullopt;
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
