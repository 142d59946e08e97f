// What the thumbnail repository wakes after it queued work: the generator, or a test's stand-in.
#pragma once

namespace kelvo::assets {

class ThumbnailWorkNotifier {
public:
    virtual ~ThumbnailWorkNotifier() = default;
    // Wakes a waiting worker; does nothing when none waits. Called from any thread, under the caller's locks.
    virtual void notifyWorkAvailable() = 0;
};

} // namespace kelvo::assets
