// The controller's mesh reference operations; they live beside the readers they call.
#include "controller/CADWerkzeugController.hpp"

#include "exchange/CADMeshReferenzImport.hpp"

namespace kelvo::cad {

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
    const auto& liste = dokument().meshReferenzen;
    std::size_t index = liste.size();
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].id == id) {
            index = i;
            break;
        }
    if (index == liste.size()) return;
    std::optional<std::string> wert;
    if (lizenz) {
        const auto anfang = lizenz->find_first_not_of(" \t");
        if (anfang != std::string::npos)
            wert = lizenz->substr(anfang, lizenz->find_last_not_of(" \t") - anfang + 1);
    }
    CADDocument d = dokument();
    d.meshReferenzen.bearbeiten(index).lizenz = std::move(wert);
    uebernehme(std::move(d));
}

} // namespace kelvo::cad
