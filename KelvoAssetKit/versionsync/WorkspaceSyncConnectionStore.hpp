// The connection profiles of each scope: their plain fields as one JSON record in the user defaults
// under "<prefix>.<scope>", each profile's access key and session token in the secret store under
// "<prefix>.<scope>.profile.<ID>.accessKey" and ".sessionToken". The older layout of one connection
// (its access key under "<prefix>.<scope>.accessKey") is migrated on load. No operation throws.
#pragma once

#include "KelvoAssetKit/secrets/SecretStore.hpp"
#include "KelvoAssetKit/versionsync/WorkspaceSyncConnection.hpp"
#include "KelvoPlatform/UserDefaults.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kelvo::assets {

class WorkspaceSyncConnectionStore {
public:
    // `defaults` must outlive the store; the secret store may be shared.
    WorkspaceSyncConnectionStore(platform::UserDefaults& defaults, std::string keyPrefix,
                                 std::shared_ptr<SecretStore> secretStore);

    // Nothing stored: the empty set. Credentials that cannot be read load empty, with secretsReadable
    // false. Other bytes are migrated into one profile and saved, unless the older access key could not
    // be read: then nothing is written and the next load tries again. Bytes fitting neither layout are
    // first copied to "<prefix>.<scope>.unreadable-<UTC time>".
    WorkspaceSyncProfileSet load(const std::string& scope);
    // Drops the entries of profiles no longer in the set, writes each profile's credentials (deletes
    // empty ones; a profile whose credentials could not be read only has its non-empty ones written)
    // and the record, and deletes the older access key once a profile holds it. Answers the secret-store
    // keys whose write failed; the rest is still done.
    std::vector<std::string> save(const WorkspaceSyncProfileSet& profileSet, const std::string& scope);
    // Every entry of the scope's stored profiles, the older access key and the record go.
    void reset(const std::string& scope);

    std::string recordKey(const std::string& scope) const;
    std::string accessKeyKey(const std::string& scope, const UUID& id) const;
    std::string sessionTokenKey(const std::string& scope, const UUID& id) const;
    std::string legacyAccessKeyKey(const std::string& scope) const;

private:
    WorkspaceSyncProfileSet migrateLegacy(const std::string& bytes, const std::string& scope);
    // Failed deletions are skipped.
    void removeSecret(const std::string& key);

    platform::UserDefaults& defaults_;
    std::string keyPrefix_;
    std::shared_ptr<SecretStore> secretStore_;
};

} // namespace kelvo::assets
