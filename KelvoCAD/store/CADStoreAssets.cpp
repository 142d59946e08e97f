// Mesh source and photo asset names.
#include "store/CADStoreAssets.hpp"

#include "UUID.hpp"
#include "UnicodeText.hpp"
#include "UserDefaults.hpp"
#include "model/CADDocument.hpp"

namespace kelvo::cad::CADStoreAssets {

using json::JSONObject;

std::string endung(std::string_view quelle) {
    const auto slash = quelle.find_last_of('/');
    const auto name = slash == std::string_view::npos ? quelle : quelle.substr(slash + 1);
    const auto punkt = name.find_last_of('.');
    if (punkt == std::string_view::npos) return {};
    return platform::UnicodeText::lowercased(name.substr(punkt + 1));
}

std::optional<std::string> fremdName(const JSONObject& meshReferenz) {
    const auto* id = meshReferenz.get("id");
    const auto* quelle = meshReferenz.get("quelle");
    if (!id || !id->asString() || !quelle || !quelle->asString()) return std::nullopt;
    const auto uuid = UUID::parse(*id->asString());
    const auto ext = endung(*quelle->asString());
    if (!uuid || ext.empty()) return std::nullopt;
    return "fremd-" + uuid->uuidString() + "." + ext;
}

std::optional<interop::Bytes> fremddatei(const JSONObject& meshReferenz) {
    const auto* f = meshReferenz.get("fremddatei");
    if (!f || !f->asString()) return std::nullopt;
    auto text = platform::UserDefaults::base64Decode(*f->asString());
    if (!text) return std::nullopt;
    return interop::Bytes(text->begin(), text->end());
}

void setzeFremddatei(JSONObject& meshReferenz, const interop::Bytes& daten) {
    const std::string_view bytes(reinterpret_cast<const char*>(daten.data()), daten.size());
    meshReferenz.set("fremddatei", json::JSONValue(platform::UserDefaults::base64Encode(bytes)));
}

std::set<std::string, std::less<>> fotoNamen(const CADDocument& dokument) {
    std::set<std::string, std::less<>> namen;
    if (!dokument.fotoPunkte) return namen;
    for (const auto& punkt : *dokument.fotoPunkte) {
        const auto* o = punkt.json.asObject();
        const auto* name = o ? o->get("assetName") : nullptr;
        if (name && name->asString()) namen.insert(*name->asString());
    }
    return namen;
}

} // namespace kelvo::cad::CADStoreAssets
