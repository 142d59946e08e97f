// The controller's mesh reference operations; they live beside the readers they call.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/exchange/CADMeshReferenzImport.hpp"
#include "KelvoCAD/mesh/CADMeshSchnitt.hpp"

namespace kelvo::cad {

namespace BF = CADBlenderFormate;

namespace {

std::optional<std::size_t> indexVon(const CADListe<CADMeshReferenz>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].id == id) return i;
    return std::nullopt;
}

} // namespace

const CADMeshReferenz& CADNachladenErgebnis::wert() const {
    if (const auto* f = std::get_if<std::exception_ptr>(&inhalt)) std::rethrow_exception(*f);
    return std::get<CADMeshReferenz>(inhalt);
}

CADMeshReferenz CADWerkzeugController::meshReferenzImportieren(const std::vector<std::uint8_t>& daten,
                                                               const std::string& name,
                                                               const std::string& quelle) {
    // Read first: a reader's error must leave no undo step behind.
    CADMeshReferenz neu = CADMeshReferenzImport::lesen(daten, name, quelle);
    CADDocument d = dokument();
    d.meshReferenzen.push_back(neu);
    uebernehme(std::move(d));
    return neu;
}

void CADWerkzeugController::aktualisiereReferenzLizenz(const UUID& id,
                                                       const std::optional<std::string>& lizenz) {
    if (!CADDokumentOperationen::enthaelt<CADMeshReferenz>(dokument(), id)) return;
    std::optional<std::string> wert;
    if (lizenz) {
        const auto anfang = lizenz->find_first_not_of(" \t");
        if (anfang != std::string::npos)
            wert = lizenz->substr(anfang, lizenz->find_last_not_of(" \t") - anfang + 1);
    }
    CADDocument d = dokument();
    CADDokumentOperationen::aendere<CADMeshReferenz>(d, id,
                                                     [&](CADMeshReferenz& r) { r.lizenz = std::move(wert); });
    uebernehme(std::move(d));
}

CADMeshReferenz CADWerkzeugController::meshReferenzEinlesen(const CADMeshReferenz& referenz) {
    sichereFuerUndo();
    dokument.aendere([&](CADDocument& d) {
        d.meshReferenzen = CADListe<CADMeshReferenz>(BF::einordnen(referenz, d.meshReferenzen.flach()));
    });
    for (const auto& r : dokument().meshReferenzen)
        if (r.quelle == referenz.quelle) return r;
    return referenz;
}

void CADWerkzeugController::meshReferenzNachladen(const UUID& id, double massstab,
                                                  const std::optional<std::string>& blenderPfad,
                                                  reactive::Executor& hintergrund,
                                                  reactive::Executor& zurueck,
                                                  std::function<void(const CADNachladenErgebnis&)> fertig) {
    const auto& liste = dokument().meshReferenzen;
    const auto index = indexVon(liste, id);
    std::optional<BF::Fehler> fehler;
    if (!index)
        fehler = BF::Fehler(BF::Fehler::Kind::referenzNichtImDokument);
    else if (!liste[*index].quelleURL || liste[*index].quelleURL->empty())
        fehler = BF::Fehler(BF::Fehler::Kind::referenzOhneQuelle);
    if (fehler) {
        // Reported like every other outcome: later, on `zurueck`.
        zurueck.post([fertig = std::move(fertig), f = std::make_exception_ptr(*fehler)] {
            fertig(CADNachladenErgebnis{f});
        });
        return;
    }
    hintergrund.post([this, id, massstab, blenderPfad, &zurueck, fertig = std::move(fertig),
                      lebt = std::weak_ptr<const bool>(lebt_), pfad = *liste[*index].quelleURL,
                      name = liste[*index].name]() mutable {
        std::variant<CADMeshReferenz, std::exception_ptr> gelesen;
        try {
            gelesen = BF::referenzLesen(pfad, massstab, name, blenderPfad);
        } catch (...) {
            gelesen = std::current_exception();
        }
        zurueck.post([this, id, lebt = std::move(lebt), fertig = std::move(fertig),
                      gelesen = std::move(gelesen)]() mutable {
            if (lebt.expired()) return;
            if (std::holds_alternative<std::exception_ptr>(gelesen)) {
                fertig(CADNachladenErgebnis{std::move(gelesen)});
                return;
            }
            // The reference with this id as the document holds it now, not the first of its source:
            // two references may share a file name.
            CADMeshReferenz neu = std::get<CADMeshReferenz>(std::move(gelesen));
            sichereFuerUndo();
            dokument.aendere([&](CADDocument& d) {
                if (const auto i = indexVon(d.meshReferenzen, id)) {
                    neu.id = id;
                    neu.fremddatei.reset();
                    neu.lizenz.reset();
                    d.meshReferenzen.bearbeiten(*i) = neu;
                } else {
                    d.meshReferenzen.push_back(neu);
                }
            });
            fertig(CADNachladenErgebnis{std::move(neu)});
        });
    });
}

std::vector<CADPolylinie> CADWerkzeugController::meshSchnittUebernehmen(const UUID& referenz, double z) {
    const auto& liste = dokument().meshReferenzen;
    const auto index = indexVon(liste, referenz);
    if (!index) return {};
    const auto ebene = aktiveEbene();
    if (!ebene) return {};
    auto umrisse = CADMeshSchnitt::schnitt(liste[*index], z);
    if (umrisse.empty()) return {};
    std::vector<CADPolylinie> neu;
    for (auto& umriss : umrisse) {
        if (umriss.size() < 2) continue;
        CADPolylinie p;
        p.id = UUID::generate();
        p.ebeneId = ebene->id;
        p.punkte = std::move(umriss);
        p.z = z;
        p.geschlossen = true;
        neu.push_back(std::move(p));
    }
    sichereFuerUndo();
    dokument.aendere([&](CADDocument& d) {
        for (const auto& p : neu)
            d.polylinien.push_back(p);
    });
    return neu;
}

} // namespace kelvo::cad
