// Secrets as keychain items, one per service and account, in the desktop's Secret Service (or the
// backend a test hands in). Every access of every instance runs under one process-wide lock, and reads
// are answered from one process-wide cache: a value until it is written or deleted, a failure until
// then or until vergisstFehler(), so a locked keyring is not asked (and does not prompt) again and
// again. There is no plaintext fallback.
#pragma once

#include "KelvoAssetKit/secrets/KeychainBackend.hpp"
#include "KelvoAssetKit/secrets/SecretStore.hpp"

#include <string_view>

namespace kelvo::assets {

class KeychainSecretStore final : public SecretStore {
public:
    static constexpr std::string_view defaultService = "biz.do-vrik.kelvo";

    // Over the desktop's Secret Service.
    explicit KeychainSecretStore(std::string service);
    // Over the backend a test hands in.
    KeychainSecretStore(std::string service, std::shared_ptr<KeychainBackend> backend);
    // The store of the default service over the Secret Service, made on first use.
    static KeychainSecretStore& shared();

    const std::string& service() const { return service_; }

    // Throws SecretStoreError, also a remembered one again.
    std::optional<std::string> read(const std::string& account) override;
    // Throws encodingFailed for a value that is no UTF-8 text, unexpectedStatus for the keychain's refusal.
    void write(const std::string& value, const std::string& account) override;
    void remove(const std::string& account) override;

    // Forgets every remembered failure, keeping remembered values.
    static void vergisstFehler();
    // Forgets every remembered answer.
    static void leereZwischenspeicher();

private:
    std::optional<std::string> leseEcht(const std::string& account);
    std::string cacheKey(const std::string& account) const;

    std::string service_;
    std::shared_ptr<KeychainBackend> backend_;
};

} // namespace kelvo::assets
