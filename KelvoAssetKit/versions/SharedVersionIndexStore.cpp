#include "KelvoAssetKit/versions/SharedVersionIndexStore.hpp"

#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <mutex>

namespace kelvo::assets {

namespace {

std::mutex openerLock;
VersionIndexStoreOpener opener;

} // namespace

namespace SharedVersionIndexStore {

std::filesystem::path defaultLocation() {
    return platform::PlatformFolders::applicationSupport() / ui::SuiteNamespace::dataFolderName() /
           std::string(databaseName);
}

std::shared_ptr<VersionIndexStore> openDefault() {
    return std::make_shared<SQLiteVersionIndexStore>();
}

void setOpener(VersionIndexStoreOpener neu) {
    std::lock_guard lock(openerLock);
    opener = std::move(neu);
}

std::shared_ptr<VersionIndexStore> instance() {
    static const std::shared_ptr<VersionIndexStore> store = []() -> std::shared_ptr<VersionIndexStore> {
        VersionIndexStoreOpener oeffne;
        {
            std::lock_guard lock(openerLock);
            oeffne = opener ? opener : VersionIndexStoreOpener(&openDefault);
        }
        try {
            return oeffne();
        } catch (...) {
            return nullptr;
        }
    }();
    return store;
}

} // namespace SharedVersionIndexStore

} // namespace kelvo::assets
