// The keychain calls a KeychainSecretStore makes, one item per service and account, answered with a
// keychain's status codes. The desktop's backend is the Secret Service; tests hand in their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo::assets {

namespace KeychainStatus {
inline constexpr int32_t success = 0;
inline constexpr int32_t itemNotFound = -25300;
inline constexpr int32_t duplicateItem = -25299;
// The Secret Service's failures, one fixed code per cause.
inline constexpr int32_t notAvailable = -25291;  // no session bus or no Secret Service on it
inline constexpr int32_t locked = -25308;        // the collection is locked and stays so
inline constexpr int32_t cancelled = -128;       // the unlock prompt was dismissed
inline constexpr int32_t serviceFailed = -26276; // any other error of the service or the bus
} // namespace KeychainStatus

struct KeychainRead {
    int32_t status = 0; // success with the item's bytes, itemNotFound, or another status
    std::string bytes;
};

class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;
    virtual KeychainRead copyMatching(const std::string& service, const std::string& account) = 0;
    // duplicateItem when the item exists.
    virtual int32_t add(const std::string& service, const std::string& account, std::string_view bytes) = 0;
    virtual int32_t update(const std::string& service, const std::string& account,
                           std::string_view bytes) = 0;
    // itemNotFound when there is none.
    virtual int32_t remove(const std::string& service, const std::string& account) = 0;
};

// The desktop's Secret Service: items of the schema "biz.do-vrik.kelvo.Secret" with the attributes
// "service" and "account", labelled with both, the value as its UTF-8 bytes. A write replaces.
std::shared_ptr<KeychainBackend> secretServiceKeychain();

} // namespace kelvo::assets
