#include "KelvoAssetKit/versionsync/WorkspaceSyncConnectionStore.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/AssetLog.hpp"
#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/sync/WholeNumber.hpp"

#include <algorithm>

namespace kelvo::assets {

namespace workspace_sync_connection_store {

using json::JSONObject;
using json::JSONValue;

struct StoredProfile {
    UUID id;
    std::string displayName;
    std::string baseURL;
    std::string workspaceIdentifier;
    int64_t lastSyncTimestamp = 0;
};

struct StoredProfileSet {
    std::optional<UUID> activeID;
    std::vector<StoredProfile> profiles;
};

struct LegacySingle {
    std::string baseURL;
    std::string workspaceIdentifier;
    int64_t lastSyncTimestamp = 0;
};

std::optional<JSONValue> parsed(const std::string& bytes) {
    try {
        return JSONValue::parse(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int64_t storedInteger(const JSONObject& o, std::string_view key) {
    auto whole = wholeInt64(coding::requiredMember(o, key));
    if (!whole) throw AssetDecodingError(AssetDecodingError::Kind::wrongType, std::string(key));
    return *whole;
}

std::string storedText(const JSONObject& o, std::string_view key) {
    return coding::text(coding::requiredMember(o, key), key);
}

std::optional<StoredProfileSet> profileSetRecord(const std::string& bytes) {
    const auto json = parsed(bytes);
    if (!json) return std::nullopt;
    try {
        const auto& o = coding::object(*json);
        StoredProfileSet record;
        if (const auto* active = coding::optionalMember(o, "activeID"))
            record.activeID = coding::uuid(*active, "activeID");
        const auto* list = coding::requiredMember(o, "profiles").asArray();
        if (!list) return std::nullopt;
        for (const auto& element : *list) {
            const auto& p = coding::object(element);
            record.profiles.push_back({coding::uuid(coding::requiredMember(p, "id"), "id"),
                                       storedText(p, "displayName"), storedText(p, "baseURL"),
                                       storedText(p, "workspaceIdentifier"),
                                       storedInteger(p, "lastSyncTimestamp")});
        }
        return record;
    } catch (const AssetDecodingError&) {
        return std::nullopt;
    }
}

std::string encodedRecord(const WorkspaceSyncProfileSet& set) {
    JSONObject o;
    if (set.activeID) o.set("activeID", JSONValue(set.activeID->uuidString()));
    json::JSONArray profiles;
    for (const auto& p : set.profiles)
        profiles.push_back(
            JSONValue(JSONObject{{"id", JSONValue(p.id.uuidString())},
                                 {"displayName", JSONValue(p.displayName)},
                                 {"baseURL", JSONValue(p.baseURL)},
                                 {"workspaceIdentifier", JSONValue(p.workspaceIdentifier)},
                                 {"lastSyncTimestamp", JSONValue::integer(p.lastSyncTimestamp)}}));
    o.set("profiles", JSONValue(std::move(profiles)));
    return JSONValue(std::move(o)).serialized();
}

std::optional<LegacySingle> legacySingle(const std::optional<JSONValue>& json) {
    if (!json) return std::nullopt;
    try {
        const auto& o = coding::object(*json);
        return LegacySingle{storedText(o, "baseURL"), storedText(o, "workspaceIdentifier"),
                            storedInteger(o, "lastSyncTimestamp")};
    } catch (const AssetDecodingError&) {
        return std::nullopt;
    }
}

// Older data kept the access key inside the record.
std::optional<std::string> embeddedAccessKey(const std::optional<JSONValue>& json) {
    const auto* o = json ? json->asObject() : nullptr;
    const auto* key = o ? o->get("accessKey") : nullptr;
    const auto* text = key ? key->asString() : nullptr;
    if (!text) return std::nullopt;
    return *text;
}

} // namespace workspace_sync_connection_store

namespace wscs = workspace_sync_connection_store;

WorkspaceSyncConnectionStore::WorkspaceSyncConnectionStore(platform::UserDefaults& defaults,
                                                           std::string keyPrefix,
                                                           std::shared_ptr<SecretStore> secretStore)
    : defaults_(defaults)
    , keyPrefix_(std::move(keyPrefix))
    , secretStore_(std::move(secretStore)) {}

std::string WorkspaceSyncConnectionStore::recordKey(const std::string& scope) const {
    return keyPrefix_ + "." + scope;
}

std::string WorkspaceSyncConnectionStore::accessKeyKey(const std::string& scope, const UUID& id) const {
    return recordKey(scope) + ".profile." + id.uuidString() + ".accessKey";
}

std::string WorkspaceSyncConnectionStore::sessionTokenKey(const std::string& scope, const UUID& id) const {
    return recordKey(scope) + ".profile." + id.uuidString() + ".sessionToken";
}

std::string WorkspaceSyncConnectionStore::legacyAccessKeyKey(const std::string& scope) const {
    return recordKey(scope) + ".accessKey";
}

void WorkspaceSyncConnectionStore::removeSecret(const std::string& key) {
    try {
        secretStore_->remove(key);
    } catch (const std::exception&) {
    }
}

WorkspaceSyncProfileSet WorkspaceSyncConnectionStore::load(const std::string& scope) {
    const auto bytes = defaults_.data(recordKey(scope));
    if (!bytes) return WorkspaceSyncProfileSet::empty();
    const auto record = wscs::profileSetRecord(*bytes);
    if (!record) return migrateLegacy(*bytes, scope);
    WorkspaceSyncProfileSet set(record->activeID, {});
    for (const auto& stored : record->profiles) {
        bool readable = true;
        const auto secret = [&](const std::string& key) {
            try {
                return secretStore_->read(key).value_or("");
            } catch (const std::exception&) {
                readable = false;
                return std::string();
            }
        };
        auto accessKey = secret(accessKeyKey(scope, stored.id));
        auto sessionToken = secret(sessionTokenKey(scope, stored.id));
        set.profiles.push_back({stored.id, stored.displayName, stored.baseURL, stored.workspaceIdentifier,
                                std::move(accessKey), std::move(sessionToken), stored.lastSyncTimestamp,
                                readable});
    }
    return set;
}

WorkspaceSyncProfileSet WorkspaceSyncConnectionStore::migrateLegacy(const std::string& bytes,
                                                                    const std::string& scope) {
    const auto json = wscs::parsed(bytes);
    const auto legacy = wscs::legacySingle(json);
    const auto embedded = wscs::embeddedAccessKey(json);
    std::optional<std::string> stored;
    bool readFailed = false;
    try {
        stored = secretStore_->read(legacyAccessKeyKey(scope));
    } catch (const std::exception&) {
        readFailed = true;
    }
    std::string accessKey;
    if (stored && !stored->empty())
        accessKey = *stored;
    else if (embedded && !embedded->empty())
        accessKey = *embedded;

    WorkspaceSyncConnection connection{UUID::generate(),
                                       "",
                                       legacy ? legacy->baseURL : std::string(defaultSyncBaseURL),
                                       legacy ? legacy->workspaceIdentifier : "",
                                       accessKey,
                                       "",
                                       legacy ? legacy->lastSyncTimestamp : 0,
                                       !readFailed};
    WorkspaceSyncProfileSet set{connection.id, {connection}};
    // The older key may still be there: keep bytes and entry for the next load.
    if (readFailed) return set;
    if (!legacy && !embedded) {
        const auto backup = recordKey(scope) + ".unreadable-" + iso8601Text(assetNow());
        defaults_.setData(backup, bytes);
        assetLog(AssetLogLevel::error, "Unlesbare Sync-Profile gesichert", {{"key", backup}});
    }
    save(set, scope);
    return set;
}

std::vector<std::string> WorkspaceSyncConnectionStore::save(const WorkspaceSyncProfileSet& profileSet,
                                                            const std::string& scope) {
    if (const auto bytes = defaults_.data(recordKey(scope))) {
        if (const auto stored = wscs::profileSetRecord(*bytes)) {
            for (const auto& old : stored->profiles) {
                const bool kept = std::any_of(profileSet.profiles.begin(), profileSet.profiles.end(),
                                              [&](const auto& p) { return p.id == old.id; });
                if (kept) continue;
                removeSecret(accessKeyKey(scope, old.id));
                removeSecret(sessionTokenKey(scope, old.id));
            }
        }
    }

    std::vector<std::string> failed;
    std::vector<std::string> storedKeys;
    const auto put = [&](const std::string& value, const std::string& key, bool readable) {
        if (value.empty()) {
            // What could not be read may still be stored: never delete it on a guess.
            if (readable) removeSecret(key);
            return false;
        }
        try {
            secretStore_->write(value, key);
            return true;
        } catch (const std::exception&) {
            failed.push_back(key);
            return false;
        }
    };
    for (const auto& profile : profileSet.profiles) {
        if (put(profile.accessKey, accessKeyKey(scope, profile.id), profile.secretsReadable))
            storedKeys.push_back(profile.accessKey);
        put(profile.sessionToken, sessionTokenKey(scope, profile.id), profile.secretsReadable);
    }

    defaults_.setData(recordKey(scope), wscs::encodedRecord(profileSet));

    // The older key goes only once a profile holds it in its own entry.
    try {
        const auto legacy = secretStore_->read(legacyAccessKeyKey(scope));
        if (legacy &&
            (legacy->empty() || std::find(storedKeys.begin(), storedKeys.end(), *legacy) != storedKeys.end()))
            removeSecret(legacyAccessKeyKey(scope));
    } catch (const std::exception&) {
    }
    return failed;
}

void WorkspaceSyncConnectionStore::reset(const std::string& scope) {
    if (const auto bytes = defaults_.data(recordKey(scope))) {
        if (const auto stored = wscs::profileSetRecord(*bytes)) {
            for (const auto& profile : stored->profiles) {
                removeSecret(accessKeyKey(scope, profile.id));
                removeSecret(sessionTokenKey(scope, profile.id));
            }
        }
    }
    removeSecret(legacyAccessKeyKey(scope));
    defaults_.remove(recordKey(scope));
}

} // namespace kelvo::assets
