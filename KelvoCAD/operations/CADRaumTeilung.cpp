#include "KelvoCAD/operations/CADRaumTeilung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <set>

namespace kelvo::cad::CADRaumTeilung {

namespace {

std::set<UUID> ringWaende(const WandZyklus::Zyklus& ring) {
    std::set<UUID> s;
    for (const auto& k : ring)
        s.insert(k.wand.id);
    return s;
}

// A new room lies in an old one when most of its area does.
bool liegtIn(const Raum& neu, const Raum& alt) {
    const double flaeche = CADGeometrie::polygonFlaeche(neu.umriss);
    return flaeche > 0 && CADGeometrie::schnittFlaeche(neu.umriss, alt.umriss) > 0.5 * flaeche;
}

} // namespace

std::vector<Raum> setzeEin(CADDocument& d, std::vector<Raum> neu, const std::optional<UUID>& geschossId) {
    std::vector<Raum> gemacht;
    if (neu.empty()) return gemacht;
    std::vector<std::set<UUID>> ringe;
    for (const auto& ring : WandZyklus::zyklen(d))
        ringe.push_back(ringWaende(ring));
    bool ersetzt = false;
    for (std::size_t i = 0; geschossId && i < d.raeume.size() && !neu.empty(); ++i) {
        const Raum alt = d.raeume[i];
        if (alt.geschossId != *geschossId || alt.quellWandIds.empty()) continue;
        const std::set<UUID> altWaende(alt.quellWandIds.begin(), alt.quellWandIds.end());
        if (std::find(ringe.begin(), ringe.end(), altWaende) != ringe.end()) continue;
        std::vector<std::size_t> teile;
        for (std::size_t k = 0; k < neu.size(); ++k) {
            if (liegtIn(neu[k], alt)) teile.push_back(k);
        }
        if (teile.empty()) continue;
        const auto groesster =
            *std::max_element(teile.begin(), teile.end(), [&](std::size_t a, std::size_t b) {
                return CADGeometrie::polygonFlaeche(neu[a].umriss) <
                       CADGeometrie::polygonFlaeche(neu[b].umriss);
            });
        Raum erbe = alt;
        erbe.umriss = neu[groesster].umriss;
        erbe.quellWandIds = neu[groesster].quellWandIds;
        erbe.massHinweis = neu[groesster].massHinweis;
        erbe.loecher.clear();
        for (const auto& loch : alt.loecher) {
            auto ziel = groesster;
            for (const auto k : teile) {
                if (!loch.empty() && CADGeometrie::punktInPolygon(loch.front(), neu[k].umriss)) ziel = k;
            }
            (ziel == groesster ? erbe : neu[ziel]).loecher.push_back(loch);
        }
        CADDokumentOperationen::ersetze(d, erbe, CADDokumentOperationen::geprueft);
        gemacht.push_back(std::move(erbe));
        neu.erase(neu.begin() + static_cast<std::ptrdiff_t>(groesster));
        ersetzt = true;
    }
    for (std::size_t k = 0; k < neu.size(); ++k) {
        if (ersetzt && neu[k].nummer.empty()) {
            neu[k].name = CADControllerTexte::text("cad.raum.standardName",
                                                   {static_cast<std::int64_t>(d.raeume.size() + 1)});
        }
        CADElementArten::haengeAn(d, neu[k]);
        gemacht.push_back(std::move(neu[k]));
    }
    return gemacht;
}

} // namespace kelvo::cad::CADRaumTeilung
