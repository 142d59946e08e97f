#include "KelvoAssetKit/store/AssetImageCache.hpp"

#include "KelvoAssetKit/store/AssetStore.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kelvo::assets {

namespace {

// Enough to keep a slow resolver from holding up every other picture; further loads wait for a free
// thread, none is refused.
constexpr size_t kLoadThreads = 4;

struct Hooks {
    std::mutex lock;
    AssetImageCache::Resolver fallback;
    AssetImageCache::StockLookup stock;
};

Hooks& hooks() {
    static Hooks instance;
    return instance;
}

} // namespace

struct AssetImageCache::State {
    Resolver resolveURL;

    mutable std::mutex lock;
    std::unordered_map<UUID, Image> images;
    std::unordered_map<UUID, std::shared_future<Image>> inflight;

    // The load threads, started with the first load.
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    size_t busy = 0;
    bool stopping = false;

    // Called with `lock` held.
    void post(std::function<void()> job) {
        jobs.push_back(std::move(job));
        if (threads.size() < kLoadThreads && threads.size() < jobs.size() + busy)
            threads.emplace_back([this] { work(); });
        wake.notify_one();
    }

    void work() {
        std::unique_lock guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return; // stopping, and nothing left to deliver
            auto job = std::move(jobs.front());
            jobs.pop_front();
            ++busy;
            guard.unlock();
            job();
            guard.lock();
            --busy;
        }
    }

    Image load(const UUID& id) const {
        try {
            const auto url = resolveURL(id);
            if (!url) return nullptr;
            return std::make_shared<const platform::RGBAImage>(platform::ImageReader::decodeFile(*url));
        } catch (...) {
            // A resolver that fails and a file that is no readable picture both mean "no picture".
            return nullptr;
        }
    }
};

AssetImageCache::AssetImageCache(Resolver resolveURL)
    : state_(std::make_unique<State>()) {
    state_->resolveURL = resolveURL ? std::move(resolveURL) : Resolver(&AssetImageCache::standardResolveURL);
}

AssetImageCache::~AssetImageCache() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    for (auto& thread : state_->threads)
        thread.join();
}

AssetImageCache& AssetImageCache::shared() {
    static AssetImageCache instance;
    return instance;
}

void AssetImageCache::setFallbackResolver(Resolver resolver) {
    std::lock_guard guard(hooks().lock);
    hooks().fallback = std::move(resolver);
}

void AssetImageCache::setStockLookup(StockLookup lookup) {
    std::lock_guard guard(hooks().lock);
    hooks().stock = std::move(lookup);
}

std::optional<std::filesystem::path> AssetImageCache::standardResolveURL(const UUID& id) {
    try {
        // One store per lookup, so every lookup sees the current database.
        AssetStore store(std::nullopt);
        if (const auto asset = store.asset(id)) return asset->url;
    } catch (...) {
        // An unopenable store or a failed lookup falls through to the stock library.
    }
    StockLookup stock;
    Resolver fallback;
    {
        std::lock_guard guard(hooks().lock);
        stock = hooks().stock;
        fallback = hooks().fallback;
    }
    try {
        if (stock)
            if (auto known = stock(id)) return *known;
        if (fallback) return fallback(id);
    } catch (...) {
    }
    return std::nullopt;
}

AssetImageCache::Image AssetImageCache::cachedImage(const UUID& id) const {
    std::lock_guard guard(state_->lock);
    const auto found = state_->images.find(id);
    return found == state_->images.end() ? nullptr : found->second;
}

void AssetImageCache::registerImage(Image image, const UUID& id) {
    std::lock_guard guard(state_->lock);
    state_->images[id] = std::move(image);
}

std::shared_future<AssetImageCache::Image> AssetImageCache::image(const UUID& id) {
    State& state = *state_;
    std::lock_guard guard(state.lock);
    if (const auto found = state.images.find(id); found != state.images.end()) {
        std::promise<Image> ready;
        ready.set_value(found->second);
        return ready.get_future().share();
    }
    if (const auto running = state.inflight.find(id); running != state.inflight.end()) return running->second;

    auto promise = std::make_shared<std::promise<Image>>();
    auto result = promise->get_future().share();
    state.inflight[id] = result;
    state.post([&state, id, promise] {
        Image picture = state.load(id);
        {
            std::lock_guard done(state.lock);
            // Whichever load is registered for the id by now: a load started after an invalidate
            // loses its registration too, and the next request starts another.
            state.inflight.erase(id);
            if (picture) state.images[id] = picture;
        }
        promise->set_value(std::move(picture));
    });
    return result;
}

void AssetImageCache::invalidate(const UUID& id) {
    std::lock_guard guard(state_->lock);
    state_->images.erase(id);
    state_->inflight.erase(id);
}

void AssetImageCache::invalidateAll() {
    std::lock_guard guard(state_->lock);
    state_->images.clear();
    state_->inflight.clear();
}

void AssetImageCache::clear() {
    invalidateAll();
}

} // namespace kelvo::assets
