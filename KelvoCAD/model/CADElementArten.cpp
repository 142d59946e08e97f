#include "KelvoCAD/model/CADElementArten.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace {
using Art = CADAuswahl::Art;
namespace lz = listenzugriff;
} // namespace

CADLoeschFolgen CADElementArt<Art::wand>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                             const CADLoeschRegeln&) {
    CADLoeschFolgen f;
    f.oeffnungen = d.oeffnungen.entferneWenn([&](const Oeffnung& o) { return o.wandId == id; });
    return f;
}

CADPoint CADElementArt<Art::oeffnung>::mitte(const Oeffnung& o, const Wand& w) {
    const double dx = w.achseEnde.x - w.achseStart.x, dy = w.achseEnde.y - w.achseStart.y;
    const double f = o.abstandAufAchse / std::max(1.0, std::hypot(dx, dy));
    return {w.achseStart.x + dx * f, w.achseStart.y + dy * f};
}

elementart::Punkte CADElementArt<Art::oeffnung>::schluesselPunkte(const Oeffnung& o, const CADDocument& d) {
    if (!o.wandId) return std::nullopt;
    const Wand* w = d.wand(*o.wandId);
    if (!w) return std::nullopt;
    return std::vector<CADPoint>{mitte(o, *w)};
}

void CADElementArt<Art::oeffnung>::grenzen(const Oeffnung& o, const CADDocument& d, CADGrenzen& g) {
    if (!o.wandId) return;
    const Wand* w = d.wand(*o.wandId);
    if (!w) return;
    const double dx = w->achseEnde.x - w->achseStart.x, dy = w->achseEnde.y - w->achseStart.y;
    const double laenge = std::max(1.0, std::hypot(dx, dy));
    const CADPoint m = mitte(o, *w);
    const double hx = dx / laenge * o.breite / 2, hy = dy / laenge * o.breite / 2;
    g.nimm(m.x - hx, m.y - hy);
    g.nimm(m.x + hx, m.y + hy);
}

void CADElementArt<Art::treppe>::grenzen(const CADTreppe& t, const CADDocument&, CADGrenzen& g) {
    const double r = t.richtungGrad * std::numbers::pi / 180;
    const double qx = -std::sin(r) * t.laufbreite / 2, qy = std::cos(r) * t.laufbreite / 2;
    g.nimm(t.antritt.x - qx, t.antritt.y - qy);
    g.nimm(t.antritt.x + qx, t.antritt.y + qy);
}

void CADElementArt<Art::dach>::grenzen(const CADDach& d, const CADDocument&, CADGrenzen& g) {
    const double r = d.richtungGrad * std::numbers::pi / 180;
    const double ux = std::cos(r), uy = std::sin(r);
    for (const double a : {-0.5, 0.5})
        for (const double b : {-0.5, 0.5})
            g.nimm(d.mitte.x + a * d.laenge * ux - b * d.breite * uy,
                   d.mitte.y + a * d.laenge * uy + b * d.breite * ux);
}

CADLoeschFolgen CADElementArt<Art::dach>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                             const CADLoeschRegeln& regeln) {
    CADLoeschFolgen f;
    f.oeffnungen = d.oeffnungen.entferneWenn(
        [&](const Oeffnung& o) { return o.dachOeffnung && o.dachOeffnung->dachId == id; });
    const auto aufDach = [&](const auto& e) { return lz::dachIdVon(e) == id; };
    const std::size_t gaubenVorher = lz::anzahl(d.gauben);
    lz::entferneWenn(d.gauben, aufDach);
    f.gauben = gaubenVorher - lz::anzahl(d.gauben);
    if (regeln.giebelMitloeschen) {
        const std::size_t giebelVorher = lz::anzahl(d.giebel);
        lz::entferneWenn(d.giebel, aufDach);
        f.giebel = giebelVorher - lz::anzahl(d.giebel);
    }
    return f;
}

CADLoeschFolgen CADElementArt<Art::schnitt>::entferneAbhaengige(CADDocument& d, const UUID& id,
                                                                const CADLoeschRegeln&) {
    CADLoeschFolgen f;
    f.plaene = d.plaene.entferneWenn([&](const auto& plan) { return lz::schnittIdVonPlan(plan) == id; });
    return f;
}

elementart::Punkte CADElementArt<Art::bemassung>::schluesselPunkte(const Bemassung& b, const CADDocument& d) {
    auto p = b.aktuellePunkte(d);
    if (p.empty()) return std::nullopt;
    return p;
}

namespace CADElementArten {

bool existiert(const CADDocument& d, const CADAuswahl& a) {
    return mitElementArt(a.art, [&](auto k) { return k.finde(d, a.id) != nullptr; });
}

std::optional<UUID> ebeneId(const CADDocument& d, const CADAuswahl& a) {
    return mitElementArt(a.art, [&](auto k) -> std::optional<UUID> {
        const auto* e = k.finde(d, a.id);
        if (!e) return std::nullopt;
        return k.ebeneId(*e);
    });
}

std::optional<std::vector<CADPoint>> schluesselPunkte(const CADDocument& d, const CADAuswahl& a) {
    return mitElementArt(a.art, [&](auto k) -> std::optional<std::vector<CADPoint>> {
        const auto* e = k.finde(d, a.id);
        if (!e) return std::nullopt;
        return k.schluesselPunkte(*e, d);
    });
}

CADLoeschFolgen loesche(CADDocument& d, const CADAuswahl& a, const CADLoeschRegeln& regeln) {
    return mitElementArt(a.art, [&](auto k) {
        k.entferne(d, a.id);
        return k.entferneAbhaengige(d, a.id, regeln);
    });
}

bool loescheGaube(CADDocument& d, const UUID& id) {
    if (!lz::index(d.gauben, id)) return false;
    lz::entferne(d.gauben, id);
    return true;
}

std::vector<CADAuswahl> alle(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten) {
    std::vector<CADAuswahl> m;
    for (const Art art : arten) {
        mitElementArt(art, [&](auto k) { k.fuerJedes(d, [&](const auto& e) { m.push_back({art, e.id}); }); });
    }
    return m;
}

void nimmGrenzen(const CADDocument& d, std::initializer_list<CADAuswahl::Art> arten, CADGrenzen& g,
                 const std::optional<UUID>& geschoss) {
    for (const Art art : arten) {
        mitElementArt(art, [&](auto k) {
            k.fuerJedes(d, [&](const auto& e) {
                if (geschoss) {
                    const std::optional<UUID> auf = k.geschossId(e);
                    if (auf && *auf != *geschoss) return;
                }
                k.grenzen(e, d, g);
            });
        });
    }
}

std::size_t anzahlAufEbene(const CADDocument& d, const UUID& ebene) {
    std::size_t n = 0;
    fuerJedeElementArt([&](auto k) {
        k.fuerJedes(d, [&](const auto& e) {
            if (k.ebeneId(e) == ebene) ++n;
        });
    });
    return n;
}

} // namespace CADElementArten

} // namespace kelvo::cad
