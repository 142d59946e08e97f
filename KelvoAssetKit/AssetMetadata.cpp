#include "KelvoAssetKit/AssetMetadata.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <mutex>

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

std::string titleKey(AssetColorLabel label) {
    return "assetLibrary.farbe." + std::string(rawValue(label));
}

std::string title(AssetColorLabel label) {
    // The label texts live in the asset kit's bundle, which no caller may have registered yet; without
    // it the key shows.
    static std::once_flag registriert;
    std::call_once(registriert, [] {
        try {
            ui::L10n::registerModuleBundle("KelvoAssetKit_KelvoAssetKit");
        } catch (const std::exception&) {
        }
    });
    return ui::L10n::string(titleKey(label));
}

JSONValue AssetMetadata::toJSON(DateCoding dates) const {
    JSONObject o;
    auto putInt = [&](const char* key, const std::optional<int64_t>& v) {
        if (v) o.set(key, JSONValue::integer(*v));
    };
    auto putText = [&](const char* key, const std::optional<std::string>& v) {
        if (v) o.set(key, JSONValue(*v));
    };
    putInt("fileSize", fileSize);
    putInt("width", width);
    putInt("height", height);
    putText("colorSpace", colorSpace);
    putText("format", format);
    putText("note", note);
    if (dominantColors) o.set("dominantColors", coding::textsValue(*dominantColors));
    if (analyzedAt) o.set("analyzedAt", coding::timeValue(*analyzedAt, dates));
    if (afassetsPreviewDrawn) o.set("afassetsPreviewDrawn", JSONValue(*afassetsPreviewDrawn));
    if (importDocumentID) o.set("importDocumentID", JSONValue(importDocumentID->uuidString()));
    putText("importOriginalColorSpace", importOriginalColorSpace);
    putInt("rating", rating);
    if (colorLabel) o.set("colorLabel", JSONValue(rawValue(*colorLabel)));
    putText("creator", creator);
    putText("copyright", copyright);
    return JSONValue(std::move(o));
}

AssetMetadata AssetMetadata::fromJSON(const JSONValue& value, DateCoding dates) {
    const auto& o = coding::object(value);
    AssetMetadata m;
    auto readInt = [&](const char* key, std::optional<int64_t>& field) {
        if (const auto* v = coding::optionalMember(o, key)) field = coding::integer(*v, key);
    };
    auto readText = [&](const char* key, std::optional<std::string>& field) {
        if (const auto* v = coding::optionalMember(o, key)) field = coding::text(*v, key);
    };
    readInt("fileSize", m.fileSize);
    readInt("width", m.width);
    readInt("height", m.height);
    readText("colorSpace", m.colorSpace);
    readText("format", m.format);
    readText("note", m.note);
    if (const auto* v = coding::optionalMember(o, "dominantColors"))
        m.dominantColors = coding::texts(*v, "dominantColors");
    if (const auto* v = coding::optionalMember(o, "analyzedAt"))
        m.analyzedAt = coding::time(*v, "analyzedAt", dates);
    if (const auto* v = coding::optionalMember(o, "afassetsPreviewDrawn"))
        m.afassetsPreviewDrawn = coding::flag(*v, "afassetsPreviewDrawn");
    if (const auto* v = coding::optionalMember(o, "importDocumentID"))
        m.importDocumentID = coding::uuid(*v, "importDocumentID");
    readText("importOriginalColorSpace", m.importOriginalColorSpace);
    readInt("rating", m.rating);
    if (const auto* v = coding::optionalMember(o, "colorLabel"))
        m.colorLabel = coding::enumCase<AssetColorLabel>(*v, "colorLabel");
    readText("creator", m.creator);
    readText("copyright", m.copyright);
    return m;
}

} // namespace kelvo::assets
