// One version index store for the whole process, opened lazily on the first read. A failed first
// attempt is final for the life of the process.
#pragma once

#include "KelvoAssetKit/versions/VersionIndexStore.hpp"

#include <filesystem>
#include <memory>

namespace kelvo::assets {

namespace SharedVersionIndexStore {

inline constexpr std::string_view databaseName = "KelvoVersionIndex.sqlite";

// The shared store, or null when opening failed.
std::shared_ptr<VersionIndexStore> instance();
// The index of the suite data folder (the folder made when missing); throws VersionIndexStoreError.
std::shared_ptr<VersionIndexStore> openDefault();
std::filesystem::path defaultLocation();

} // namespace SharedVersionIndexStore

} // namespace kelvo::assets
