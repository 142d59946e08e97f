/*
 * Trims the texts given for a snapshot by one rule, so a note that acceptsNote allows is still not
 * empty after fromInput.
 */
#include "KelvoAssetKit/snapshots/SnapshotRequest.hpp"

#include "KelvoAssetKit/versionsync/WorkspaceSyncConnection.hpp"
#include "KelvoFoundation/Leerraum.hpp"

namespace kelvo::assets {

SnapshotRequest SnapshotRequest::fromInput(std::string_view name, std::string_view note) {
    SnapshotRequest request;
    std::string trimmedName = std::string(ohneLeerraum(name, Leerraum::mitZeilenumbruch));
    if (!trimmedName.empty()) request.name = std::move(trimmedName);
    // Unlike the name, the note is set even when nothing is left: two spaces give an empty string,
    // not an absent value.
    request.note = std::string(ohneLeerraum(note, Leerraum::mitZeilenumbruch));
    return request;
}

bool SnapshotRequest::acceptsNote(std::string_view note) {
    return !ohneLeerraum(note, Leerraum::mitZeilenumbruch).empty();
}

} // namespace kelvo::assets
