// Secrets in a map for the life of the object, under the instance's own lock; nothing throws.
#pragma once

#include "KelvoAssetKit/secrets/SecretStore.hpp"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace kelvo::assets {

class InMemorySecretStore final : public SecretStore {
public:
    std::optional<std::string> read(const std::string& account) override;
    void write(const std::string& value, const std::string& account) override;
    void remove(const std::string& account) override;
    // The accounts stored, in no particular order.
    std::vector<std::string> storedKeys() const;

private:
    mutable std::mutex lock_;
    std::unordered_map<std::string, std::string> values_;
};

} // namespace kelvo::assets
