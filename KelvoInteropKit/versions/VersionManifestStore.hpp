// A document's version manifest and version snapshots kept as assets of a layered document, under the
// same names as in the suite's ZIP container ("assets/versions/version-manifest.json",
// "assets/versions/<UPPER-UUID>.snapshot.json"). Nothing is written to disk until the caller saves the
// document.
#pragma once

#include "KelvoAssetKit/versions/VersionManifest.hpp"
#include "KelvoCoreKit/KelvoDocument.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::interop {

class VersionManifestStore {
public:
    VersionManifestStore() = delete;

    static const std::string_view manifestAssetName;
    static std::string snapshotAssetName(const UUID& versionID);

    // Compact JSON with ISO 8601 dates; saving again replaces the manifest asset's bytes.
    static void saveManifest(const assets::VersionManifest& manifest, corekit::KelvoDocument& document);
    // The asset at the manifest's exact path; only without one, the last asset whose path ends in
    // "version-manifest.json". Nothing when there is none; a damaged manifest throws the JSON
    // parser's or the manifest decoder's error.
    static std::optional<assets::VersionManifest> loadManifest(const corekit::KelvoDocument& document);

    // The snapshot bytes unchanged; the asset id, or nothing when the document refuses the asset.
    static std::optional<std::string> saveSnapshot(std::span<const std::uint8_t> snapshot,
                                                   const UUID& versionID, corekit::KelvoDocument& document);
    // The exact path first, then the last path ending in "<UPPER-UUID>.snapshot.json" (letters
    // compared exactly).
    static std::optional<std::vector<std::uint8_t>> loadSnapshot(const UUID& versionID,
                                                                 const corekit::KelvoDocument& document);
};

} // namespace kelvo::interop
