#include "KelvoAssetKit/versionsync/VersionSyncEngine.hpp"

#include <algorithm>

namespace kelvo::assets {

VersionSyncEngine::VersionSyncEngine(std::shared_ptr<VersionSyncLocalStore> localStore,
                                     std::shared_ptr<VersionSyncClientProtocol> client,
                                     std::optional<std::string> workspaceIdentifier,
                                     int64_t lastSyncTimestamp, reactive::Executor& main)
    : localStore_(std::move(localStore))
    , client_(std::move(client))
    , workspace_(std::move(workspaceIdentifier))
    , lastSyncTimestamp_(lastSyncTimestamp)
    , main_(main) {}

void VersionSyncEngine::sync(Completion completion) {
    queue_.post([this, completion = std::move(completion)]() mutable {
        std::exception_ptr error;
        try {
            syncNow();
        } catch (...) {
            error = std::current_exception();
        }
        if (completion) main_.post([completion = std::move(completion), error] { completion(error); });
    });
}

void VersionSyncEngine::syncNow() {
    if (!client_ || !workspace_) return;
    pushChanges(*client_, *workspace_);
    pullChanges(*client_, *workspace_);
}

void VersionSyncEngine::pushChanges(VersionSyncClientProtocol& client, const std::string& workspace) {
    const auto documents = localStore_->pendingDocuments(lastSyncTimestamp());
    const auto versions = localStore_->pendingVersions(lastSyncTimestamp());
    // The service's counts change nothing here: the next run sends what is still newer.
    if (!documents.empty() || !versions.empty()) client.pushVersions(documents, versions, workspace);
    const auto rounds = localStore_->pendingApprovalRounds(lastSyncTimestamp());
    const auto comments = localStore_->pendingApprovalComments(lastSyncTimestamp());
    if (!rounds.empty() || !comments.empty()) client.pushApprovals(rounds, comments, workspace);
}

void VersionSyncEngine::pullChanges(VersionSyncClientProtocol& client, const std::string& workspace) {
    const int64_t since = lastSyncTimestamp();
    const auto versions = client.pullVersions(since, workspace);
    localStore_->apply(versions.documents);
    localStore_->apply(versions.versions);
    const auto approvals = client.pullApprovals(since, workspace);
    localStore_->apply(approvals.approvalRounds);
    localStore_->apply(approvals.comments);
    lastSyncTimestamp_.store(std::max(versions.since, approvals.since));
}

} // namespace kelvo::assets
