// Texts of the store's errors.
#include "KelvoCAD/store/CADStoreError.hpp"

#include "KelvoCAD/model/CADJSON.hpp"

namespace kelvo::cad {

// The base is initialised first and gets `text` unmoved; the move comes only with the member.
// Moving it earlier would leave the member with an emptied string.
CADStoreError::CADStoreError(Kind kind, std::string text)
    : KelvoError("cadStore", kind, text)
    , kind(kind)
    , text(std::move(text)) {}

CADStoreError CADStoreError::ungueltigesDokument(std::string beschreibung) {
    return CADStoreError(Kind::ungueltigesDokument, std::move(beschreibung));
}

// Stores a copy of the decoder's error, so its details outlive the handler that caught it; copies
// of this exception share that one object.
CADStoreError CADStoreError::ungueltigesDokument(const CADJSONFehler& fehler) {
    CADStoreError e(Kind::ungueltigesDokument, fehler.what());
    e.dekodierFehler = std::make_shared<const CADJSONFehler>(fehler);
    return e;
}

CADStoreError CADStoreError::ungueltigerAssetName(const std::string& name) {
    return CADStoreError(Kind::ungueltigerAssetName, "Unzulässiger Asset-Name „" + name + "\"");
}

// Any count other than 0 is worded as "more than one", so a caller must not come here with exactly
// one entry.
CADStoreError CADStoreError::ohneModell(const std::string& dateiname, int anzahl) {
    return CADStoreError(Kind::ohneModell,
                         anzahl == 0
                             ? "„" + dateiname + "\" enthält kein Modell (document.json fehlt)"
                             : "„" + dateiname + "\" enthält mehr als ein Modell (document.json mehrfach)");
}

} // namespace kelvo::cad
