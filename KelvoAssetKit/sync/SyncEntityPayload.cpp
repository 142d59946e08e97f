/*
 * Turns collections, tags, clients and projects into the table and JSON map that a push sends.
 * Each factory starts from entityStart, which fills in the members common to all four, and then
 * adds its own. Times become whole milliseconds through syncMilliseconds, and optional fields are
 * left out when unset.
 */
#include "KelvoAssetKit/sync/SyncEntityPayload.hpp"

#include "KelvoAssetKit/sync/SyncAssetPayload.hpp"

namespace kelvo::assets {

namespace {

// The identifier is kept twice, as p.id and as the map's "id"; setting the second from the first
// keeps them the same text.
SyncEntityPayload entityStart(SyncEntityTable table, const UUID& id, const std::string& name) {
    SyncEntityPayload p(table, id.uuidString(), {});
    p.dictionary.set("id", json::JSONValue(p.id));
    p.dictionary.set("name", json::JSONValue(name));
    return p;
}

// Tests for presence, not for content: an optional holding an empty text is sent as "", while an
// unset one leaves no key at all.
void setWhenPresent(json::JSONObject& map, std::string_view key, const std::optional<std::string>& text) {
    if (text) map.set(key, json::JSONValue(*text));
}

} // namespace

SyncEntityPayload SyncEntityPayload::fromCollection(const AssetCollection& collection) {
    auto p = entityStart(SyncEntityTable::collections, collection.id, collection.name);
    json::JSONArray ids;
    // The order of the collection's assets is kept, and a collection without assets sends an empty
    // list rather than no member.
    for (const auto& id : collection.assetIDs)
        ids.push_back(json::JSONValue(id.uuidString()));
    p.dictionary.set("assetIds", json::JSONValue(std::move(ids)));
    p.dictionary.set("modifiedAt", json::JSONValue::integer(syncMilliseconds(collection.modifiedAt)));
    return p;
}

SyncEntityPayload SyncEntityPayload::fromTag(const Tag& tag) {
    auto p = entityStart(SyncEntityTable::tags, tag.id, tag.name);
    // Sent whatever it holds, unlike the optional texts of clients and projects.
    p.dictionary.set("colorHex", json::JSONValue(tag.colorHex));
    p.dictionary.set("modifiedAt", json::JSONValue::integer(syncMilliseconds(tag.createdAt)));
    return p;
}

SyncEntityPayload SyncEntityPayload::fromClient(const Client& client) {
    auto p = entityStart(SyncEntityTable::clients, client.id, client.name);
    // Set for every client, ahead of the optional texts, so a client with no contact details still
    // sends id, name and modifiedAt.
    p.dictionary.set("modifiedAt", json::JSONValue::integer(syncMilliseconds(client.modifiedAt)));
    setWhenPresent(p.dictionary, "contactEmail", client.contactEmail);
    setWhenPresent(p.dictionary, "contactPhone", client.contactPhone);
    setWhenPresent(p.dictionary, "notes", client.notes);
    setWhenPresent(p.dictionary, "externalId", client.externalID);
    return p;
}

SyncEntityPayload SyncEntityPayload::fromProject(const Project& project) {
    auto p = entityStart(SyncEntityTable::projects, project.id, project.name);
    // The status goes out as its raw enum text, so renaming that text changes what the service
    // receives.
    p.dictionary.set("status", json::JSONValue(std::string(rawValue(project.status))));
    p.dictionary.set("modifiedAt", json::JSONValue::integer(syncMilliseconds(project.modifiedAt)));
    // A UUID rather than a text, so it cannot go through setWhenPresent and is converted here.
    if (project.clientID) p.dictionary.set("clientId", json::JSONValue(project.clientID->uuidString()));
    // A deadline uses the same unit as modifiedAt: one 2.5 seconds after 1970 is sent as 2500.
    if (project.deadline)
        p.dictionary.set("deadline", json::JSONValue::integer(syncMilliseconds(*project.deadline)));
    setWhenPresent(p.dictionary, "notes", project.notes);
    setWhenPresent(p.dictionary, "externalId", project.externalID);
    return p;
}

} // namespace kelvo::assets
