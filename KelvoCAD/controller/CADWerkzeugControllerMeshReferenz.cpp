// The controller's mesh reference operations; the readers they call come through
// CADMeshReferenzDienste, which the subsystem owning them fills.
#include "KelvoCAD/controller/CADMeshReferenzDienste.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cstdio>
#include <cstdlib>

namespace kelvo::cad {

namespace controller_mesh_referenz {

std::optional<std::size_t> indexVon(const CADListe<CADMeshReferenz>& liste, const UUID& id) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].id == id) return i;
    return std::nullopt;
}

} // namespace controller_mesh_referenz

namespace cmr = controller_mesh_referenz;

CADMeshReferenzDienste& CADMeshReferenzDienste::standard() {
    static CADMeshReferenzDienste dienste;
    return dienste;
}

const CADMeshReferenzDienste& CADMeshReferenzDienste::angebunden() {
    const auto& d = standard();
    if (!d.lesen || !d.einordnen || !d.nachlesen || !d.nachladeFehler || !d.schnitt) {
        std::fputs("mesh reference services used before CADMeshReferenzAnbindung::alsStandardAnbinden\n",
                   stderr);
        std::abort();
    }
    return d;
}

const CADMeshReferenz& CADNachladenErgebnis::wert() const {
    if (const auto* f = std::get_if<std::exception_ptr>(&inhalt)) std::rethrow_exception(*f);
    return std::get<CADMeshReferenz>(inhalt);
}

CADMeshReferenz CADWerkzeugController::meshReferenzImportieren(const std::vector<std::uint8_t>& daten,
                                                               const std::string& name,
                                                               const std::string& quelle) {
    // Read first: a reader's error must leave no undo step behind.
    const CADMeshReferenz gelesen = CADMeshReferenzDienste::angebunden().lesen(daten, name, quelle);
    CADAenderung schritt(*this);
    // A reference has no plan point and no rule of its own: the door takes every one.
    auto neu = CADDokumentOperationen::legeAn<CADMeshReferenz>(schritt.dokument(), gelesen);
    if (!neu) return gelesen;
    schritt.push("cad.schritt.meshReferenz");
    return *neu;
}

void CADWerkzeugController::aktualisiereReferenzLizenz(const UUID& id,
                                                       const std::optional<std::string>& lizenz) {
    if (!CADDokumentOperationen::enthaelt<CADMeshReferenz>(dokument(), id)) return;
    std::optional<std::string> wert;
    if (lizenz)
        if (const auto t = ohneLeerraum(*lizenz, asciiHorizontal); !t.empty()) wert = std::string(t);
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::aendere<CADMeshReferenz>(
        d, id, [&](CADMeshReferenz& r) { r.lizenz = std::move(wert); }, CADDokumentOperationen::geprueft);
    // Decided: the text it already has takes no undo step.
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

CADMeshReferenz CADWerkzeugController::meshReferenzEinlesen(const CADMeshReferenz& referenz) {
    CADAenderung schritt(*this);
    CADDocument& d = schritt.dokument();
    CADDokumentOperationen::setzeAlle<CADMeshReferenz>(
        d, CADMeshReferenzDienste::angebunden().einordnen(referenz, d.meshReferenzen.flach()));
    // Decided: a reference the document holds as it is already takes no undo step.
    schritt.pushWennGeaendert("cad.schritt.meshReferenz");
    for (const auto& r : dokument().meshReferenzen)
        if (r.quelle == referenz.quelle) return r;
    return referenz;
}

void CADWerkzeugController::meshReferenzNachladen(const UUID& id, double massstab,
                                                  const std::optional<std::string>& blenderPfad,
                                                  reactive::Executor& hintergrund,
                                                  reactive::Executor& zurueck,
                                                  std::function<void(const CADNachladenErgebnis&)> fertig) {
    const auto& dienste = CADMeshReferenzDienste::angebunden();
    const auto& liste = dokument().meshReferenzen;
    const auto index = cmr::indexVon(liste, id);
    std::exception_ptr fehler;
    if (!index)
        fehler = dienste.nachladeFehler(false);
    else if (!liste[*index].quelleURL || liste[*index].quelleURL->empty())
        fehler = dienste.nachladeFehler(true);
    if (fehler) {
        // Reported like every other outcome: later, on `zurueck`.
        zurueck.post(
            [fertig = std::move(fertig), f = std::move(fehler)] { fertig(CADNachladenErgebnis{f}); });
        return;
    }
    hintergrund.post([this, id, massstab, blenderPfad, &zurueck, nachlesen = dienste.nachlesen,
                      fertig = std::move(fertig), lebt = std::weak_ptr<const bool>(lebt_),
                      pfad = *liste[*index].quelleURL, name = liste[*index].name]() mutable {
        auto gelesen = [&]() -> std::variant<CADMeshReferenz, std::exception_ptr> {
            try {
                return nachlesen(pfad, massstab, name, blenderPfad);
            } catch (...) {
                return std::current_exception();
            }
        }();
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
            CADAenderung schritt(*this);
            CADDocument& d = schritt.dokument();
            if (const auto i = cmr::indexVon(d.meshReferenzen, id)) {
                neu.id = id;
                neu.fremddatei.reset();
                neu.lizenz.reset();
                CADDokumentOperationen::ersetzeAn<CADMeshReferenz>(d, *i, neu,
                                                                   CADDokumentOperationen::geprueft);
            } else if (auto angelegt = CADDokumentOperationen::legeAn<CADMeshReferenz>(d, neu)) {
                neu = *angelegt;
            }
            // A source read again unchanged changes nothing, and it was decided that takes no step.
            schritt.pushWennGeaendert("cad.schritt.meshReferenz");
            fertig(CADNachladenErgebnis{std::move(neu)});
        });
    });
}

std::vector<CADPolylinie> CADWerkzeugController::meshSchnittUebernehmen(const UUID& referenz, double z) {
    const auto& liste = dokument().meshReferenzen;
    const auto index = cmr::indexVon(liste, referenz);
    if (!index) return {};
    const auto ebene = aktiveEbene();
    if (!ebene) return {};
    auto umrisse = CADMeshReferenzDienste::angebunden().schnitt(liste[*index], z);
    if (umrisse.empty()) return {};
    std::vector<CADPolylinie> neu;
    CADAenderung schritt(*this);
    for (auto& umriss : umrisse) {
        CADPolylinie vorlage(UUID(), ebene->id, std::move(umriss), z, true);
        if (auto p = CADDokumentOperationen::legeAn<CADPolylinie>(schritt.dokument(), vorlage))
            neu.push_back(std::move(*p.element));
    }
    if (neu.empty()) return {};
    schritt.push("cad.schritt.meshSchnitt");
    return neu;
}

} // namespace kelvo::cad
