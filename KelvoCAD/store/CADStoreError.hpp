// The error of the ".qvcad" store beyond the container's own errors: a model that does not decode,
// and asset names that would not stay one plain file under "assets/".
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <memory>
#include <string>

namespace kelvo::cad {

class CADJSONFehler;

class CADStoreError : public KelvoError {
public:
    enum class Kind {
        ungueltigesDokument,  // "document.json" is no CADDocument; the text is the decoder's description
        ungueltigerAssetName, // an asset name is not "assets/" plus one plain file name; the text names it
        ohneModell            // the container has no "document.json", or more than one
    };

    static CADStoreError ungueltigesDokument(std::string beschreibung);
    // The same for a reader's error, kept so a caller can word its cause itself.
    static CADStoreError ungueltigesDokument(const CADJSONFehler& fehler);
    static CADStoreError ungueltigerAssetName(const std::string& name);
    // `anzahl`: how many "document.json" entries the file has (0 or more than 1).
    static CADStoreError ohneModell(const std::string& dateiname, int anzahl);

    Kind kind;
    std::string text;
    std::shared_ptr<const CADJSONFehler> dekodierFehler; // ungueltigesDokument from the model's reader

    // Equal by kind and text.
    bool operator==(const CADStoreError& o) const { return kind == o.kind && text == o.text; }

private:
    CADStoreError(Kind kind, std::string text);
};

} // namespace kelvo::cad
