// What the thumbnail tests share: a store in a fresh folder, a log that keeps its entries, plain pictures.
#pragma once

#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailLogger.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvo::assets::thumbnail_test {

struct LogEntry {
    ThumbnailLogger::Level level;
    std::string message;
    diagnostics::LogDetails details;
};

// Thread-safe; the logger stays valid while the log lives.
class CapturedLog {
public:
    // The logger captures this object's address, so the log must stay in place while a logger is
    // in use. The message arrives as a view and is copied, since the view need not outlive the
    // call.
    ThumbnailLogger logger() {
        return ThumbnailLogger([this](ThumbnailLogger::Level level, std::string_view message,
                                      const diagnostics::LogDetails& details) {
            std::lock_guard lock(mutex_);
            entries_.push_back({level, std::string(message), details});
        });
    }
    // Returns a copy taken under the lock, so a test can walk through it while other threads go on
    // logging.
    std::vector<LogEntry> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Exact match on the message. It takes no lock of its own: entries() locks, and std::mutex
    // must not be locked twice by one thread.
    std::vector<LogEntry> withMessage(std::string_view message) const {
        std::vector<LogEntry> found;
        for (auto& e : entries())
            if (e.message == message) found.push_back(e);
        return found;
    }
    std::size_t count(std::string_view message) const { return withMessage(message).size(); }

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Opaque, 4 bytes per pixel in the order red, green, blue, alpha.
inline platform::RGBAImage solidImage(uint32_t width, uint32_t height, uint8_t r = 40, uint8_t g = 120,
                                      uint8_t b = 200) {
    platform::RGBAImage image{width, height, {}};
    image.pixels.reserve(size_t{width} * height * 4);
    for (uint32_t i = 0; i < width * height; ++i)
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    return image;
}

// Polls until the condition holds or the time is up; the condition's last answer.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(30000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more after the time is up, so a thread that slept past the limit on a busy
    // machine still reports the present state.
    return condition();
}

// The statement stands in double quotes for the shell, so string literals in the SQL should use
// single quotes.
inline std::string sqlite(const std::filesystem::path& db, const std::string& sql) {
    return testwerkzeuge::befehlsAusgabe("sqlite3 '" + db.string() + "' \"" + sql + "\"");
}

inline Asset makeAsset(const std::filesystem::path& url) {
    // Read once, so both time fields hold exactly the same instant.
    const AssetTime jetzt = assetNow();
    return Asset(UUID::generate(), url.filename().string(), url, AssetType::image, AssetSource::local, {}, {},
                 jetzt, jetzt, AssetSyncStatus::local);
}

// Members build on those above them: the folder, then the database path, then the store opened on
// it. Destruction runs backwards, so this share of the store is released before the folder goes.
// The cache path is merely named here, not created.
struct StoreFolder {
    testwerkzeuge::TempOrdner folder{"kelvo-thumbnails"};
    std::filesystem::path dbPath = folder / "assets.sqlite";
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(dbPath);
    std::filesystem::path cache = folder / "Thumbnails" / "Assets";
};

} // namespace kelvo::assets::thumbnail_test
