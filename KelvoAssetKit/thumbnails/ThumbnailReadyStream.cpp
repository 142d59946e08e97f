/*
 * Passes events from pushing threads to readers through one mutex-guarded queue, oldest first.
 * push wakes a single reader, since an event serves just one; finish wakes all of them, because
 * each has to see the end. Events buffered before finish can still be read.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailReadyStream.hpp"

namespace kelvo::assets {

void ThumbnailReadyStream::push(ThumbnailReadyEvent event) {
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        buffer_.push_back(std::move(event));
    }
    changed_.notify_one();
}

void ThumbnailReadyStream::finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

bool ThumbnailReadyStream::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

std::optional<ThumbnailReadyEvent> ThumbnailReadyStream::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_ || !buffer_.empty(); });
    // Empty here means finished. With 2 events left at finish, two calls still return them and the
    // third gives nullopt.
    if (buffer_.empty()) return std::nullopt;
    auto event = buffer_.front();
    buffer_.pop_front();
    return event;
}

std::optional<ThumbnailReadyEvent> ThumbnailReadyStream::next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [this] { return finished_ || !buffer_.empty(); });
    if (buffer_.empty()) return std::nullopt;
    auto event = buffer_.front();
    buffer_.pop_front();
    return event;
}

std::optional<ThumbnailReadyEvent> ThumbnailReadyStream::tryNext() {
    std::lock_guard lock(mutex_);
    if (buffer_.empty()) return std::nullopt;
    auto event = buffer_.front();
    buffer_.pop_front();
    return event;
}

} // namespace kelvo::assets
