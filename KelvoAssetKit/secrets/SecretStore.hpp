// A small keyed store of secrets (access keys, session tokens), kept apart from ordinary settings.
// Callers hold it through this interface and never learn which store they talk to.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelvo::assets {

class SecretStoreError : public KelvoError {
public:
    enum class Kind {
        unexpectedStatus, // the keychain answered with `status`
        encodingFailed,   // the value is no UTF-8 text
        unexpectedData,   // the keychain's bytes are no UTF-8 text
    };
    static SecretStoreError unexpectedStatus(int32_t status);
    explicit SecretStoreError(Kind kind, int32_t status);

    // "Keychain-Status <code>.", "Secret konnte nicht als UTF-8 kodiert werden.",
    // "Keychain lieferte unerwartete Daten."
    std::string errorDescription() const { return what(); }

    Kind kind;
    int32_t status; // unexpectedStatus only

    bool operator==(const SecretStoreError& other) const {
        return kind == other.kind && status == other.status;
    }
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // None when no secret is stored for the account.
    virtual std::optional<std::string> read(const std::string& account) = 0;
    // Replaces what was stored.
    virtual void write(const std::string& value, const std::string& account) = 0;
    // Removing what is not there succeeds.
    virtual void remove(const std::string& account) = 0;
};

namespace SecretStoreProvider {
// The desktop keychain's shared store (service "biz.do-vrik.kelvo").
std::shared_ptr<SecretStore> makeDefault();
} // namespace SecretStoreProvider

} // namespace kelvo::assets
