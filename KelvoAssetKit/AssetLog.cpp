#include "KelvoAssetKit/AssetLog.hpp"

#include <mutex>

namespace kelvo::assets {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
AssetLogSink& sinkStorage() {
    static AssetLogSink sink;
    return sink;
}
} // namespace

void setAssetLogSink(AssetLogSink sink) {
    std::lock_guard lock(sinkMutex());
    sinkStorage() = std::move(sink);
}

void assetLog(AssetLogLevel level, const std::string& message, const AssetLogDetails& details) {
    AssetLogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = sinkStorage();
    }
    if (sink) sink(level, message, details);
}

} // namespace kelvo::assets
