/*
 * Converts asset records to and from JSON and answers small questions that follow from an asset's
 * type, source or tags. toJSON and fromJSON mirror each other, so a key added or renamed in one
 * must change in the other. Both must be given the same DateCoding, because the JSON does not say
 * which form its times have. Errors in the input leave fromJSON as exceptions from the coding
 * helpers, before any Asset exists.
 */
#include "KelvoAssetKit/Asset.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

// Built from the raw value, not the enumerator's name, so template_ gives "asset.type.template".
// Changing a raw value therefore also changes the key looked up for the title.
std::string titleKey(AssetType type) {
    return "asset.type." + std::string(rawValue(type));
}

std::string title(AssetType type) {
    return ui::L10n::string(titleKey(type));
}

bool istSynchronisierbar(AssetSource source) {
    return source != AssetSource::bundle;
}

// Narrower than istSynchronisierbar: an asset with source import can be synchronised but is not
// counted here.
bool Asset::gehoertZurGemeinsamenBibliothek() const {
    return source == AssetSource::local || source == AssetSource::server || source == AssetSource::shared;
}

// Compares whole tags exactly, so a different case or a longer tag with the same beginning does
// not match.
bool Asset::stammtAusDokumentAblage() const {
    return std::find(tags.begin(), tags.end(), tagDokumentAblage) != tags.end();
}

JSONValue Asset::toJSON(DateCoding dates) const {
    JSONObject o;
    o.set("id", JSONValue(id.uuidString()));
    o.set("name", JSONValue(name));
    o.set("url", JSONValue(url.string()));
    o.set("type", JSONValue(rawValue(type)));
    o.set("source", JSONValue(rawValue(source)));
    // An absent value gets no key instead of a null; fromJSON reads both as absent.
    if (clientID) o.set("clientID", JSONValue(clientID->uuidString()));
    if (projectID) o.set("projectID", JSONValue(projectID->uuidString()));
    o.set("tags", coding::textsValue(tags));
    o.set("metadata", metadata.toJSON(dates));
    o.set("createdAt", coding::timeValue(createdAt, dates));
    o.set("modifiedAt", coding::timeValue(modifiedAt, dates));
    if (lastSyncedAt) o.set("lastSyncedAt", coding::timeValue(*lastSyncedAt, dates));
    o.set("syncStatus", JSONValue(rawValue(syncStatus)));
    if (contentHash) o.set("contentHash", JSONValue(*contentHash));
    return JSONValue(std::move(o));
}

Asset Asset::fromJSON(const JSONValue& value, DateCoding dates) {
    using namespace coding;
    const auto& o = object(value);
    // Read in key order, so the first missing or wrong key is the one reported.
    auto id = uuid(requiredMember(o, "id"), "id");
    auto name = text(requiredMember(o, "name"), "name");
    std::filesystem::path url = text(requiredMember(o, "url"), "url");
    auto type = enumCase<AssetType>(requiredMember(o, "type"), "type");
    auto source = enumCase<AssetSource>(requiredMember(o, "source"), "source");
    std::optional<UUID> clientID;
    // Optional means that the key may be missing or null. A value that is present but malformed
    // still fails, as with the other optional keys.
    if (const auto* v = optionalMember(o, "clientID")) clientID = uuid(*v, "clientID");
    std::optional<UUID> projectID;
    if (const auto* v = optionalMember(o, "projectID")) projectID = uuid(*v, "projectID");
    auto tags = texts(requiredMember(o, "tags"), "tags");
    auto metadata = AssetMetadata::fromJSON(requiredMember(o, "metadata"), dates);
    auto createdAt = time(requiredMember(o, "createdAt"), "createdAt", dates);
    auto modifiedAt = time(requiredMember(o, "modifiedAt"), "modifiedAt", dates);
    std::optional<AssetTime> lastSyncedAt;
    if (const auto* v = optionalMember(o, "lastSyncedAt")) lastSyncedAt = time(*v, "lastSyncedAt", dates);
    auto syncStatus = enumCase<AssetSyncStatus>(requiredMember(o, "syncStatus"), "syncStatus");
    std::optional<std::string> contentHash;
    if (const auto* v = optionalMember(o, "contentHash")) contentHash = text(*v, "contentHash");
    // The values were read into locals first because C++ leaves the evaluation order of
    // constructor arguments open; reading them inside this call could change which bad key is
    // reported.
    return Asset(std::move(id), std::move(name), std::move(url), type, source, std::move(clientID),
                 std::move(projectID), std::move(tags), std::move(metadata), createdAt, modifiedAt,
                 lastSyncedAt, syncStatus, std::move(contentHash));
}

} // namespace kelvo::assets
