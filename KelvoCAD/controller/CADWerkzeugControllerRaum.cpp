// Rooms from walls: automatically after a wall closes a ring, by command with an explanation when
// nothing can be made, and by a click inside a ring.
#include "KelvoCAD/basis/CADRasterZelle.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADRaumTeilung.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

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
std::set<WandMenge> abgedeckt(const CADDocument& d) {
    std::set<WandMenge> out;
    for (const auto& r : d.raeume) {
        if (!r.quellWandIds.empty()) out.emplace(r.quellWandIds.begin(), r.quellWandIds.end());
    }
    return out;
}

// Points in square cells of the given side, to find the points near one without comparing all pairs.
class PunktFelder {
public:
    explicit PunktFelder(double seite)
        : seite_(seite) {}
    void nimm(const CADPoint& p) { felder_[feld(p)].push_back(p); }
    // Calls f with every point taken that may lie within the side of p (and some farther ones).
    template <typename F> void fuerNahe(const CADPoint& p, F&& f) const {
        const auto [x, y] = feld(p);
        for (std::int64_t i = x - 1; i <= x + 1; ++i)
            for (std::int64_t j = y - 1; j <= y + 1; ++j)
                if (const auto it = felder_.find({i, j}); it != felder_.end())
                    for (const CADPoint& q : it->second)
                        f(q);
    }

private:
    using Feld = std::pair<std::int64_t, std::int64_t>;
    struct FeldHash {
        std::size_t operator()(const Feld& f) const noexcept {
            return std::hash<std::int64_t>{}(f.first * 0x9E3779B97F4A7C15LL ^ f.second);
        }
    };
    // Far-off and non-finite points share the border cells, which keeps every pair within the side in
    // neighbouring cells.
    std::int64_t koordinate(double v) const { return rasterZelle(v, seite_); }
    Feld feld(const CADPoint& p) const { return {koordinate(p.x), koordinate(p.y)}; }
    double seite_;
    std::unordered_map<Feld, std::vector<CADPoint>, FeldHash> felder_;
};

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

std::vector<Raum> CADWerkzeugController::raeumeAusWaendenErzeugen(std::optional<UUID> nurMit,
                                                                  bool auswaehlen) {
    CADAenderung schritt(*this);
    auto neu = CADRaumTeilung::setzeEin(schritt.dokument(), raeumeFuer(schritt.dokument(), nurMit),
                                        aktivesGeschossIn(schritt.dokument(), aktivesGeschossId()));
    if (neu.empty()) {
        schritt.revert();
        return {};
    }
    schritt.pushOhneSchritt();
    if (auswaehlen) setzeAuswahl(CADAuswahl::raum(neu.front().id));
    return neu;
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
        if (!gedeckt.contains(wandMenge(ring))) alleGedeckt = false;
    }
    if (ringe && alleGedeckt) return CADControllerTexte::text("s30.cad.raumAusWaenden.schonRaeume");

    // An end is open when no other axis end of the storey lies within 1 mm of it (T-joints count).
    PunktFelder enden(1.0);
    for (const Wand* w : waende) {
        enden.nimm(w->achseStart);
        enden.nimm(w->achseEnde);
    }
    std::vector<CADPoint> offen;
    for (const Wand* w : waende) {
        for (const CADPoint& e : {w->achseStart, w->achseEnde}) {
            int anzahl = 0;
            enden.fuerNahe(e, [&](const CADPoint& v) {
                if (v.abstand(e) <= 1.0) ++anzahl;
            });
            if (anzahl == 1) offen.push_back(e);
        }
    }
    const auto anzahl = static_cast<std::int64_t>(offen.size());
    if (offen.size() >= 2) {
        // Only a distance up to 500 mm is reported: the pairs in neighbouring cells of that side.
        constexpr double nah = 500.0;
        PunktFelder offeneFelder(nah);
        double kleinste = std::numeric_limits<double>::infinity();
        for (const CADPoint& p : offen) {
            offeneFelder.fuerNahe(p, [&](const CADPoint& q) { kleinste = std::min(kleinste, p.abstand(q)); });
            offeneFelder.nimm(p);
        }
        if (kleinste <= nah) {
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
    Raum vorlage({}, {}, ebene ? ebene->id : UUID::generate(), {}, name, nummer, 2500, {}, std::nullopt,
                 std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                 std::nullopt);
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
