/*
 * Builds the default database path and hands callers one shared SQLite store, turning a failure to
 * open it into null instead of an exception.
 */
#include "KelvoAssetKit/versions/SharedVersionIndexStore.hpp"

#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

namespace kelvo::assets {

namespace SharedVersionIndexStore {

std::filesystem::path defaultLocation() {
    return platform::PlatformFolders::applicationSupport() / ui::SuiteNamespace::dataFolderName() /
           std::string(databaseName);
}

std::shared_ptr<VersionIndexStore> openDefault() {
    return std::make_shared<SQLiteVersionIndexStore>(std::nullopt);
}

std::shared_ptr<VersionIndexStore> instance() {
    // A function-local static is initialised once even when threads arrive together. The lambda
    // must catch everything: an exception leaving it would keep the static uninitialised, and the
    // next call would try to open again.
    static const std::shared_ptr<VersionIndexStore> store = []() -> std::shared_ptr<VersionIndexStore> {
        try {
            return openDefault();
        } catch (...) {
            return nullptr;
        }
    }();
    return store;
}

} // namespace SharedVersionIndexStore

} // namespace kelvo::assets
