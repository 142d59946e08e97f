#include "KelvoAssetKit/snapshots/SnapshotRequest.hpp"

#include "KelvoAssetKit/versionsync/WorkspaceSyncConnection.hpp"

namespace kelvo::assets {

SnapshotRequest SnapshotRequest::fromInput(std::string_view name, std::string_view note) {
    SnapshotRequest request;
    std::string trimmedName = trimmedWhitespace(name);
    if (!trimmedName.empty()) request.name = std::move(trimmedName);
    request.note = trimmedWhitespace(note);
    return request;
}

bool SnapshotRequest::acceptsNote(std::string_view note) {
    return !trimmedWhitespace(note).empty();
}

} // namespace kelvo::assets
