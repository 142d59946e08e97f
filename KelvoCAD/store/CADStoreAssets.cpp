// Mesh source and photo asset names.
#include "KelvoCAD/store/CADStoreAssets.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

namespace kelvo::cad::CADStoreAssets {

using json::JSONObject;

// Cutting at the last '/' first keeps a dot in a folder name from counting: "teile/v1.2/Rad.STL"
// gives "stl", while "teile/v1.2/Rad" gives an empty text. A name that ends in a dot gives an
// empty text too.
std::string endung(std::string_view quelle) {
    const auto slash = quelle.find_last_of('/');
    const auto name = slash == std::string_view::npos ? quelle : quelle.substr(slash + 1);
    const auto punkt = name.find_last_of('.');
    if (punkt == std::string_view::npos) return {};
    return platform::UnicodeText::lowercased(name.substr(punkt + 1));
}

// Works on the raw JSON members. The id is parsed and printed again instead of being copied, so a
// differently spelled id still gives the name that the overload for the model's record builds.
std::optional<std::string> fremdName(const JSONObject& meshReferenz) {
    const auto* id = meshReferenz.get("id");
    const auto* quelle = meshReferenz.get("quelle");
    if (!id || !id->asString() || !quelle || !quelle->asString()) return std::nullopt;
    const auto uuid = UUID::parse(*id->asString());
    const auto ext = endung(*quelle->asString());
    if (!uuid || ext.empty()) return std::nullopt;
    return "fremd-" + uuid->uuidString() + "." + ext;
}

std::optional<std::string> fremdName(const CADMeshReferenz& meshReferenz) {
    const auto ext = endung(meshReferenz.quelle);
    if (ext.empty()) return std::nullopt;
    return "fremd-" + meshReferenz.id.uuidString() + "." + ext;
}

// A set, so photo points that share one picture contribute its name once.
std::set<std::string, std::less<>> fotoNamen(const CADDocument& dokument) {
    std::set<std::string, std::less<>> namen;
    if (!dokument.fotoPunkte) return namen;
    for (const auto& punkt : *dokument.fotoPunkte)
        namen.insert(punkt.assetName);
    return namen;
}

} // namespace kelvo::cad::CADStoreAssets
