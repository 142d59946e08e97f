// One shared entity (collection, tag, client, project) as the sync client pushes it: its table and
// the map that goes into the request as it stands.
#pragma once

#include "KelvoAssetKit/AssetCollection.hpp"
#include "KelvoAssetKit/ClientProjectTag.hpp"
#include "KelvoAssetKit/sync/SyncEntityTable.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include <string>
#include <utility>

namespace kelvo::assets {

struct SyncEntityPayload {
    SyncEntityPayload(SyncEntityTable table, std::string id, json::JSONObject dictionary)
        : table(table)
        , id(std::move(id))
        , dictionary(std::move(dictionary)) {}

    SyncEntityTable table;
    std::string id;
    json::JSONObject dictionary;

    static SyncEntityPayload fromCollection(const AssetCollection& collection);
    // A tag's only time, its creation, travels as "modifiedAt".
    static SyncEntityPayload fromTag(const Tag& tag);
    static SyncEntityPayload fromClient(const Client& client);
    static SyncEntityPayload fromProject(const Project& project);
};

} // namespace kelvo::assets
