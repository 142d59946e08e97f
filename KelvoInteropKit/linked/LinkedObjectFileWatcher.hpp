// Posts the linked-object change notification as soon as the file system reports an event on a linked
// file (inotify). It reads links, never changes them.
#pragma once

#include "KelvoInteropKit/linked/LinkedObject.hpp"
#include "KelvoInteropKit/linked/LinkedObjectChange.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoReactiveKit/LinkedObjectNotificationCenter.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kelvo::interop {

class LinkedObjectFileWatcher {
public:
    using LinkProvider = std::function<std::optional<LinkedObject>(const UUID&)>;

    // Nothing is watched yet. The provider gives a link's current record at event time; it is called on
    // the watcher's thread without the watcher's lock.
    LinkedObjectFileWatcher(std::shared_ptr<LinkedObjectRegistry> resolver, LinkProvider linkProvider);
    // Where the notifications go: the main executor and the default centre unless replaced (by a
    // monitor given its own, or a test), before the first watch.
    void setDelivery(reactive::LinkedObjectDelivery delivery) { delivery_ = std::move(delivery); }
    // Drops every watch and ends the event thread; events still pending post nothing.
    ~LinkedObjectFileWatcher();
    LinkedObjectFileWatcher(const LinkedObjectFileWatcher&) = delete;
    LinkedObjectFileWatcher& operator=(const LinkedObjectFileWatcher&) = delete;

    // Makes the watched paths follow the links: paths no link wants are dropped, link ids are added to
    // paths still wanted (never removed from them), new paths that exist are watched. Paths compare by
    // canonical equivalence. A path that was deleted or renamed away is watched again once it exists.
    void watch(const std::vector<LinkedObject>& links);
    // Drops every watch; the watcher can be used again.
    void stop();

    // For tests: number of watched paths, and how many of them currently have a watch on their file.
    std::size_t watchedPathCount() const;
    std::size_t attachedPathCount() const;

private:
    struct WatchedPath {
        std::string path;     // as first given; what the system is asked about
        int fileWatch = -1;   // -1 while the file is gone (after a delete or rename)
        int folderWatch = -1; // the parent folder's watch while the file is gone
        std::set<UUID> links;
    };

    std::optional<std::string> pathOf(const LinkedObject& link) const;
    // With lock_ held.
    bool attachFile(const std::string& key, WatchedPath& entry);
    void detachFile(const std::string& key, WatchedPath& entry, bool kernelDropped);
    void attachFolder(const std::string& key, WatchedPath& entry);
    void detachFolder(const std::string& key, WatchedPath& entry);
    void removeAll();

    void run();
    void drain(int fd, std::map<int, std::uint32_t>& masks);
    void handleFileEvent(int watchDescriptor, std::uint32_t mask);
    void handleFolderEvent(int watchDescriptor, std::uint32_t mask);
    void post(const std::vector<UUID>& ids, LinkedObjectChangeKind kind);

    const std::shared_ptr<LinkedObjectRegistry> resolver_;
    const LinkProvider linkProvider_;
    reactive::LinkedObjectDelivery delivery_;

    mutable std::mutex lock_;
    std::map<std::string, WatchedPath> watched_; // keyed by the path in NFC
    std::unordered_map<int, std::set<std::string>> fileWatchUsers_;
    std::unordered_map<int, std::set<std::string>> folderWatchUsers_;

    int fileEvents_ = -1;   // inotify instance for the linked files
    int folderEvents_ = -1; // a second instance for parent folders, so a folder that is itself linked
                            // keeps its own watch mask
    int wake_ = -1;         // eventfd that ends the thread
    std::thread thread_;
};

} // namespace kelvo::interop
