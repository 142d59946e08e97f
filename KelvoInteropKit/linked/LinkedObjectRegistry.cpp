#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"

#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"

#include <charconv>
#include <sys/stat.h>

namespace kelvo::interop {

namespace {

using platform::UnicodeNormalization::canonicallyEqual;
using platform::UnicodeNormalization::nfc;

bool sameDocument(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || canonicallyEqual(*a, *b);
}

bool sameChecksum(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && canonicallyEqual(*a, *b);
}

// Runs what it is given at once: an update's completion follows its work on the same worker thread.
class ImmediateExecutor final : public reactive::Executor {
public:
    void post(std::function<void()> job) override { job(); }
};

reactive::Executor& immediately() {
    static ImmediateExecutor* const executor = new ImmediateExecutor;
    return *executor;
}

} // namespace

// One update handed in: it runs once, on the worker, or where a stopping pool drops it, so the caller's
// completion always comes and the registry's count of pending updates always ends.
struct LinkedObjectRegistry::PendingUpdate {
    LinkedObjectRegistry* registry;
    LinkedObject link;
    std::function<void(LinkedUpdateResult)> done;
    bool ran = false;

    void run() {
        ran = true;
        LinkedUpdateResult result = registry->updateNow(link);
        auto completion = std::move(done);
        if (completion) completion(std::move(result));
        // The registry may be gone from here on; the completion's captures go after.
        registry->updateEnded();
    }
    ~PendingUpdate() {
        if (ran) return;
        try {
            run();
        } catch (...) {
            // A destructor must not throw; the count still ends.
        }
    }
};

LinkedObjectRegistry::LinkedObjectRegistry()
    : background_(reactive::BackgroundWorker::Waiting::all, nullptr, reactive::WorkerPool::shared(),
                  immediately()) {}

LinkedObjectRegistry::~LinkedObjectRegistry() {
    std::unique_lock guard(pendingLock_);
    pendingEnded_.wait(guard, [&] { return pending_ == 0; });
}

void LinkedObjectRegistry::updateEnded() {
    // Notified under the lock: the destructor cannot end the registry before this returns.
    std::lock_guard guard(pendingLock_);
    --pending_;
    pendingEnded_.notify_all();
}

std::optional<std::string> LinkedObjectRegistry::fileChecksum(const std::string& path) {
    if (path.empty()) return std::nullopt;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // The same arithmetic as the usual "seconds since 1970 as a double" of stat tools, so texts agree.
    const double seconds =
        static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    if (ec != std::errc{}) return std::nullopt;
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text + "|" + std::to_string(static_cast<long long>(info.st_size));
}

std::optional<LinkedObjectRegistry::URL>
LinkedObjectRegistry::cachedAssetURL(const std::string& assetID) const {
    std::lock_guard guard(lock_);
    const auto found = assetURLCache_.find(nfc(assetID));
    if (found == assetURLCache_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> LinkedObjectRegistry::checksum(const std::string& sourceID,
                                                          LinkedSourceType type) const {
    if (type == LinkedSourceType::document) return std::nullopt;
    std::optional<URL> url;
    if (type == LinkedSourceType::asset) {
        if (assetURLResolver) url = assetURLResolver(sourceID);
        if (!url) url = cachedAssetURL(sourceID);
    }
    std::optional<std::string> path;
    if (url) {
        path = LinkedSourceURL::path(*url);
    } else if (LinkedSourceURL::isFileURLText(sourceID)) {
        path = LinkedSourceURL::path(sourceID);
    } else {
        path = sourceID;
    }
    if (!path) return std::nullopt;
    return fileChecksum(*path);
}

void LinkedObjectRegistry::cacheAssetURL(URL url, const std::string& assetID) {
    std::lock_guard guard(lock_);
    assetURLCache_[nfc(assetID)] = std::move(url);
}

void LinkedObjectRegistry::clearAssetURLCache() {
    std::lock_guard guard(lock_);
    assetURLCache_.clear();
}

std::vector<LinkedObject> LinkedObjectRegistry::linkedObjects() const {
    std::lock_guard guard(lock_);
    std::vector<LinkedObject> out;
    out.reserve(links_.size());
    for (const auto& [id, link] : links_)
        out.push_back(link);
    return out;
}

void LinkedObjectRegistry::registerLink(const LinkedObject& link) {
    std::lock_guard guard(lock_);
    links_.insert_or_assign(link.id, link);
}

void LinkedObjectRegistry::unregister(const UUID& id) {
    std::lock_guard guard(lock_);
    links_.erase(id);
}

std::vector<LinkedObject>
LinkedObjectRegistry::linksForDocument(const std::optional<std::string>& documentID) const {
    std::lock_guard guard(lock_);
    std::vector<LinkedObject> out;
    for (const auto& [id, link] : links_)
        if (sameDocument(link.targetDocumentID, documentID)) out.push_back(link);
    return out;
}

std::vector<LinkedObject> LinkedObjectRegistry::linksForApp(const std::string& app) const {
    std::lock_guard guard(lock_);
    std::vector<LinkedObject> out;
    for (const auto& [id, link] : links_)
        if (canonicallyEqual(link.targetApp, app)) out.push_back(link);
    return out;
}

bool LinkedObjectRegistry::hasChanged(const LinkedObject& link) const {
    const auto current = checksum(link.sourceID, link.sourceType);
    if (!current || !link.lastKnownChecksum) return true;
    return !canonicallyEqual(*current, *link.lastKnownChecksum);
}

void LinkedObjectRegistry::update(const LinkedObject& link, std::function<void(LinkedUpdateResult)> done) {
    {
        std::lock_guard guard(pendingLock_);
        ++pending_;
    }
    std::unique_ptr<PendingUpdate> pending(new PendingUpdate{this, link, std::move(done)});
    background_.submit(
        [pending = std::move(pending)]() mutable {
            pending->run();
            pending.reset();
        },
        [] {});
}

LinkedUpdateResult LinkedObjectRegistry::updateNow(const LinkedObject& link) {
    LinkedObject record = link;
    bool wasRegistered = false;
    {
        std::lock_guard guard(lock_);
        if (const auto found = links_.find(link.id); found != links_.end()) {
            record = found->second;
            wasRegistered = true;
        }
    }

    const auto current = checksum(record.sourceID, record.sourceType);
    LinkedUpdateResult result = LinkedUpdateResult::success();
    LinkedObjectStatus status = LinkedObjectStatus::ok;
    bool takeOver = false;
    if (!current && record.embeddedCopy) {
        status = LinkedObjectStatus::embedded;
        result = LinkedUpdateResult::success();
    } else if (!current) {
        status = LinkedObjectStatus::missing;
        result = LinkedUpdateResult::failure("Quelle nicht gefunden: " + record.sourceID);
    } else if (sameChecksum(current, record.lastKnownChecksum)) {
        result = LinkedUpdateResult::unchanged();
    } else {
        takeOver = true;
        result = LinkedUpdateResult::success();
    }
    const LinkedDate now = std::chrono::system_clock::now();

    std::lock_guard guard(lock_);
    auto found = links_.find(record.id);
    if (found == links_.end()) {
        // Removed while the checksum was taken: do not bring it back.
        if (wasRegistered) return result;
        found = links_.emplace(record.id, record).first;
    }
    LinkedObject& stored = found->second;
    stored.status = status;
    if (takeOver) {
        stored.lastKnownChecksum = current;
        stored.lastUpdatedAt = now;
    }
    return result;
}

std::vector<LinkedObject> LinkedObjectRegistry::detectChanges(const std::optional<std::string>& documentID) {
    const std::vector<LinkedObject> candidates = documentID ? linksForDocument(documentID) : linkedObjects();
    std::vector<LinkedObject> changed;
    for (const auto& candidate : candidates) {
        if (!candidate.lastKnownChecksum) continue;
        const auto current = checksum(candidate.sourceID, candidate.sourceType);
        if (!current || sameChecksum(current, candidate.lastKnownChecksum)) continue;
        std::lock_guard guard(lock_);
        const auto found = links_.find(candidate.id);
        if (found == links_.end()) continue;
        found->second.status = LinkedObjectStatus::modified;
        changed.push_back(found->second);
    }
    return changed;
}

std::optional<LinkedObject> LinkedObjectRegistry::updateStatus(LinkedObjectStatus status, const UUID& id) {
    std::lock_guard guard(lock_);
    const auto found = links_.find(id);
    if (found == links_.end()) return std::nullopt;
    found->second.status = status;
    return found->second;
}

std::optional<LinkedObject> LinkedObjectRegistry::embed(const UUID& linkID, Bytes embeddedCopy) {
    std::lock_guard guard(lock_);
    const auto found = links_.find(linkID);
    if (found == links_.end()) return std::nullopt;
    found->second.embeddedCopy = std::move(embeddedCopy);
    found->second.status = LinkedObjectStatus::embedded;
    return found->second;
}

std::shared_ptr<LinkedObjectRegistry> linkedObjectRegistry() {
    static const auto instance = std::make_shared<LinkedObjectRegistry>();
    return instance;
}

} // namespace kelvo::interop
