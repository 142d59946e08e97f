/*
 * Provides one process-wide version index store, by default backed by an SQLite database in the
 * application support folder. The first call of instance runs the registered opener, or
 * openDefault if there is none, and keeps the outcome for good. An opener therefore has to be set
 * before that first call to have an effect.
 */
#include "KelvoAssetKit/brandkits/SharedVersionIndexStore.hpp"

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/core/SuiteNamespace.hpp"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace kelvo::assets {

namespace {

class SQLiteVersionIndexStore final : public VersionIndexStore {
public:
    explicit SQLiteVersionIndexStore(const std::filesystem::path& datei) {
        // SQLite creates a missing database file but not its missing folders.
        std::filesystem::create_directories(datei.parent_path());
        if (sqlite3_open_v2(datei.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            // A failed open usually still leaves a handle that must be closed, and the message is
            // copied first because it belongs to that handle. The destructor does not run when the
            // constructor throws.
            const std::string text = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error(text);
        }
        // SQLite keeps this setting per connection, so it has to be made on each open.
        if (sqlite3_exec(db_, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string text = sqlite3_errmsg(db_);
            sqlite3_close(db_);
            throw std::runtime_error(text);
        }
    }
    ~SQLiteVersionIndexStore() override { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

std::mutex openerLock;
VersionIndexStoreOpener opener;

} // namespace

namespace SharedVersionIndexStore {

std::filesystem::path defaultLocation() {
    return platform::PlatformFolders::applicationSupport() / ui::SuiteNamespace::dataFolderName() /
           std::string(databaseName);
}

std::shared_ptr<VersionIndexStore> openDefault() {
    return std::make_shared<SQLiteVersionIndexStore>(defaultLocation());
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
            // The opener is copied under the lock but called after its release, so it may itself
            // call setOpener without a deadlock.
            oeffne = opener ? opener : VersionIndexStoreOpener(&openDefault);
        }
        try {
            return oeffne();
        } catch (...) {
            // A failure is kept as null and not tried again, so callers have to check the result.
            return nullptr;
        }
    }();
    return store;
}

} // namespace SharedVersionIndexStore

} // namespace kelvo::assets
