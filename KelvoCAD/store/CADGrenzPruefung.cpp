#include "KelvoCAD/store/CADGrenzPruefung.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <set>
#include <unordered_map>
#include <vector>

namespace kelvo::cad::CADGrenzPruefung {

namespace {

namespace MG = CADModellGrenze;

// The measures a kind has beside its plan points and bounds.
bool masseImModell(const Wand& w) {
    return MG::imModell({w.dicke, w.hoehe, w.basisVersatz.value_or(0)});
}
bool masseImModell(const Oeffnung& o) {
    if (o.dachOeffnung && !MG::imModell({o.dachOeffnung->u, o.dachOeffnung->w})) return false;
    return MG::imModell({o.abstandAufAchse, o.breite, o.hoehe, o.bruestung});
}
bool masseImModell(const Raum& r) {
    for (const auto& loch : r.loecher)
        for (const auto& p : loch)
            if (!MG::imModell(p)) return false;
    return MG::imModell({r.lichteHoehe, r.fussbodenVersatz});
}
bool masseImModell(const CADSymbol& s) {
    return MG::imModell({s.einfuegepunkt.z, s.skalierung, s.drehungGrad, s.hoehe.value_or(0)});
}
template <typename R> bool masseImModell(const R&) {
    return true;
}

// An opening by its host wall (none: only its own measures count).
bool oeffnungImModell(const Oeffnung& o, const Wand* w) {
    using K = CADElementArt<CADAuswahl::Art::oeffnung>;
    CADGrenzen g;
    if (w) {
        if (!MG::imModell(K::mitte(o, *w))) return false;
        K::grenzen(o, *w, g);
    }
    if (!g.leer() && !MG::imModell({g.minX, g.minY, g.maxX, g.maxY})) return false;
    return masseImModell(o);
}

template <typename K> bool imModell(const typename K::Record& e, const CADDocument& d) {
    if constexpr (K::art == CADAuswahl::Art::oeffnung)
        return oeffnungImModell(e, e.wandId ? d.wand(*e.wandId) : nullptr);
    if (const auto punkte = K::schluesselPunkte(e, d))
        for (const auto& p : *punkte)
            if (!MG::imModell(p)) return false;
    CADGrenzen g;
    K::grenzen(e, d, g);
    if (!g.leer() && !MG::imModell({g.minX, g.minY, g.maxX, g.maxY})) return false;
    return masseImModell(e);
}

} // namespace

std::map<std::string, std::size_t> verwirfJenseits(CADDocument& dokument) {
    // Every element is judged in the document as read: an opening by its wall as it was.
    const CADDocument vorher = dokument;
    std::map<std::string, std::size_t> verworfen;
    const auto zaehle = [&](std::string_view art, std::size_t n) {
        if (n > 0) verworfen[std::string(art)] += n;
    };
    std::set<UUID> waende;
    std::vector<std::pair<CADAuswahl::Art, UUID>> mitAbhaengigen;
    fuerJedeElementArt([&](auto art) {
        using K = decltype(art);
        const auto jenseits = [&](const typename K::Record& e) { return !imModell<K>(e, vorher); };
        std::size_t gefunden = 0;
        const auto nimm = [&](const typename K::Record& e) {
            ++gefunden;
            if constexpr (K::art == CADAuswahl::Art::wand)
                waende.insert(e.id);
            else
                mitAbhaengigen.emplace_back(K::art, e.id);
        };
        const auto* liste = K::liste(vorher);
        if (liste && liste->size() > 20000) {
            // A big list is judged in parts side by side (an opening looks up its wall); what lies
            // beyond is then taken in order.
            const std::size_t n = liste->size(), teile = 32;
            std::vector<char> weg(n, 0);
            if constexpr (K::art == CADAuswahl::Art::oeffnung) {
                // The host walls from a map of this pass: the wall list's own index is one shared
                // pointer that every thread would take in turn, twice per opening.
                std::unordered_map<UUID, const Wand*> wandMit;
                wandMit.reserve(vorher.waende.size());
                for (const auto& w : vorher.waende)
                    wandMit.try_emplace(w.id, &w);
                parallelTeile(teile, [&](std::size_t t) {
                    for (std::size_t i = n * t / teile; i < n * (t + 1) / teile; ++i) {
                        const Oeffnung& o = (*liste)[i];
                        const Wand* w = nullptr;
                        if (o.wandId)
                            if (const auto it = wandMit.find(*o.wandId); it != wandMit.end()) w = it->second;
                        weg[i] = !oeffnungImModell(o, w);
                    }
                });
            } else {
                parallelTeile(teile, [&](std::size_t t) {
                    for (std::size_t i = n * t / teile; i < n * (t + 1) / teile; ++i)
                        weg[i] = jenseits((*liste)[i]);
                });
            }
            for (std::size_t i = 0; i < n; ++i)
                if (weg[i]) nimm((*liste)[i]);
        } else {
            K::fuerJedes(vorher, [&](const typename K::Record& e) {
                if (jenseits(e)) nimm(e);
            });
        }
        // Mostly nothing lies beyond: a second judgement of every element (an opening's by looking
        // up its wall) would double the pass for nothing.
        if (gefunden > 0) zaehle(text(K::art), K::entferneWenn(dokument, jenseits));
    });
    // A wall's openings in one pass: there may be many such walls.
    zaehle(text(CADAuswahl::Art::oeffnung), dokument.oeffnungen.entferneWenn([&](const Oeffnung& o) {
        return o.wandId && waende.contains(*o.wandId);
    }));
    for (const auto& eintrag : mitAbhaengigen) {
        // A lambda may not capture a structured binding (C++20), so the id gets a name of its own.
        const auto& id = eintrag.second;
        const auto folgen = mitElementArt(
            eintrag.first, [&](auto k) { return decltype(k)::entferneAbhaengige(dokument, id, {}); });
        zaehle(text(CADAuswahl::Art::oeffnung), folgen.oeffnungen);
        zaehle("gaube", folgen.gauben);
        zaehle("giebel", folgen.giebel);
        zaehle("plan", folgen.plaene);
    }
    return verworfen;
}

} // namespace kelvo::cad::CADGrenzPruefung
