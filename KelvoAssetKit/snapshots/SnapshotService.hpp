// Local version snapshots: the program writes a copy of the document into the suite's snapshot folder,
// and the copy is recorded as a manual checkpoint in the version index with the document's row brought
// up to date.
#pragma once

#include "KelvoAssetKit/AssetTime.hpp"
#include "KelvoAssetKit/versions/DocumentVersion.hpp"
#include "KelvoAssetKit/versions/VersionIndexStore.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

// What a capture records, given by the calling program.
struct SnapshotCapture {
    UUID documentID;
    std::string title;
    std::string appType;
    // The document's own file; a file of that title in the temporary folder when absent.
    std::optional<std::filesystem::path> documentFileURL;
    std::string fileExtension;
    // Absent or empty: the version is named "v" and its number.
    std::optional<std::string> name;
    std::string note;
};

// Writes the document to the path and answers whether it succeeded; called at most once, before
// capture returns. The path must not be kept.
using SnapshotWriter = std::function<bool(const std::filesystem::path& url)>;

struct SnapshotEnvironment {
    // The current time; assetNow() when empty.
    std::function<AssetTime()> now;
    // The account's full name; the passwd entry's when empty.
    std::function<std::string()> fullUserName;
};

namespace SnapshotService {

// <Application Support>/<suite data folder>/Snapshots.
std::filesystem::path snapshotsDirectory();
// snapshotsDirectory()/<DOCUMENT UUID>/<VERSION UUID>.<fileExtension>, UUIDs in upper case.
std::filesystem::path snapshotFileURL(const UUID& documentID, const UUID& versionID,
                                      std::string_view fileExtension);

// Records the version and the index row; absent when either could not be stored (a file written before
// stays). Never throws. Captures of one document run one after another in the process, so each gets a
// number of its own. An extension holding "/" or NUL would leave the folder: such a capture is refused,
// logged and writes nothing.
std::optional<DocumentVersion> capture(VersionIndexStore& store, const SnapshotCapture& request,
                                       const SnapshotWriter& writeSnapshot,
                                       const SnapshotEnvironment& environment = {});

} // namespace SnapshotService

} // namespace kelvo::assets
