// Materials, cell patterns, PAT patterns and cut styles of walls, rooms and bodies; the document's own
// materials and patterns. Each call is one undo step.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"

namespace kelvo::cad {

namespace lz = listenzugriff;

namespace {
template <typename T> std::optional<std::size_t> indexMitId(const CADListe<T>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (liste[i].id == id) return i;
    }
    return std::nullopt;
}

// The same id already present: replaced in place, so the new record is the one every lookup finds.
void fuegeEin(CADListe<CADRohElement>& liste, const CADRohElement& neu) {
    if (const auto id = neu.uuidFeld("id")) {
        if (const auto i = lz::index(liste, *id)) {
            liste.bearbeiten(*i) = neu;
            return;
        }
    }
    liste.push_back(neu);
}
} // namespace

void CADWerkzeugController::wandMaterialSetzen(const UUID& id, std::optional<UUID> materialId) {
    aktualisiereWand(id, [&](Wand& w) { w.materialId = materialId; });
}

void CADWerkzeugController::raumMaterialSetzen(const UUID& id, std::optional<UUID> materialId) {
    aktualisiereRaum(id, [&](Raum& r) { r.materialId = materialId; });
}

void CADWerkzeugController::raumMusterSetzen(const UUID& id, std::optional<UUID> musterId) {
    aktualisiereRaum(id, [&](Raum& r) { r.musterId = musterId; });
}

void CADWerkzeugController::koerperMaterialSetzen(const UUID& id, std::optional<UUID> materialId) {
    const auto i = lz::index(dokument().koerper, id);
    if (!i) return;
    auto k = lz::typisiert<CADKoerper>(dokument().koerper[*i]);
    if (!k) return;
    k->materialId = materialId;
    CADDocument d = dokument();
    lz::ersetze(d.koerper, *i, *k);
    uebernehme(std::move(d));
}

void CADWerkzeugController::schnittstilSetzen(const UUID& wand, CADSchnittstil stil) {
    aktualisiereWand(wand, [&](Wand& w) { w.schnittstil = std::string(text(stil)); });
}

void CADWerkzeugController::schnittMusterIdSetzen(const UUID& wand, std::optional<UUID> musterId) {
    // With an own pattern or without one, the style underneath is the solid cut.
    aktualisiereWand(wand, [&](Wand& w) {
        w.schnittMusterId = musterId;
        w.schnittstil = std::string(text(CADSchnittstil::vollwand));
    });
}

void CADWerkzeugController::wandMusterSetzen(const UUID& id, std::optional<UUID> musterId) {
    schnittMusterIdSetzen(id, musterId);
}

void CADWerkzeugController::raumPatMusterSetzen(const UUID& id, std::optional<std::string> musterName) {
    if (!indexMitId(dokument().raeume, id)) return;
    std::optional<std::string> name;
    if (musterName) {
        if (patMusterName) name = patMusterName(*musterName);
        if (!name) return;
    }
    aktualisiereRaum(id, [&](Raum& r) { r.patMusterName = name; });
}

std::function<std::vector<CADRohElement>()>& CADWerkzeugController::standardEingebauteMaterialien() {
    static std::function<std::vector<CADRohElement>()> standard;
    return standard;
}

void CADWerkzeugController::materialAktualisieren(const UUID& id,
                                                  const std::function<void(CADRohElement&)>& f) {
    if (const auto i = lz::index(dokument().materialien, id)) {
        CADDocument d = dokument();
        f(d.materialien.bearbeiten(*i));
        uebernehme(std::move(d));
        return;
    }
    if (!eingebauteMaterialien) return;
    for (const auto& m : eingebauteMaterialien()) {
        if (m.uuidFeld("id") != id) continue;
        CADRohElement kopie = m;
        f(kopie);
        CADDocument d = dokument();
        d.materialien.push_back(std::move(kopie));
        uebernehme(std::move(d));
        return;
    }
}

CADRohElement CADWerkzeugController::musterHinzufuegen(const CADRohElement& muster) {
    CADDocument d = dokument();
    fuegeEin(d.muster, muster);
    uebernehme(std::move(d));
    return muster;
}

CADRohElement CADWerkzeugController::materialHinzufuegen(const CADRohElement& material) {
    CADDocument d = dokument();
    fuegeEin(d.materialien, material);
    uebernehme(std::move(d));
    return material;
}

} // namespace kelvo::cad
