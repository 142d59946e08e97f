/*
 * Turns the material id of a wall or room into a scene material. The id goes through a finder,
 * which yields a plain description of the material, and `szeneMaterial` makes a colour or a
 * repeated picture from it, with the tile painter supplying the picture. Results are cached by id,
 * so elements with the same material share one object. Finder and painter are passed in, which
 * keeps catalogue and texture code out of the resolving itself.
 */
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"

#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialTextur.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad {

CADSzeneMaterialAufloeser::CADSzeneMaterialAufloeser(const CADDocument& dokument, Finder finder,
                                                     Kachelmaler kachel)
    : finder_(std::move(finder))
    , kachel_(std::move(kachel)) {
    if (!finder_) {
        // A copy: the resolver may outlive the caller's document value.
        finder_ = [d = dokument](const UUID& id) { return dokumentMaterial(d, id); };
    }
}

// The first entry with the id wins. Fields that are missing or of the wrong type leave the
// defaults of the description in place, and the direction is not read here.
std::optional<CADSzenenMaterialQuelle>
CADSzeneMaterialAufloeser::dokumentMaterial(const CADDocument& dokument, const UUID& id) {
    for (const auto& roh : dokument.materialien) {
        if (roh.uuidFeld("id") != id) continue;
        CADSzenenMaterialQuelle q;
        q.id = id;
        const auto* o = roh.json.asObject();
        if (const auto* f = o->get("farbe"); f && f->asObject()) {
            // Channels are read one by one: a colour holding just "r" changes red and leaves green
            // and blue at their defaults.
            auto kanal = [&](std::string_view k, double& ziel) {
                if (const auto* v = f->asObject()->get(k); v && v->asNumber())
                    ziel = v->asNumber()->doubleValue();
            };
            kanal("r", q.farbe.r);
            kanal("g", q.farbe.g);
            kanal("b", q.farbe.b);
        }
        if (const auto* m = o->get("musterArt"); m && m->asString()) {
            static constexpr std::string_view arten[] = {"ohne", "holz", "putz", "beton", "metall"};
            const std::string text(*m->asString());
            if (std::find(std::begin(arten), std::end(arten), text) != std::end(arten)) q.musterArt = text;
        }
        if (const auto* s = o->get("skalierung"); s && s->asNumber() && s->asNumber()->doubleValue() > 0) {
            q.skalierung = s->asNumber()->doubleValue();
        }
        return q;
    }
    return std::nullopt;
}

CADSzeneMaterialAufloeser::Finder CADSzeneMaterialAufloeser::katalogFinder(const CADDocument& dokument) {
    // The document is captured by value, so the finder stays usable after the caller's document is
    // gone but does not see later changes to it.
    return [d = dokument](const UUID& id) -> std::optional<CADSzenenMaterialQuelle> {
        const auto m = CADMaterialKatalog::material(id, d);
        if (!m) return std::nullopt;
        return CADSzenenMaterialQuelle{m->id, m->farbe, std::string(text(m->musterArt)), m->skalierung,
                                       m->richtungGrad};
    };
}

std::optional<CADDruckTextur> CADSzeneMaterialAufloeser::materialKachel(const CADSzenenMaterialQuelle& q,
                                                                        int groessePx) {
    const auto art = ausText<CADMaterial::MusterArt>(q.musterArt);
    // A pattern name that matches no kind gives no tile, and `szeneMaterial` then falls back to
    // grey.
    if (!art) return std::nullopt;
    const auto material = CADMaterial::erstelle(q.id, "", q.farbe, *art, q.skalierung, q.richtungGrad);
    const auto kachel = CADMaterialTextur::kachelBytes(material, groessePx);
    if (!kachel) return std::nullopt;
    return CADDruckTextur::ausBild(kachel->breite, kachel->hoehe, kachel->rgba);
}

CADSzenenMaterialZeiger CADSzeneMaterialAufloeser::wandMaterial(const Wand& wand) {
    if (wand.materialId) {
        if (auto q = finder_(*wand.materialId)) return szeneMaterial(*q);
    }
    return CADSceneMaterialien::wand();
}

std::optional<CADSzenenMaterialZeiger> CADSzeneMaterialAufloeser::raumMaterial(const Raum& raum) {
    // Unlike `wandMaterial`, this reports a miss instead of choosing a substitute; the caller
    // picks the floor material.
    if (!raum.materialId) return std::nullopt;
    auto q = finder_(*raum.materialId);
    if (!q) return std::nullopt;
    return szeneMaterial(*q);
}

CADSzenenMaterialZeiger CADSzeneMaterialAufloeser::szeneMaterial(const CADSzenenMaterialQuelle& material) {
    // The id alone is the key: a later description with the same id but other values still gets
    // the first result.
    if (const auto it = cache_.find(material.id); it != cache_.end()) return it->second;
    CADSzenenMaterial m;
    m.doppelseitig = true;
    if (material.musterArt == "ohne") {
        m.farbe = material.farbe;
    } else if (auto bild = kachel_ ? kachel_(material, kachelPx) : std::nullopt) {
        m.bild = std::move(*bild);
        // std::max(1, NaN) would keep the NaN; a repeat length that is no number counts as the minimum.
        const double laenge = std::isnan(material.skalierung) ? 1 : std::max(1.0, material.skalierung);
        // A repeat length of 250 gives a texture scale of 2; 0 is raised to 1 and gives 500.
        m.texturSkalierung = static_cast<float>(500 / laenge);
        m.wiederholen = true;
    } else {
        m.farbe = {0.8, 0.8, 0.8};
    }
    auto zeiger = std::make_shared<const CADSzenenMaterial>(std::move(m));
    // The grey fallback is cached too, so a tile that could not be made is not tried again by this
    // resolver.
    cache_.emplace(material.id, zeiger);
    return zeiger;
}

} // namespace kelvo::cad
