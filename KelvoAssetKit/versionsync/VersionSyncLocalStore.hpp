// The local side of a version sync run: what changed after a time (milliseconds since 1970), and
// taking over what was fetched. Called on the engine's queue, one operation after the other.
#pragma once

#include "KelvoAssetKit/versionsync/SyncVersionPayload.hpp"
#include "KelvoAssetKit/versionsync/VersionSyncAnswer.hpp"

#include <cstdint>
#include <vector>

namespace kelvo::assets {

class VersionSyncLocalStore {
public:
    virtual ~VersionSyncLocalStore() = default;
    virtual std::vector<SyncDocumentPayload> pendingDocuments(int64_t since) = 0;
    virtual std::vector<SyncVersionPayload> pendingVersions(int64_t since) = 0;
    virtual std::vector<SyncApprovalRoundPayload> pendingApprovalRounds(int64_t since) = 0;
    virtual std::vector<SyncApprovalCommentPayload> pendingApprovalComments(int64_t since) = 0;
    virtual void apply(const std::vector<RemoteVersionDocument>& remoteDocuments) = 0;
    virtual void apply(const std::vector<RemoteVersion>& remoteVersions) = 0;
    virtual void apply(const std::vector<RemoteApprovalRound>& remoteApprovalRounds) = 0;
    virtual void apply(const std::vector<RemoteApprovalComment>& remoteComments) = 0;
};

} // namespace kelvo::assets
