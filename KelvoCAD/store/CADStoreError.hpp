// The error of the ".qvcad" store beyond the container's own errors: a model that does not decode,
// and asset names that would not stay one plain file under "assets/".
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <string>

namespace kelvo::cad {

class CADStoreError : public KelvoError {
public:
    enum class Kind {
        ungueltigesDokument,  // "document.json" is no CADDocument; the text is the decoder's description
        ungueltigerAssetName, // an asset name is not "assets/" plus one plain file name; the text names it
        ohneModell            // the container has no "document.json", or more than one
    };

    static CADStoreError ungueltigesDokument(std::string beschreibung);
    static CADStoreError ungueltigerAssetName(const std::string& name);
    // `anzahl`: how many "document.json" entries the file has (0 or more than 1).
    static CADStoreError ohneModell(const std::string& dateiname, int anzahl);

    Kind kind;
    std::string text;

    // Equal by kind and text.
    bool operator==(const CADStoreError& o) const { return kind == o.kind && text == o.text; }

private:
    CADStoreError(Kind kind, std::string text);
};

} // namespace kelvo::cad
