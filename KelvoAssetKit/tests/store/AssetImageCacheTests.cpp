// The asset picture cache: shared loads, what is stored, invalidation during a load, and the standard
// resolver's chain (store, stock library, fallback).
#include "KelvoAssetKit/store/AssetImageCache.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>

using namespace kelvo;
using namespace kelvo::assets;
using kelvo::assets::testing::TestFolder;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A resolver that counts its calls and, while closed, holds every call until opened.
struct GatedResolver {
    fs::path file;
    std::mutex lock;
    std::condition_variable changed;
    bool open = true;
    int calls = 0;

    AssetImageCache::Resolver function() {
        return [this](const UUID&) -> std::optional<fs::path> {
            std::unique_lock guard(lock);
            ++calls;
            changed.notify_all();
            changed.wait(guard, [this] { return open; });
            return file;
        };
    }
    void close() {
        std::lock_guard guard(lock);
        open = false;
    }
    void release() {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
    // Waits until the resolver has been entered `count` times.
    bool awaitCalls(int count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 60s, [&] { return calls >= count; });
    }
    int callCount() {
        std::lock_guard guard(lock);
        return calls;
    }
};

fs::path writePNG(const fs::path& path, uint32_t width) {
    platform::RGBAImage image{width, 2, std::vector<uint8_t>(size_t{width} * 2 * 4, 200)};
    std::ofstream(path, std::ios::binary) << platform::ImageReader::encodePNG(image);
    return path;
}

AssetImageCache::Image get(const std::shared_future<AssetImageCache::Image>& future) {
    if (future.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "load did not finish";
        return nullptr;
    }
    return future.get();
}

// Points the default asset store at a test folder and resets the resolver hooks afterwards.
struct StandardResolverEnvironment {
    TestFolder folder;
    std::optional<std::string> previous;
    StandardResolverEnvironment() {
        if (const char* value = std::getenv("KELVO_ASSET_DIR")) previous = value;
        ::setenv("KELVO_ASSET_DIR", folder.path.c_str(), 1);
    }
    ~StandardResolverEnvironment() {
        if (previous)
            ::setenv("KELVO_ASSET_DIR", previous->c_str(), 1);
        else
            ::unsetenv("KELVO_ASSET_DIR");
        AssetImageCache::setFallbackResolver({});
        AssetImageCache::setStockLookup({});
    }
};

} // namespace

TEST(AssetImageCache, ConcurrentRequestsShareOneLoad) {
    TestFolder folder;
    GatedResolver resolver;
    resolver.file = writePNG(folder / "a.png", 3);
    AssetImageCache cache(resolver.function());
    const auto id = UUID::generate();

    resolver.close();
    auto first = cache.image(id);
    ASSERT_TRUE(resolver.awaitCalls(1));
    auto second = cache.image(id);
    EXPECT_EQ(cache.cachedImage(id), nullptr);
    resolver.release();

    const auto a = get(first);
    const auto b = get(second);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width, 3u);
    EXPECT_EQ(resolver.callCount(), 1);

    // Stored before delivery: later requests neither resolve nor wait.
    EXPECT_EQ(cache.cachedImage(id), a);
    EXPECT_EQ(get(cache.image(id)), a);
    EXPECT_EQ(resolver.callCount(), 1);
}

TEST(AssetImageCache, FailuresStoreNothing) {
    TestFolder folder;
    std::ofstream(folder / "kein-bild.png") << "nur Text";
    std::atomic<int> calls = 0;
    std::optional<fs::path> answer;
    bool throws = false;
    AssetImageCache cache([&](const UUID&) -> std::optional<fs::path> {
        ++calls;
        if (throws) throw std::runtime_error("resolver down");
        return answer;
    });
    const auto id = UUID::generate();

    EXPECT_EQ(get(cache.image(id)), nullptr); // no file
    answer = folder / "kein-bild.png";
    EXPECT_EQ(get(cache.image(id)), nullptr); // not a picture
    answer = folder / "fehlt.png";
    EXPECT_EQ(get(cache.image(id)), nullptr); // missing file
    throws = true;
    EXPECT_EQ(get(cache.image(id)), nullptr);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(cache.cachedImage(id), nullptr);

    // A picture becomes available: the next request finds it.
    throws = false;
    answer = writePNG(folder / "spaeter.png", 4);
    ASSERT_NE(get(cache.image(id)), nullptr);
    EXPECT_EQ(calls, 5);
}

TEST(AssetImageCache, RegisteredPicturesNeedNoResolver) {
    std::atomic<int> calls = 0;
    AssetImageCache cache([&](const UUID&) -> std::optional<fs::path> {
        ++calls;
        return std::nullopt;
    });
    const auto id = UUID::generate();
    auto picture = std::make_shared<const platform::RGBAImage>(platform::RGBAImage{1, 1, {1, 2, 3, 4}});
    cache.registerImage(picture, id);
    EXPECT_EQ(get(cache.image(id)), picture);
    EXPECT_EQ(cache.cachedImage(id), picture);
    EXPECT_EQ(calls, 0);

    cache.invalidate(id);
    EXPECT_EQ(cache.cachedImage(id), nullptr);
    EXPECT_EQ(get(cache.image(id)), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(AssetImageCache, InvalidateAndClearDuringALoad) {
    TestFolder folder;
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        GatedResolver resolver;
        resolver.file = writePNG(folder / "a.png", 5);
        AssetImageCache cache(resolver.function());
        const auto id = UUID::generate();
        resolver.close();
        auto waiting = cache.image(id);
        ASSERT_TRUE(resolver.awaitCalls(1));
        if (mode == 0) cache.invalidate(id);
        if (mode == 1) cache.invalidateAll();
        if (mode == 2) cache.clear();

        // The forgotten load no longer serves new requests: this one starts its own.
        auto fresh = cache.image(id);
        ASSERT_TRUE(resolver.awaitCalls(2));
        resolver.release();

        const auto old = get(waiting);
        ASSERT_NE(old, nullptr); // the waiting caller still receives the load's result
        ASSERT_NE(get(fresh), nullptr);
        EXPECT_EQ(resolver.callCount(), 2);
        EXPECT_NE(cache.cachedImage(id), nullptr); // and a picture that arrives is stored
    }
}

// A load that ends takes the id's registration with it, also when a newer load holds it by then: the
// next request starts a load of its own instead of waiting for the newer one.
TEST(AssetImageCache, AnEndingLoadRemovesTheNewerLoadsRegistration) {
    TestFolder folder;
    const fs::path file = writePNG(folder / "a.png", 6);
    std::mutex lock;
    std::condition_variable changed;
    int calls = 0;
    bool firstOpen = false, secondOpen = false;
    AssetImageCache cache([&](const UUID&) -> std::optional<fs::path> {
        std::unique_lock guard(lock);
        const int call = ++calls;
        changed.notify_all();
        if (call == 1) {
            // The first load finds no picture, so nothing of it is stored.
            changed.wait(guard, [&] { return firstOpen; });
            return std::nullopt;
        }
        if (call == 2) changed.wait(guard, [&] { return secondOpen; });
        return file;
    });
    const auto openGate = [&](bool& gate) {
        std::lock_guard guard(lock);
        gate = true;
        changed.notify_all();
    };
    const auto awaitCalls = [&](int count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, 60s, [&] { return calls >= count; });
    };
    // Opens both gates before the cache waits for its loads, also when a check below fails.
    struct Offen {
        std::function<void()> oeffne;
        ~Offen() { oeffne(); }
    } offen{[&] {
        openGate(firstOpen);
        openGate(secondOpen);
    }};
    const auto id = UUID::generate();

    auto first = cache.image(id);
    ASSERT_TRUE(awaitCalls(1));
    cache.invalidate(id);
    auto second = cache.image(id);
    ASSERT_TRUE(awaitCalls(2));
    openGate(firstOpen);
    EXPECT_EQ(get(first), nullptr);

    auto third = cache.image(id);
    ASSERT_NE(get(third), nullptr);
    {
        std::lock_guard guard(lock);
        EXPECT_EQ(calls, 3) << "the third request did not start a load of its own";
    }
    openGate(secondOpen);
    ASSERT_NE(get(second), nullptr);
}

TEST(AssetImageCache, StandardResolverChain) {
    StandardResolverEnvironment environment;
    const auto picture = writePNG(environment.folder / "bild.png", 2);
    const auto known = UUID::generate();
    {
        AssetStore store(std::nullopt);
        const AssetTime jetzt = assetNow();
        store.save(Asset(known, "weg", environment.folder / "geloescht.png", AssetType::image,
                         AssetSource::local, {}, {}, jetzt, jetzt, AssetSyncStatus::local));
    }
    std::atomic<int> stockCalls = 0, fallbackCalls = 0;
    const auto stockElement = UUID::generate();
    const auto stockWithoutFile = UUID::generate();
    AssetImageCache::setStockLookup([&](const UUID& id) -> std::optional<std::optional<fs::path>> {
        ++stockCalls;
        if (id == stockElement) return std::optional<fs::path>(picture);
        if (id == stockWithoutFile) return std::optional<fs::path>();
        return std::nullopt;
    });

    // A store row answers with its url, unchecked; nobody else is asked.
    EXPECT_EQ(AssetImageCache::standardResolveURL(known), environment.folder / "geloescht.png");
    EXPECT_EQ(stockCalls, 0);
    AssetImageCache cache;
    EXPECT_EQ(get(cache.image(known)), nullptr);
    EXPECT_EQ(stockCalls, 0);

    AssetImageCache::setFallbackResolver([&](const UUID&) -> std::optional<fs::path> {
        ++fallbackCalls;
        return picture;
    });
    EXPECT_EQ(AssetImageCache::standardResolveURL(stockElement), picture);
    EXPECT_EQ(AssetImageCache::standardResolveURL(stockWithoutFile), std::nullopt);
    EXPECT_EQ(fallbackCalls, 0);
    EXPECT_NE(get(cache.image(stockElement)), nullptr);

    const auto unknown = UUID::generate();
    EXPECT_EQ(AssetImageCache::standardResolveURL(unknown), picture);
    EXPECT_EQ(fallbackCalls, 1);
    AssetImageCache::setFallbackResolver(
        [](const UUID&) -> std::optional<fs::path> { throw std::runtime_error("x"); });
    EXPECT_EQ(AssetImageCache::standardResolveURL(unknown), std::nullopt);
    AssetImageCache::setFallbackResolver({});
    AssetImageCache::setStockLookup({});
    EXPECT_EQ(AssetImageCache::standardResolveURL(unknown), std::nullopt);
    EXPECT_EQ(get(cache.image(unknown)), nullptr);
}
