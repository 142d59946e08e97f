// One thread polls two inotify instances; events read in one go are merged per watch, so a burst of writes
// posts one notification per link, not one per write.
#include "KelvoInteropKit/linked/LinkedObjectFileWatcher.hpp"

#include "KelvoInteropKit/linked/LinkedSourceURL.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"

#include <array>
#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::interop {

namespace {

// Write and extend are IN_MODIFY. A change of the link count reaches inotify only as IN_ATTRIB, which
// also reports a change of permissions or times; the kernel has no event for the link count alone.
constexpr std::uint32_t fileMask = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// IN_MOVED_TO covers programs that save by writing a temporary file and renaming it into place,
// which raises no IN_CREATE. IN_ONLYDIR makes adding the watch fail when the path is not a folder.
constexpr std::uint32_t folderMask = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

// stat follows symbolic links, so a link whose target is gone counts as missing. So does a path
// that cannot be reached, for example through a folder without search permission.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Works on the text alone, so the file itself may be gone: "/a/b/../c.png" gives "/a". A relative
// path is taken from the working directory at the time of the call.
std::string parentFolder(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = std::filesystem::current_path() / p;
    return p.lexically_normal().parent_path().string();
}

} // namespace

LinkedObjectFileWatcher::LinkedObjectFileWatcher(std::shared_ptr<LinkedObjectRegistry> resolver,
                                                 LinkProvider linkProvider)
    : resolver_(std::move(resolver))
    , linkProvider_(std::move(linkProvider))
    , delivery_(reactive::LinkedObjectDelivery::standard()) {
    // Non-blocking because drain() reads until nothing is left; a blocking descriptor would hang
    // the thread on the last read.
    fileEvents_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    folderEvents_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Without the kernel's help nothing is watched; watch() then quietly does nothing.
    if (fileEvents_ >= 0 && folderEvents_ >= 0 && wake_ >= 0) thread_ = std::thread([this] { run(); });
}

// The order matters. Clearing the watches first means events still being handled find no users and
// post nothing. The descriptors are closed after the join, since the thread polls them until it
// ends.
LinkedObjectFileWatcher::~LinkedObjectFileWatcher() {
    stop();
    if (thread_.joinable()) {
        // An eventfd takes writes of exactly eight bytes; a non-zero value makes it readable and
        // so ends the poll.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    for (const int fd : {fileEvents_, folderEvents_, wake_})
        if (fd >= 0) ::close(fd);
}

// An asset asks the resolver first and falls back to the stored path, then to the source ID, when
// there is no answer. Documents have no path here. watch() calls this with lock_ held, so the
// resolver must not call back into this watcher.
std::optional<std::string> LinkedObjectFileWatcher::pathOf(const LinkedObject& link) const {
    if (link.sourceType == LinkedSourceType::document) return std::nullopt;
    if (link.sourceType == LinkedSourceType::asset && resolver_ && resolver_->assetURLResolver) {
        if (const auto url = resolver_->assetURLResolver(link.sourceID)) return LinkedSourceURL::path(*url);
    }
    if (link.sourcePath) return *link.sourcePath;
    if (LinkedSourceURL::isFileURLText(link.sourceID)) return LinkedSourceURL::path(link.sourceID);
    return link.sourceID;
}

void LinkedObjectFileWatcher::watch(const std::vector<LinkedObject>& links) {
    std::lock_guard guard(lock_);
    std::map<std::string, std::pair<std::string, std::set<UUID>>> wanted;
    for (const auto& link : links) {
        const auto path = pathOf(link);
        if (!path || path->empty()) continue;
        // Links to one file share a slot even when one path spells "é" as a single character and
        // another as "e" plus an accent. The first spelling is kept for system calls, as file
        // names on disk are matched byte by byte.
        auto& slot = wanted[platform::UnicodeNormalization::nfc(*path)];
        if (slot.first.empty()) slot.first = *path;
        slot.second.insert(link.id);
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        // The kernel still holds this watch, so false asks for its removal if no other path shares
        // it.
        detachFile(it->first, it->second, false);
        detachFolder(it->first, it->second);
        it = watched_.erase(it);
    }
    for (auto& [key, want] : wanted) {
        if (auto found = watched_.find(key); found != watched_.end()) {
            WatchedPath& entry = found->second;
            entry.links.insert(want.second.begin(), want.second.end());
            // Retries a path whose file was gone. Once the file is watched the folder watch is
            // dropped, so an entry holds at most one of the two.
            if (entry.fileWatch < 0 && attachFile(key, entry)) detachFolder(key, entry);
            continue;
        }
        WatchedPath entry{want.first, -1, -1, want.second};
        // A new path without a file is not stored at all; a later watch() call has to offer it
        // again.
        if (attachFile(key, entry)) watched_.emplace(key, std::move(entry));
    }
}

void LinkedObjectFileWatcher::stop() {
    std::lock_guard guard(lock_);
    removeAll();
}

std::size_t LinkedObjectFileWatcher::watchedPathCount() const {
    std::lock_guard guard(lock_);
    return watched_.size();
}

std::size_t LinkedObjectFileWatcher::attachedPathCount() const {
    std::lock_guard guard(lock_);
    std::size_t count = 0;
    for (const auto& [key, entry] : watched_)
        if (entry.fileWatch >= 0) ++count;
    return count;
}

void LinkedObjectFileWatcher::removeAll() {
    for (auto& [key, entry] : watched_) {
        detachFile(key, entry, false);
        detachFolder(key, entry);
    }
    watched_.clear();
}

bool LinkedObjectFileWatcher::attachFile(const std::string& key, WatchedPath& entry) {
    // The entry must hold no file watch here, because its descriptor is overwritten below and the
    // old one would keep a stale user.
    if (fileEvents_ < 0 || !exists(entry.path)) return false;
    // Two paths of one file (hard links, different spellings) get the same descriptor back.
    const int wd = ::inotify_add_watch(fileEvents_, entry.path.c_str(), fileMask);
    // The file may vanish between the check and this call, or the watch limit may be reached;
    // callers treat both like an absent file.
    if (wd < 0) return false;
    entry.fileWatch = wd;
    fileWatchUsers_[wd].insert(key);
    return true;
}

void LinkedObjectFileWatcher::detachFile(const std::string& key, WatchedPath& entry, bool kernelDropped) {
    if (entry.fileWatch < 0) return;
    // Reset before the early returns, so the entry counts as detached whichever way the function
    // ends.
    const int wd = std::exchange(entry.fileWatch, -1);
    auto users = fileWatchUsers_.find(wd);
    if (users == fileWatchUsers_.end()) return;
    users->second.erase(key);
    // Another path still relies on this descriptor: with two hard links watched, dropping one must
    // leave the kernel watch in place.
    if (!users->second.empty()) return;
    fileWatchUsers_.erase(users);
    if (!kernelDropped) ::inotify_rm_watch(fileEvents_, wd);
}

void LinkedObjectFileWatcher::attachFolder(const std::string& key, WatchedPath& entry) {
    if (entry.folderWatch >= 0 || folderEvents_ < 0) return;
    // Paths waiting in the same folder get the same descriptor, so one event there rechecks them
    // together.
    const int wd = ::inotify_add_watch(folderEvents_, parentFolder(entry.path).c_str(), folderMask);
    if (wd < 0) return;
    entry.folderWatch = wd;
    folderWatchUsers_[wd].insert(key);
}

void LinkedObjectFileWatcher::detachFolder(const std::string& key, WatchedPath& entry) {
    if (entry.folderWatch < 0) return;
    const int wd = std::exchange(entry.folderWatch, -1);
    auto users = folderWatchUsers_.find(wd);
    if (users == folderWatchUsers_.end()) return;
    users->second.erase(key);
    if (!users->second.empty()) return;
    folderWatchUsers_.erase(users);
    ::inotify_rm_watch(folderEvents_, wd);
}

void LinkedObjectFileWatcher::run() {
    std::array<pollfd, 3> fds{{{wake_, POLLIN, 0}, {fileEvents_, POLLIN, 0}, {folderEvents_, POLLIN, 0}}};
    while (true) {
        for (auto& fd : fds)
            fd.revents = 0;
        // Waits without a timeout; stop() leaves the thread sleeping here, and the destructor
        // wakes it through the eventfd.
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the event queues are read, so a shutdown discards what is still pending.
        if (fds[0].revents != 0) return;
        std::map<int, std::uint32_t> fileMasks, folderMasks;
        if (fds[1].revents != 0) drain(fileEvents_, fileMasks);
        if (fds[2].revents != 0) drain(folderEvents_, folderMasks);
        for (const auto& [wd, mask] : fileMasks)
            handleFileEvent(wd, mask);
        for (const auto& [wd, mask] : folderMasks)
            handleFolderEvent(wd, mask);
    }
}

// Combines the masks per descriptor: ten writes to one file become one entry with IN_MODIFY. The
// order of events is lost, which is why the handlers look at the path again.
void LinkedObjectFileWatcher::drain(int fd, std::map<int, std::uint32_t>& masks) {
    alignas(inotify_event) char buffer[8192];
    while (true) {
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        // With the queue empty, read returns -1 (EAGAIN), the normal end of the loop.
        if (length <= 0) return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            masks[event->wd] |= event->mask;
            // Records vary in length: the fixed header is followed by len bytes of padded name,
            // zero for events on the watched file itself.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void LinkedObjectFileWatcher::handleFileEvent(int wd, std::uint32_t mask) {
    std::vector<UUID> missing, changed, reappeared;
    {
        std::lock_guard guard(lock_);
        const auto users = fileWatchUsers_.find(wd);
        // Removing a watch makes the kernel queue a final IN_IGNORED for it; by then the
        // descriptor has no users and the event ends here.
        if (users == fileWatchUsers_.end()) return;
        const bool kernelDropped = (mask & (IN_IGNORED | IN_DELETE_SELF)) != 0;
        const bool goneAway = (mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
        // A copy, because detaching and attaching below change the set and may erase it.
        const std::set<std::string> keys = users->second;
        for (const auto& key : keys) {
            auto found = watched_.find(key);
            if (found == watched_.end()) continue;
            WatchedPath& entry = found->second;
            const bool present = exists(entry.path);
            // Deleting one of two hard links raises just IN_ATTRIB, so the path is checked as
            // well. Conversely, a deleted file counts as missing even if a new one already stands
            // at its path.
            const bool isMissing = goneAway || !present;
            auto& target = isMissing ? missing : changed;
            target.insert(target.end(), entry.links.begin(), entry.links.end());
            if (!isMissing && !kernelDropped) continue;
            // The watch followed the old file away (or the kernel dropped it): watch the path again, at
            // once when something is there already, else when it appears in its folder.
            detachFile(key, entry, kernelDropped);
            if (attachFile(key, entry)) {
                // A file replaced at once is reported twice: first as missing, then as needing an
                // update.
                if (isMissing) reappeared.insert(reappeared.end(), entry.links.begin(), entry.links.end());
            } else {
                attachFolder(key, entry);
            }
        }
    }
    // Posted after the lock is released, since the link provider may take locks of its own.
    // Missing goes before reappeared, so the last word on a replaced file is needsUpdate.
    post(missing, LinkedObjectChangeKind::sourceMissing);
    post(changed, LinkedObjectChangeKind::needsUpdate);
    post(reappeared, LinkedObjectChangeKind::needsUpdate);
}

void LinkedObjectFileWatcher::handleFolderEvent(int wd, std::uint32_t mask) {
    std::vector<UUID> reappeared;
    {
        std::lock_guard guard(lock_);
        const auto users = folderWatchUsers_.find(wd);
        if (users == folderWatchUsers_.end()) return;
        const std::set<std::string> keys = users->second;
        for (const auto& key : keys) {
            auto found = watched_.find(key);
            if (found == watched_.end()) continue;
            WatchedPath& entry = found->second;
            // The name in the event is not used: whatever appeared in the folder, each waiting
            // path is tried, and those still absent keep waiting.
            if (attachFile(key, entry)) {
                detachFolder(key, entry);
                reappeared.insert(reappeared.end(), entry.links.begin(), entry.links.end());
            } else if (mask & IN_IGNORED) {
                // The folder itself went away; a later watch() picks the path up again.
                entry.folderWatch = -1;
            }
        }
        if (mask & IN_IGNORED) folderWatchUsers_.erase(wd);
    }
    post(reappeared, LinkedObjectChangeKind::needsUpdate);
}

void LinkedObjectFileWatcher::post(const std::vector<UUID>& ids, LinkedObjectChangeKind kind) {
    if (delivery_.main == nullptr || !delivery_.center) return;
    for (const auto& id : ids) {
        // The link may have been removed since the event; without a current record nothing is
        // posted for it.
        auto link = linkProvider_ ? linkProvider_(id) : std::nullopt;
        if (!link) continue;
        reactive::LinkedObjectNotification notification;
        notification.name = std::string(linkedObjectDidChangeNotification);
        notification.sender = this;
        // The kind travels as text, not as the enum, so a receiver must any_cast it to
        // std::string.
        notification.userInfo =
            std::map<std::string, std::any>{{std::string(linkedObjectLinkKey), std::move(*link)},
                                            {std::string(linkedObjectKindKey), std::string(toString(kind))}};
        // The job carries its own copy of the centre handle and the notification, so it does not
        // read the watcher's members when it runs.
        delivery_.main->post([center = delivery_.center, n = std::move(notification)] { center->post(n); });
    }
}

} // namespace kelvo::interop
