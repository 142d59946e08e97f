// Pictures of assets by id: resolved to a file, decoded once, kept in memory; concurrent requests for one id
// share one load.
#pragma once

#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace kelvo::assets {

class AssetImageCache {
public:
    using Image = std::shared_ptr<const platform::RGBAImage>;
    // Runs on one of the cache's load threads; may throw, which counts as "no file".
    using Resolver = std::function<std::optional<std::filesystem::path>(const UUID&)>;
    // The built-in stock library's answer: nothing when the id is none of its elements, else the element's
    // file, which may itself be absent.
    using StockLookup = std::function<std::optional<std::optional<std::filesystem::path>>(const UUID&)>;

    // Without a resolver the standard one is used.
    explicit AssetImageCache(Resolver resolveURL = {});
    // Waits for the loads still running.
    ~AssetImageCache();
    AssetImageCache(const AssetImageCache&) = delete;
    AssetImageCache& operator=(const AssetImageCache&) = delete;

    // The process-wide cache with the standard resolver, made on first use.
    static AssetImageCache& shared();

    // Looks the id up in the asset store at its default location (its url, unchecked), then in the stock
    // lookup when one is set (its answer is final once it knows the id), then asks the fallback resolver.
    // Never throws.
    static std::optional<std::filesystem::path> standardResolveURL(const UUID& id);
    // Consulted by standardResolveURL on every call; settable at any time from any thread, empty to remove.
    static void setFallbackResolver(Resolver resolver);
    // Installed by the stock library in every program that carries it
    // (GrundbestandBibliothek::bildCacheLookup); none without it.
    static void setStockLookup(StockLookup lookup);

    // All members may be called from any thread. A load waiting for its file on the main thread would
    // hold that thread up (there are no main-thread tasks that let go of it while they wait), so loads run
    // on the cache's own threads and a lock guards the two tables in place of the main thread. A forgotten
    // load is not cancelled: a resolver gets only the id and has no way to notice, so it runs to its end
    // as a cancelled one would. Pictures are PNG or JPEG files read by KelvoPlatform's image reader,
    // whose pixel cap keeps a hostile file from exhausting memory.

    // The stored picture or null; never loads.
    Image cachedImage(const UUID& id) const;
    // Stores the picture for the id, replacing a stored one.
    void registerImage(Image image, const UUID& id);
    // The picture, or null when none could be had (nothing is stored then, so the next request tries again).
    // While a load for the id runs, every request shares it and receives its result; a loaded picture is
    // stored before the result is delivered.
    std::shared_future<Image> image(const UUID& id);
    // Forget the stored picture and any running load of the id (or of all ids). A forgotten load still runs
    // to its end, delivers to whoever waits and stores its picture; a request made afterwards starts anew.
    void invalidate(const UUID& id);
    void invalidateAll();
    void clear();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kelvo::assets
