/*
 * Reads a session renewal's answer one member at a time; an absent expiresAt leaves its field
 * unset, whereas a missing token or role ends the decoding with an exception.
 */
#include "KelvoAssetKit/sync/SessionRefreshCredentials.hpp"

#include "KelvoAssetKit/AssetCoding.hpp"

namespace kelvo::assets {

SessionRefreshResponse SessionRefreshResponse::decode(const json::JSONValue& json) {
    const auto& o = coding::object(json);
    SessionRefreshResponse r;
    r.token = coding::text(coding::requiredMember(o, "token"), "token");
    r.role = coding::text(coding::requiredMember(o, "role"), "role");
    if (const auto* v = coding::optionalMember(o, "expiresAt")) r.expiresAt = coding::text(*v, "expiresAt");
    return r;
}

} // namespace kelvo::assets
