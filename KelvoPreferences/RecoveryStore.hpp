// The crash-recovery folder of one application: backup copies ("sidecars") of changed documents and a
// session marker that survives an unclean end, so the next start can offer the copies back.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"

namespace kelvo::preferences {

class RecoveryStoreError : public KelvoError {
public:
    enum class Kind { directoryNotCreatable, directoryUnreadable, sidecarWriteFailed };
    RecoveryStoreError(Kind kind, const std::string& message, std::string path = {})
        : KelvoError("recoveryStore", kind, message, std::move(path))
        , kind(kind) {}
    Kind kind;
};

struct RecoveryCandidate {
    std::string documentID;
    std::filesystem::path fileURL;
    // file_time_type::min() when the date cannot be read.
    std::filesystem::file_time_type modificationDate;
    bool operator==(const RecoveryCandidate&) const = default;
};

enum class RecoveryDecision { restore, discard };

class RecoveryStore {
public:
    static constexpr std::string_view markerName = "session.marker";
    // Copies that could not be opened wait here; never listed, collected or removed.
    static constexpr std::string_view setAsideFolderName = ".nicht-ladbar";

    // Any object standing for one open document; held weakly.
    using Owner = std::shared_ptr<const void>;
    // Writes the whole sidecar at the given path and answers whether it was written. It should replace
    // the file atomically (AtomicFile): until it succeeds, the old copy is the only backup.
    using Write = std::function<bool(const std::filesystem::path&)>;

    // <base>/<appID>/; without a base, <data folder>/<suite data folder>/Autosave. Touches no disk.
    RecoveryStore(std::string appID, std::optional<std::filesystem::path> baseDirectory);
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // One store per app id for the process, made with the default base on first use.
    static RecoveryStore& shared(const std::string& appID);
    static std::filesystem::path defaultBaseDirectory();

    const std::filesystem::path& directory() const { return directory_; }
    bool hasUncleanSessionMarker() const;
    // The marker's modification time after beginSession(), so sidecars and session share one clock.
    std::filesystem::file_time_type sessionStart() const { return sitzungsBeginn_; }

    // Ensures the folder and writes an empty marker. Throws RecoveryStoreError.
    void beginSession();
    // Removes every sidecar, then the marker. Throws RecoveryStoreError.
    void endSession();
    void removeAllSidecars();

    // The owner's id, a new upper-case UUID on first use.
    std::string documentID(const Owner& owner);
    void adoptSidecar(std::string documentID, const Owner& owner);
    void forget(const Owner& owner);

    std::filesystem::path sidecarURL(std::string_view documentID, std::string_view fileExtension) const;
    // Ensures the folder, then lets `write` fill <directory>/<id>.<extension>. Throws RecoveryStoreError.
    std::filesystem::path writeSidecar(std::string_view documentID, std::string_view fileExtension,
                                       const Write& write);
    // Every sidecar with that id, whatever its extension.
    void removeSidecar(std::string_view documentID);
    // Moves every sidecar with that id into the set-aside folder instead of deleting it.
    void setAside(std::string_view documentID);
    // Visible entries except the marker, oldest first (stable for equal dates).
    std::vector<RecoveryCandidate> recoveryCandidates() const;
    // Removes sidecars written during this session (at or after its start) that have no live owner.
    void collectStaleSidecars();

private:
    void ensureDirectory() const;
    std::filesystem::path markerPath() const { return directory_ / markerName; }
    using Key = std::weak_ptr<const void>;

    std::filesystem::file_time_type sitzungsBeginn_;
    std::filesystem::path directory_;
    std::mutex lock_;
    std::map<Key, std::string, std::owner_less<Key>> documentIDs_;
};

} // namespace kelvo::preferences
