/*
 * Builds the error the secret stores throw, with a message text made from its kind and status, and
 * hands out the process's default store.
 */
#include "KelvoAssetKit/secrets/SecretStore.hpp"

#include "KelvoAssetKit/secrets/KeychainSecretStore.hpp"

namespace kelvo::assets {

namespace secret_store {

std::string description(SecretStoreError::Kind kind, int32_t status) {
    switch (kind) {
    case SecretStoreError::Kind::unexpectedStatus:
        return "Keychain-Status " + std::to_string(status) + ".";
    case SecretStoreError::Kind::encodingFailed:
        return "Secret konnte nicht als UTF-8 kodiert werden.";
    case SecretStoreError::Kind::unexpectedData:
        return "Keychain lieferte unerwartete Daten.";
    }
    // All three kinds return above; the empty text is left for a value outside the enumeration.
    return {};
}

} // namespace secret_store

SecretStoreError::SecretStoreError(Kind kind, int32_t status)
    : KelvoError("secretStore", kind, secret_store::description(kind, status))
    , kind(kind)
    , status(status) {}

SecretStoreError SecretStoreError::unexpectedStatus(int32_t status) {
    return SecretStoreError(Kind::unexpectedStatus, status);
}

// The aliasing constructor pairs an empty owner with the store's address: the pointer is not null,
// yet dropping its last copy deletes nothing.
std::shared_ptr<SecretStore> SecretStoreProvider::makeDefault() {
    // The shared store lives for the whole process; the pointer owns nothing.
    return std::shared_ptr<SecretStore>(std::shared_ptr<SecretStore>(), &KeychainSecretStore::shared());
}

} // namespace kelvo::assets
