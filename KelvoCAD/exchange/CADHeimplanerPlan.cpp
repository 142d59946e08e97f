#include "KelvoCAD/exchange/CADHeimplanerPlan.hpp"

#include "KelvoCAD/exchange/CADSH3DImport.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoInteropKit/json/JSONValue.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

namespace kelvo::cad::CADHeimplanerPlan {

std::string ablehnungsText(Ablehnung fall, std::string_view archiv, std::string_view planDatei) {
    const std::string plan(planDatei);
    switch (fall) {
    case Ablehnung::keinArchiv:
        return "kein " + std::string(archiv) + "-Archiv";
    case Ablehnung::keinePlanDatei:
        break;
    case Ablehnung::zuTief:
        return plan + " zu tief verschachtelt";
    case Ablehnung::zuGross:
        return plan + " zu groß";
    }
    return "keine lesbare " + plan;
}

namespace {

// A box of the plan: where a wall can host, its axis's box grown by half its thickness and a margin
// for rounding, so the box never misses a foot point that rounding put just outside the axis.
struct WandKasten {
    double xa, ya, xb, yb;
    bool trifft(const WandKasten& k) const { return k.xa <= xb && k.xb >= xa && k.ya <= yb && k.yb >= ya; }
};

// The walls whose box meets a box, among many, without looking at each: a tree of boxes packed from
// the walls sorted into strips (16 to a node), so a plan of thousands of walls and openings costs
// about one search of the tree per opening instead of one pass over the walls.
class WandKastenBaum {
public:
    explicit WandKastenBaum(const std::vector<WandKasten>& kaesten) {
        const std::size_t n = kaesten.size();
        std::vector<std::size_t> ordnung(n);
        std::iota(ordnung.begin(), ordnung.end(), std::size_t{0});
        const auto mitteX = [&](std::size_t i) { return 0.5 * kaesten[i].xa + 0.5 * kaesten[i].xb; };
        const auto mitteY = [&](std::size_t i) { return 0.5 * kaesten[i].ya + 0.5 * kaesten[i].yb; };
        std::sort(ordnung.begin(), ordnung.end(),
                  [&](std::size_t a, std::size_t b) { return mitteX(a) < mitteX(b); });
        const std::size_t blaetter = (n + breite - 1) / breite;
        const auto streifen = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(blaetter))));
        const std::size_t proStreifen = std::max<std::size_t>(streifen, 1) * breite;
        for (std::size_t a = 0; a < n; a += proStreifen) {
            const auto anfang = ordnung.begin() + static_cast<std::ptrdiff_t>(a);
            const auto ende = ordnung.begin() + static_cast<std::ptrdiff_t>(std::min(n, a + proStreifen));
            std::sort(anfang, ende, [&](std::size_t l, std::size_t r) { return mitteY(l) < mitteY(r); });
        }
        std::vector<WandKasten> stufe(n);
        for (std::size_t i = 0; i < n; ++i)
            stufe[i] = kaesten[ordnung[i]];
        index_ = std::move(ordnung);
        stufen_.push_back(std::move(stufe));
        while (stufen_.back().size() > 1) {
            const auto& unten = stufen_.back();
            std::vector<WandKasten> oben;
            for (std::size_t a = 0; a < unten.size(); a += breite) {
                WandKasten k = unten[a];
                for (std::size_t i = a + 1; i < std::min(unten.size(), a + breite); ++i) {
                    k.xa = std::min(k.xa, unten[i].xa);
                    k.ya = std::min(k.ya, unten[i].ya);
                    k.xb = std::max(k.xb, unten[i].xb);
                    k.yb = std::max(k.yb, unten[i].yb);
                }
                oben.push_back(k);
            }
            stufen_.push_back(std::move(oben));
        }
    }

    // The positions (in the list given) of the boxes that meet `suche`, ascending.
    void finde(const WandKasten& suche, std::vector<std::size_t>& treffer) const {
        treffer.clear();
        if (index_.empty()) return;
        offen_.assign(1, {stufen_.size() - 1, 0});
        while (!offen_.empty()) {
            const auto [stufe, j] = offen_.back();
            offen_.pop_back();
            if (!stufen_[stufe][j].trifft(suche)) continue;
            if (stufe == 0) {
                treffer.push_back(index_[j]);
                continue;
            }
            const std::size_t bis = std::min(stufen_[stufe - 1].size(), (j + 1) * breite);
            for (std::size_t k = j * breite; k < bis; ++k)
                offen_.emplace_back(stufe - 1, k);
        }
        std::sort(treffer.begin(), treffer.end());
    }

private:
    static constexpr std::size_t breite = 16;
    std::vector<std::size_t> index_;              // the position in the list of each leaf
    std::vector<std::vector<WandKasten>> stufen_; // the leaves first, the root last
    mutable std::vector<std::pair<std::size_t, std::size_t>> offen_;
};

// None when a value is not finite: such a wall is a candidate for every opening.
std::optional<WandKasten> wandKasten(const cad::Wand& w) {
    const double r = w.dicke * 0.5;
    const double xa = std::min(w.achseStart.x, w.achseEnde.x), xb = std::max(w.achseStart.x, w.achseEnde.x);
    const double ya = std::min(w.achseStart.y, w.achseEnde.y), yb = std::max(w.achseStart.y, w.achseEnde.y);
    const double gross = std::max({std::abs(r), std::abs(xa), std::abs(xb), std::abs(ya), std::abs(yb), 1.0});
    const double rand = std::max(r, 0.0) + 1e-9 * gross;
    const WandKasten k{xa - rand, ya - rand, xb + rand, yb + rand};
    if (!std::isfinite(k.xa) || !std::isfinite(k.xb) || !std::isfinite(k.ya) || !std::isfinite(k.yb))
        return std::nullopt;
    return k;
}

// What the walls of one storey (or of all) give for the search: the tree of their boxes and the
// walls without one, both as positions in the document's wall list.
struct WandSuche {
    std::vector<std::size_t> imBaum;
    std::vector<std::size_t> immer;
    std::optional<WandKastenBaum> baum;
};

} // namespace

CADDocument dokument(const Plan& plan, const std::string& titel) {
    CADDocument d = CADDocument::neu(json::validUTF8(titel));
    const UUID ebene = d.ebenen[0].id;

    std::map<std::string, UUID, std::less<>> schluessel;
    std::vector<cad::Geschoss> geschosse;
    for (const auto& p : plan.geschosse) {
        cad::Geschoss g(UUID::generate(), json::validUTF8(p.name), p.hoehenlage, p.geschosshoehe);
        if (p.schluessel) schluessel[*p.schluessel] = g.id;
        geschosse.push_back(std::move(g));
    }
    if (!geschosse.empty()) d.geschosse.setze(std::move(geschosse));
    const UUID erstes = d.geschosse[0].id;
    const auto bekannt = [&](const std::optional<std::string>& k) -> std::optional<UUID> {
        if (!k) return std::nullopt;
        const auto it = schluessel.find(*k);
        return it == schluessel.end() ? std::nullopt : std::optional<UUID>(it->second);
    };

    for (const auto& p : plan.waende) {
        cad::Wand w(UUID::generate(), bekannt(p.geschoss).value_or(erstes), ebene, p.start, p.ende, p.dicke,
                    p.hoehe, cad::WandAusrichtung::mittig, "", "vollwand");
        CADDokumentOperationen::uebernimmGelesen(d, std::move(w));
    }
    const auto& waende = *CADElementArt<CADAuswahl::Art::wand>::liste(d);

    // Hosts are looked up among the walls only: openings are appended after the search. The walls
    // whose box meets the opening's point grown by its tolerance are the candidates; the nearest is
    // chosen among them in the walls' order, as a pass over all of them would choose.
    std::vector<cad::Oeffnung> oeffnungen;
    std::map<std::optional<UUID>, WandSuche> suchen;
    std::vector<const cad::Wand*> kandidaten;
    std::vector<std::size_t> treffer, positionen;
    for (const auto& p : plan.oeffnungen) {
        const auto g = bekannt(p.geschoss);
        auto [it, neu] = suchen.try_emplace(g);
        WandSuche& suche = it->second;
        if (neu) {
            std::vector<WandKasten> kaesten;
            for (std::size_t i = 0; i < waende.size(); ++i) {
                const auto& w = waende[i];
                if (g && w.geschossId != *g) continue;
                if (const auto k = wandKasten(w)) {
                    suche.imBaum.push_back(i);
                    kaesten.push_back(*k);
                } else {
                    suche.immer.push_back(i);
                }
            }
            suche.baum.emplace(kaesten);
        }
        // A tolerance below 0 or none only narrows the reach: the search then takes 0.
        const double t = p.toleranz > 0 ? p.toleranz : 0.0;
        suche.baum->finde({p.punkt.x - t, p.punkt.y - t, p.punkt.x + t, p.punkt.y + t}, treffer);
        positionen.clear();
        for (const std::size_t i : treffer)
            positionen.push_back(suche.imBaum[i]);
        if (!suche.immer.empty()) {
            positionen.insert(positionen.end(), suche.immer.begin(), suche.immer.end());
            std::sort(positionen.begin(), positionen.end());
        }
        kandidaten.clear();
        for (const std::size_t i : positionen)
            kandidaten.push_back(&waende[i]);
        const auto wirt = CADSH3DImport::naechsteWand(p.punkt, kandidaten, p.toleranz);
        if (!wirt) continue;
        cad::Oeffnung o(UUID::generate(), wirt->wand->id, ebene, wirt->abstand, p.breite, p.hoehe,
                        p.bruestung, p.art, AnschlagSeite::links, true, std::nullopt, std::nullopt);
        oeffnungen.push_back(std::move(o));
    }
    for (auto& o : oeffnungen)
        CADDokumentOperationen::uebernimmGelesen(d, std::move(o));

    for (const auto& p : plan.raeume) {
        cad::Raum r(UUID::generate(), bekannt(p.geschoss).value_or(erstes), ebene, p.umriss,
                    json::validUTF8(p.name), {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
                    cad::FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        CADDokumentOperationen::uebernimmGelesen(d, std::move(r));
    }

    for (const auto& p : plan.symbole) {
        CADSymbol s(UUID::generate(), json::validUTF8(p.symbolId), bekannt(p.geschoss).value_or(erstes),
                    ebene, {p.punkt.x, p.punkt.y, 0}, p.drehungGrad, 1, p.hoehe, p.abmessung, std::nullopt);
        CADDokumentOperationen::uebernimmGelesen(d, std::move(s));
    }
    return d;
}

} // namespace kelvo::cad::CADHeimplanerPlan
