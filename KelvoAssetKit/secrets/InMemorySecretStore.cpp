/*
 * Keeps secrets in a hash map, with each of the four methods holding the same mutex for its whole
 * body, so calls from several threads run one after another.
 */
#include "KelvoAssetKit/secrets/InMemorySecretStore.hpp"

namespace kelvo::assets {

std::optional<std::string> InMemorySecretStore::read(const std::string& account) {
    std::lock_guard guard(lock_);
    const auto it = values_.find(account);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void InMemorySecretStore::write(const std::string& value, const std::string& account) {
    std::lock_guard guard(lock_);
    values_.insert_or_assign(account, value);
}

void InMemorySecretStore::remove(const std::string& account) {
    std::lock_guard guard(lock_);
    // Erasing an absent key does nothing, which gives the success the interface promises.
    values_.erase(account);
}

std::vector<std::string> InMemorySecretStore::storedKeys() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [account, value] : values_)
        keys.push_back(account);
    return keys;
}

} // namespace kelvo::assets
