#include "KelvoAssetKit/Asset.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>

namespace kelvo::assets {

using json::JSONObject;
using json::JSONValue;

std::string titleKey(AssetType type) {
    return "asset.type." + std::string(rawValue(type));
}

std::string title(AssetType type) {
    return ui::L10n::string(titleKey(type));
}

bool istSynchronisierbar(AssetSource source) {
    return source != AssetSource::bundle;
}

bool Asset::gehoertZurGemeinsamenBibliothek() const {
    return source == AssetSource::local || source == AssetSource::server || source == AssetSource::shared;
}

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
    Asset a;
    a.id = uuid(requiredMember(o, "id"), "id");
    a.name = text(requiredMember(o, "name"), "name");
    a.url = text(requiredMember(o, "url"), "url");
    a.type = enumCase<AssetType>(requiredMember(o, "type"), "type");
    a.source = enumCase<AssetSource>(requiredMember(o, "source"), "source");
    if (const auto* v = optionalMember(o, "clientID")) a.clientID = uuid(*v, "clientID");
    if (const auto* v = optionalMember(o, "projectID")) a.projectID = uuid(*v, "projectID");
    a.tags = texts(requiredMember(o, "tags"), "tags");
    a.metadata = AssetMetadata::fromJSON(requiredMember(o, "metadata"), dates);
    a.createdAt = time(requiredMember(o, "createdAt"), "createdAt", dates);
    a.modifiedAt = time(requiredMember(o, "modifiedAt"), "modifiedAt", dates);
    if (const auto* v = optionalMember(o, "lastSyncedAt")) a.lastSyncedAt = time(*v, "lastSyncedAt", dates);
    a.syncStatus = enumCase<AssetSyncStatus>(requiredMember(o, "syncStatus"), "syncStatus");
    if (const auto* v = optionalMember(o, "contentHash")) a.contentHash = text(*v, "contentHash");
    return a;
}

} // namespace kelvo::assets
