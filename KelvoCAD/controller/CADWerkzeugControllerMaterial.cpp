// Materials, cell patterns, PAT patterns and cut styles of walls, rooms and bodies; the document's own
// materials and patterns. Each call is one undo step.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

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
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::ersetzeAn<CADKoerper>(d, *i, *k, CADDokumentOperationen::geprueft);
    // The material it has already: no undo step, no change mark (as every operation that changes nothing).
    schritt.pushWennGeaendert("cad.schritt.material");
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
        CADAenderung schritt(*this);
        CADDocument& d = schritt.dokument();
        f(d.materialien.bearbeiten(*i));
        // A function that changed nothing takes no undo step and sets no change mark.
        schritt.pushWennGeaendert("cad.schritt.material");
        return;
    }
    if (!eingebauteMaterialien) return;
    for (const auto& m : eingebauteMaterialien()) {
        if (m.uuidFeld("id") != id) continue;
        CADRohElement kopie = m;
        f(kopie);
        CADAenderung schritt(*this);
        schritt.dokument().materialien.push_back(std::move(kopie));
        schritt.push("cad.schritt.material");
        return;
    }
}

CADRohElement CADWerkzeugController::musterHinzufuegen(const CADRohElement& muster) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    fuegeEin(d.muster, muster);
    schritt.push("cad.schritt.material");
    return muster;
}

CADRohElement CADWerkzeugController::materialHinzufuegen(const CADRohElement& material) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    fuegeEin(d.materialien, material);
    schritt.push("cad.schritt.material");
    return material;
}

} // namespace kelvo::cad
