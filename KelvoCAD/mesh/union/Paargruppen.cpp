#include "KelvoCAD/mesh/union/ErsteGleiche.hpp"
#include "KelvoCAD/mesh/union/KastenLage.hpp"
#include "KelvoCAD/mesh/union/Laeufe.hpp"
#include "KelvoCAD/mesh/union/Paare.hpp"
#include "KelvoCAD/mesh/union/PlanRaster.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>
#include <stdexcept>

namespace kelvo::cad::CADWandUnion {

namespace phasen {

namespace {

// The boxes of each group's first member one group after another, searched for the groups that
// penetrate a given one as ueberlappendePaare would pair them. The boxes are the caller's, kept here
// and named by number: a copy would be as big as the boxes.
struct PartnerSuche {
    std::vector<Kasten> kaesten;
    std::vector<std::uint32_t> kasten;  // the groups' boxes: kaesten[kasten[anfang[g]]] ...
    std::vector<std::uint32_t> gruppe;  // of each of kasten
    std::vector<std::size_t> anfang{0}; // group g's boxes: kasten[anfang[g], anfang[g + 1])
    std::vector<int> klasse;            // of each group
    double toleranz = 0;
    std::vector<Schranken> welt;
    std::optional<PlanRaster> raster; // none: every box is a candidate

    const Kasten& box(std::size_t i) const { return kaesten[kasten[i]]; }
    void suchbereit() {
        // Only the groups' boxes are searched: the other members' boxes go.
        if (kasten.size() > 16 &&
            std::all_of(kasten.begin(), kasten.end(),
                        [&](std::uint32_t b) { return aufrechtUndRechtwinklig(kaesten[b]); }) &&
            std::isfinite(toleranz)) {
            welt.reserve(kasten.size());
            for (std::size_t i = 0; i < kasten.size(); ++i)
                welt.push_back(paarSchranke(box(i), toleranz));
            raster.emplace(welt);
        }
    }
    // The other groups of g's class that penetrate it, ascending.
    void partner(std::size_t g, std::vector<std::size_t>& aus, std::vector<int>& kandidaten) const {
        aus.clear();
        for (std::size_t i = anfang[g]; i < anfang[g + 1]; ++i) {
            const auto pruefe = [&](std::size_t k) {
                const std::size_t h = gruppe[k];
                if (h == g || klasse[h] != klasse[g]) return;
                // In the order ueberlappendePaare tests them.
                if (durchdringen(box(std::min(i, k)), box(std::max(i, k)), toleranz)) aus.push_back(h);
            };
            if (raster) {
                raster->kandidaten(welt[i], kandidaten);
                for (const int k : kandidaten)
                    pruefe(static_cast<std::size_t>(k));
            } else {
                for (std::size_t k = 0; k < kasten.size(); ++k)
                    pruefe(k);
            }
        }
        std::sort(aus.begin(), aus.end());
        aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    }
};

struct LagenHash {
    std::size_t operator()(int klasse, const std::vector<KastenLage>& lagen) const noexcept {
        std::size_t h = static_cast<std::size_t>(klasse) * 0x9e3779b97f4a7c15ull;
        for (const auto& l : lagen)
            h = h * 0x100000001b3ull ^ KastenLagenHash {}(l);
        return h;
    }
};

// The sources ascending, each with its group: sources whose classes agree and whose boxes are alike
// share one. The boxes of each group's first member go to `suche`.
void gruppiere(PartnerSuche& suche, std::span<const int> klassen, std::vector<int>& quellen,
               std::vector<std::uint32_t>& gruppeVon) {
    const auto& kaesten = suche.kaesten;
    // Each source's boxes by place, the sources ascending.
    std::vector<std::uint32_t> folge(kaesten.size());
    std::iota(folge.begin(), folge.end(), std::uint32_t{0});
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return kaesten[a].quelle < kaesten[b].quelle; });
    const auto klasse = [&](int quelle) {
        return quelle >= 0 && static_cast<std::size_t>(quelle) < klassen.size()
                   ? klassen[static_cast<std::size_t>(quelle)]
                   : 0;
    };
    {
        // The groups by their class and their boxes' places, as the first member's boxes kept for the
        // search have them: an open-addressed table of group numbers with their keys' hashes, not a
        // node and a list of places for every source.
        std::size_t quellenZahl = 0;
        for (std::size_t i = 0; i < folge.size(); ++i)
            if (i == 0 || kaesten[folge[i]].quelle != kaesten[folge[i - 1]].quelle) ++quellenZahl;
        quellen.reserve(quellenZahl);
        gruppeVon.reserve(quellenZahl);
        std::size_t groesse = 16;
        while (groesse < 2 * quellenZahl)
            groesse *= 2;
        const std::size_t maske = groesse - 1;
        std::vector<std::pair<std::size_t, std::size_t>> tafel(groesse); // hash, group + 1 (0: free)
        std::vector<KastenLage> lagen, andere;
        const auto gleich = [&](std::size_t gruppe, int k) {
            if (suche.klasse[gruppe] != k) return false;
            const std::size_t von = suche.anfang[gruppe], bis = suche.anfang[gruppe + 1];
            if (bis - von != lagen.size()) return false;
            andere.clear();
            for (std::size_t b = von; b < bis; ++b)
                andere.push_back(lageDes(suche.box(b)));
            std::sort(andere.begin(), andere.end());
            return andere == lagen;
        };
        for (std::size_t i = 0; i < folge.size();) {
            const int quelle = kaesten[folge[i]].quelle;
            std::size_t j = i;
            lagen.clear();
            for (; j < folge.size() && kaesten[folge[j]].quelle == quelle; ++j)
                lagen.push_back(lageDes(kaesten[folge[j]]));
            std::sort(lagen.begin(), lagen.end());
            const int k = klasse(quelle);
            const std::size_t h = LagenHash{}(k, lagen);
            std::size_t at = h & maske;
            while (tafel[at].second != 0 && !(tafel[at].first == h && gleich(tafel[at].second - 1, k)))
                at = (at + 1) & maske;
            if (tafel[at].second == 0) {
                const std::size_t neueGruppe = suche.klasse.size();
                tafel[at] = {h, neueGruppe + 1};
                // The boxes of the group's first member.
                for (std::size_t b = i; b < j; ++b) {
                    suche.kasten.push_back(folge[b]);
                    suche.gruppe.push_back(static_cast<std::uint32_t>(neueGruppe));
                }
                suche.anfang.push_back(suche.kasten.size());
                suche.klasse.push_back(k);
            }
            quellen.push_back(quelle);
            gruppeVon.push_back(static_cast<std::uint32_t>(tafel[at].second - 1));
            i = j;
        }
    }
}

} // namespace

} // namespace phasen

Paargruppen ueberlappendeGruppen(const std::vector<Kasten>& kaesten, double toleranz,
                                 std::span<const int> klassen) {
    return ueberlappendeGruppen(std::vector<Kasten>(kaesten), toleranz, klassen);
}

Paargruppen ueberlappendeGruppen(std::vector<Kasten>&& eingabe, double toleranz,
                                 std::span<const int> klassen) {
    using namespace phasen;
    Paargruppen g;
    const auto suche = std::make_shared<PartnerSuche>();
    suche->toleranz = toleranz;
    suche->kaesten = std::move(eingabe);
    const auto& kaesten = suche->kaesten;
    if (kaesten.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("wall overlaps beyond 2^32 boxes");
    gruppiere(*suche, klassen, g.quellen_, g.gruppeVon_);
    const std::size_t n = suche->klasse.size();
    // The members of each group in one list, ascending as the sources are.
    g.mitgliedAnfang_.assign(n + 1, 0);
    for (const auto k : g.gruppeVon_)
        ++g.mitgliedAnfang_[k + 1];
    std::partial_sum(g.mitgliedAnfang_.begin(), g.mitgliedAnfang_.end(), g.mitgliedAnfang_.begin());
    g.mitglieder_.resize(g.quellen_.size());
    {
        std::vector<std::size_t> frei(g.mitgliedAnfang_.begin(), g.mitgliedAnfang_.end() - 1);
        for (std::size_t i = 0; i < g.quellen_.size(); ++i)
            g.mitglieder_[frei[g.gruppeVon_[i]]++] = g.quellen_[i];
    }
    const auto mitglieder = [&](std::size_t k) { return g.mitgliedAnfang_[k + 1] - g.mitgliedAnfang_[k]; };
    const auto letztes = [&](std::size_t k) { return g.mitglieder_[g.mitgliedAnfang_[k + 1] - 1]; };
    g.selbst_.assign(n, 0);
    // Members of one group penetrate each other where two copies of its boxes do.
    for (std::size_t k = 0; k < n; ++k) {
        if (mitglieder(k) < 2) continue;
        std::vector<Kasten> zwei;
        for (int kopie = 0; kopie < 2; ++kopie)
            for (std::size_t b = suche->anfang[k]; b < suche->anfang[k + 1]; ++b) {
                zwei.push_back(suche->box(b));
                zwei.back().quelle = kopie;
            }
        g.selbst_[k] = ueberlappendePaare(zwei, toleranz).empty() ? 0 : 1;
    }
    suche->suchbereit();
    // The pairs are counted group by group, side by side, and not held: densely drawn walls pair
    // millions of times. Each group keeps the highest source it pairs with, so that listing the
    // first pairs searches again only where there are some.
    g.hoechsterPartner_.assign(n, -1);
    std::vector<std::size_t> proLauf(unionLaeufe(n), 0);
    unionInLaeufen(n, [&](std::size_t von, std::size_t bis) {
        std::vector<std::size_t> partner;
        std::vector<int> kandidaten;
        std::size_t summe = 0;
        for (std::size_t k = von; k < bis; ++k) {
            const std::size_t m = mitglieder(k);
            int hoechster = g.selbst_[k] ? letztes(k) : -1;
            if (g.selbst_[k]) summe += m * (m - 1) / 2;
            suche->partner(k, partner, kandidaten);
            for (const auto h : partner) {
                if (h > k) summe += m * mitglieder(h);
                hoechster = std::max(hoechster, letztes(h));
            }
            g.hoechsterPartner_[k] = hoechster;
        }
        proLauf[von / unionLauf] = summe;
    });
    g.anzahl_ = std::accumulate(proLauf.begin(), proLauf.end(), std::size_t{0});
    g.partner_ = [suche](std::size_t k, std::vector<std::size_t>& aus) {
        std::vector<int> kandidaten;
        suche->partner(k, aus, kandidaten);
    };
    return g;
}

std::vector<std::array<int, 2>> Paargruppen::erste(std::size_t hoechstens) const {
    std::vector<std::array<int, 2>> aus;
    // For each low source in order, its partners merged ascending from the groups that pair with it.
    using Lauf = std::pair<const int*, const int*>;
    const auto spaeter = [](const Lauf& x, const Lauf& y) { return *x.first > *y.first; };
    std::vector<std::size_t> partner;
    std::size_t partnerVon = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < quellen_.size() && aus.size() < hoechstens; ++i) {
        const int a = quellen_[i];
        const std::size_t k = gruppeVon_[i];
        if (hoechsterPartner_[k] <= a) continue;
        if (partnerVon != k) {
            partner_(k, partner);
            partnerVon = k;
        }
        std::priority_queue<Lauf, std::vector<Lauf>, decltype(spaeter)> laeufe(spaeter);
        const auto nimm = [&](std::size_t gruppe) {
            const int* ende = mitglieder_.data() + mitgliedAnfang_[gruppe + 1];
            const auto* von = std::upper_bound(mitglieder_.data() + mitgliedAnfang_[gruppe], ende, a);
            if (von != ende) laeufe.push({von, ende});
        };
        if (selbst_[k]) nimm(k);
        for (const auto h : partner)
            nimm(h);
        while (!laeufe.empty() && aus.size() < hoechstens) {
            auto [von, bis] = laeufe.top();
            laeufe.pop();
            aus.push_back({a, *von});
            if (++von != bis) laeufe.push({von, bis});
        }
    }
    return aus;
}

} // namespace kelvo::cad::CADWandUnion
