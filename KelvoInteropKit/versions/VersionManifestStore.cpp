/*
 * Moves a version manifest and raw snapshot bytes between memory and the assets of a layered
 * document. Saving hands the document a name without the "assets/" prefix, while loading searches
 * the asset paths with that prefix in place, so both sides depend on the same prefix. Both loads
 * share one lookup that prefers an exact path to a matching ending.
 */
#include "KelvoInteropKit/versions/VersionManifestStore.hpp"

#include "KelvoInteropKit/container/KelvoContainerDocument.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

namespace kelvo::interop {

namespace version_manifest_store {

constexpr std::string_view kAssetsPrefix = "assets/";

// The bytes of the asset at exactly `path`, else of the last asset whose path ends in `suffix`. An
// asset merely ending like the name is only a fallback, so it never hides the real one.
std::optional<std::vector<std::uint8_t>> assetBytes(const corekit::KelvoDocument& document,
                                                    std::string_view path, std::string_view suffix) {
    const auto count = static_cast<std::ptrdiff_t>(document.assetCount());
    std::optional<std::ptrdiff_t> exact;
    std::optional<std::ptrdiff_t> fallback;
    // Runs to the end even after a match, so among duplicates the highest index wins, for the
    // exact path as well as for the ending.
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const std::optional<std::string> assetPath = document.assetPath(i);
        if (!assetPath) continue;
        if (*assetPath == path) exact = i;
        if (assetPath->ends_with(suffix)) fallback = i;
    }
    // Tests whether an index was found, not its value: an exact match at index 0 still beats a
    // fallback at 3.
    const std::optional<std::ptrdiff_t> chosen = exact ? exact : fallback;
    if (!chosen) return std::nullopt;
    return document.assetData(*chosen);
}

} // namespace version_manifest_store

// Cuts the seven characters of the prefix, so "assets/versions/version-manifest.json" gives
// "versions/version-manifest.json". The view points into the entry name's own characters and
// copies nothing.
const std::string_view VersionManifestStore::manifestAssetName =
    std::string_view(KelvoContainerDocument::versionManifestEntryName)
        .substr(version_manifest_store::kAssetsPrefix.size());

std::string VersionManifestStore::snapshotAssetName(const UUID& versionID) {
    return KelvoContainerDocument::versionSnapshotAssetName(versionID);
}

void VersionManifestStore::saveManifest(const assets::VersionManifest& manifest,
                                        corekit::KelvoDocument& document) {
    const std::string text = manifest.encoded().serialized(false);
    document.addAsset(std::string(manifestAssetName),
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<assets::VersionManifest>
VersionManifestStore::loadManifest(const corekit::KelvoDocument& document) {
    const auto bytes = version_manifest_store::assetBytes(
        document, KelvoContainerDocument::versionManifestEntryName, "version-manifest.json");
    if (!bytes) return std::nullopt;
    return assets::VersionManifest::decoded(json::JSONValue::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
}

std::optional<std::string> VersionManifestStore::saveSnapshot(std::span<const std::uint8_t> snapshot,
                                                              const UUID& versionID,
                                                              corekit::KelvoDocument& document) {
    return document.addAsset(snapshotAssetName(versionID), snapshot);
}

std::optional<std::vector<std::uint8_t>>
VersionManifestStore::loadSnapshot(const UUID& versionID, const corekit::KelvoDocument& document) {
    // The ending names no folder, so a snapshot lying in another folder is still found by its
    // UUID. The temporary strings behind both views live until the lookup has returned its own
    // vector.
    return version_manifest_store::assetBytes(
        document, std::string(version_manifest_store::kAssetsPrefix) + snapshotAssetName(versionID),
        versionID.uuidString() + ".snapshot.json");
}

} // namespace kelvo::interop
