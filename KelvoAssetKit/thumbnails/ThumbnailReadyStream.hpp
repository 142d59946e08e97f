// The repository's announcements of finished thumbnails, buffered without bound: each event goes to the one
// reader that takes it. Thread-safe; finished when the repository goes.
#pragma once

#include "KelvoAssetKit/thumbnails/ThumbnailSize.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace kelvo::assets {

struct ThumbnailReadyEvent {
    ThumbnailReadyEvent(UUID assetID, ThumbnailSize size, double scale)
        : assetID(assetID)
        , size(size)
        , scale(scale) {}

    UUID assetID;
    ThumbnailSize size; // points
    double scale;
    bool operator==(const ThumbnailReadyEvent&) const = default;
};

class ThumbnailReadyStream {
public:
    // Ignored once finished.
    void push(ThumbnailReadyEvent event);
    // Ends every reader's waiting once the buffer is empty.
    void finish();
    bool isFinished() const;

    // The next event, waiting for one; none once the stream is finished and read empty.
    std::optional<ThumbnailReadyEvent> next();
    // As next(), waiting at most `timeout`; none also when it passed.
    std::optional<ThumbnailReadyEvent> next(std::chrono::milliseconds timeout);
    // A buffered event, never waiting.
    std::optional<ThumbnailReadyEvent> tryNext();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ThumbnailReadyEvent> buffer_;
    bool finished_ = false;
};

} // namespace kelvo::assets
