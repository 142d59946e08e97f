/*
 * Reads, writes and removes secrets through a keychain backend, with a cache in front of the
 * reads. A read asks the backend only when the cache has no answer, then remembers the outcome, be
 * it a value, the absence of one or a failure. Writing and removing drop the remembered answer
 * before they call the backend. The cache and its mutex are shared by all instances, and the
 * methods that use the cache hold the mutex to their end, backend calls included.
 */
#include "KelvoAssetKit/secrets/KeychainSecretStore.hpp"

#include "KelvoPlatform/UnicodeText.hpp"

#include <map>
#include <mutex>
#include <variant>

namespace kelvo::assets {

namespace keychain_secret_store {

// A read's answer: the secret (none when there is no item) or the failure.
using Antwort = std::variant<std::optional<std::string>, SecretStoreError>;

// The mutex is not recursive: a method that holds it must not call another that takes it. leseEcht
// takes no lock itself and runs under the one read holds.
std::mutex& sperre() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, Antwort>& antworten() {
    static std::map<std::string, Antwort> cache;
    return cache;
}

} // namespace keychain_secret_store

KeychainSecretStore::KeychainSecretStore(std::string service)
    : KeychainSecretStore(std::move(service), secretServiceKeychain()) {}

KeychainSecretStore::KeychainSecretStore(std::string service, std::shared_ptr<KeychainBackend> backend)
    : service_(std::move(service))
    , backend_(std::move(backend)) {}

KeychainSecretStore& KeychainSecretStore::shared() {
    static KeychainSecretStore store{std::string(defaultService)};
    return store;
}

std::string KeychainSecretStore::cacheKey(const std::string& account) const {
    // The separator keeps the pairs apart: service "a" with account "bc" and service "ab" with
    // account "c" would otherwise both give "abc".
    return service_ + '\x1F' + account;
}

std::optional<std::string> KeychainSecretStore::leseEcht(const std::string& account) {
    auto answer = backend_->copyMatching(service_, account);
    // A missing item is an answer, not an error: read remembers the empty optional and returns it
    // again without asking the backend.
    if (answer.status == KeychainStatus::itemNotFound) return std::nullopt;
    if (answer.status != KeychainStatus::success) throw SecretStoreError::unexpectedStatus(answer.status);
    if (!platform::UnicodeText::isValidUTF8(answer.bytes))
        throw SecretStoreError(SecretStoreError::Kind::unexpectedData, 0);
    return std::move(answer.bytes);
}

std::optional<std::string> KeychainSecretStore::read(const std::string& account) {
    using namespace keychain_secret_store;
    std::lock_guard guard(sperre());
    const auto key = cacheKey(account);
    if (const auto it = antworten().find(key); it != antworten().end()) {
        // Throws a copy, so the remembered failure stays in place for the next read.
        if (const auto* failure = std::get_if<SecretStoreError>(&it->second)) throw *failure;
        return std::get<std::optional<std::string>>(it->second);
    }
    try {
        auto value = leseEcht(account);
        antworten().insert_or_assign(key, Antwort(value));
        return value;
    } catch (const SecretStoreError& failure) {
        // Only a SecretStoreError is remembered; after any other exception the cache has no entry
        // and the next read asks the backend again.
        antworten().insert_or_assign(key, Antwort(failure));
        throw;
    }
}

void KeychainSecretStore::write(const std::string& value, const std::string& account) {
    using namespace keychain_secret_store;
    std::lock_guard guard(sperre());
    // The next read asks the keychain, whatever happens here.
    antworten().erase(cacheKey(account));
    // Checked before the backend is called, so a refused value leaves the stored item untouched.
    if (!platform::UnicodeText::isValidUTF8(value))
        throw SecretStoreError(SecretStoreError::Kind::encodingFailed, 0);
    // A backend that replaces on add answers success here and never sees an update; the second
    // call is for one that answers duplicateItem.
    const int32_t added = backend_->add(service_, account, value);
    if (added == KeychainStatus::success) return;
    if (added != KeychainStatus::duplicateItem) throw SecretStoreError::unexpectedStatus(added);
    const int32_t updated = backend_->update(service_, account, value);
    if (updated != KeychainStatus::success) throw SecretStoreError::unexpectedStatus(updated);
}

void KeychainSecretStore::remove(const std::string& account) {
    using namespace keychain_secret_store;
    std::lock_guard guard(sperre());
    antworten().erase(cacheKey(account));
    const int32_t status = backend_->remove(service_, account);
    if (status != KeychainStatus::success && status != KeychainStatus::itemNotFound)
        throw SecretStoreError::unexpectedStatus(status);
}

void KeychainSecretStore::vergisstFehler() {
    using namespace keychain_secret_store;
    std::lock_guard guard(sperre());
    // A remembered absence holds the optional alternative, just as a value does, and therefore
    // stays.
    std::erase_if(antworten(),
                  [](const auto& entry) { return std::holds_alternative<SecretStoreError>(entry.second); });
}

void KeychainSecretStore::leereZwischenspeicher() {
    using namespace keychain_secret_store;
    std::lock_guard guard(sperre());
    antworten().clear();
}

} // namespace kelvo::assets
