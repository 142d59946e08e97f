/*
 * Turns the four keychain calls into lookups, stores and clears on the desktop's Secret Service
 * and each outcome back into a status number. An item is identified by the attributes "service"
 * and "account" under one schema name, so all calls build them through the same helper and must go
 * on doing so to find what an add stored. An update runs through the add, since a store replaces.
 * One backend object serves every caller in the process.
 */
#include "KelvoAssetKit/secrets/KeychainBackend.hpp"

#include "KelvoPlatform/SecretService.hpp"

namespace kelvo::assets {

namespace keychain_backend {

namespace SecretService = platform::SecretService;

constexpr const char* schemaName = "biz.do-vrik.kelvo.Secret";

SecretService::Attributes attributesOf(const std::string& service, const std::string& account) {
    return {{"service", service}, {"account", account}};
}

int32_t statusOf(SecretService::Outcome outcome) {
    switch (outcome) {
    case SecretService::Outcome::ok:
        return KeychainStatus::success;
    case SecretService::Outcome::notFound:
        return KeychainStatus::itemNotFound;
    case SecretService::Outcome::notAvailable:
        return KeychainStatus::notAvailable;
    case SecretService::Outcome::locked:
        return KeychainStatus::locked;
    case SecretService::Outcome::cancelled:
        return KeychainStatus::cancelled;
    case SecretService::Outcome::failed:
        return KeychainStatus::serviceFailed;
    }
    // Reached only by a value that none of the cases names; it then counts as a general service
    // failure.
    return KeychainStatus::serviceFailed;
}

class SecretServiceKeychain : public KeychainBackend {
public:
    KeychainRead copyMatching(const std::string& service, const std::string& account) override {
        auto answer = SecretService::lookup(schemaName, attributesOf(service, account));
        // The bytes are passed on whatever the outcome was, so a caller has to check the status
        // before using them.
        return {statusOf(answer.outcome), std::move(answer.bytes)};
    }
    // The service replaces an item with the same attributes, so an add never meets a duplicate.
    int32_t add(const std::string& service, const std::string& account, std::string_view bytes) override {
        return statusOf(
            SecretService::store(schemaName, attributesOf(service, account), service + ": " + account, bytes)
                .outcome);
    }
    int32_t update(const std::string& service, const std::string& account, std::string_view bytes) override {
        return add(service, account, bytes);
    }
    int32_t remove(const std::string& service, const std::string& account) override {
        return statusOf(SecretService::clear(schemaName, attributesOf(service, account)).outcome);
    }
};

} // namespace keychain_backend

std::shared_ptr<KeychainBackend> secretServiceKeychain() {
    // Built on the first call, which the language makes thread-safe for local statics; later calls
    // return the same object.
    static const auto backend = std::make_shared<keychain_backend::SecretServiceKeychain>();
    return backend;
}

} // namespace kelvo::assets
