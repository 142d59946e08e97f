#include "KelvoPreferences/RecoveryStore.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

namespace kelvo::preferences {

namespace fs = std::filesystem;
using Kind = RecoveryStoreError::Kind;

namespace {

[[noreturn]] void fehler(Kind kind, std::string_view was, const fs::path& pfad) {
    throw RecoveryStoreError(kind, "recovery store: " + std::string(was) + ": " + pfad.string(),
                             pfad.string());
}

void entferne(const fs::path& datei) {
    std::error_code ec;
    fs::remove(datei, ec);
    if (ec) fehler(Kind::directoryUnreadable, "cannot remove", datei);
}

} // namespace

RecoveryStore::RecoveryStore(std::string appID, std::optional<fs::path> baseDirectory)
    : sitzungsBeginn_(fs::file_time_type::clock::now())
    , directory_((baseDirectory ? *baseDirectory : defaultBaseDirectory()) / appID) {}

fs::path RecoveryStore::defaultBaseDirectory() {
    return platform::PlatformFolders::applicationSupport() / ui::SuiteNamespace::dataFolderName() /
           "Autosave";
}

RecoveryStore& RecoveryStore::shared(const std::string& appID) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<RecoveryStore>> registry;
    std::lock_guard guard(mutex);
    auto& store = registry[appID];
    if (!store) store = std::make_unique<RecoveryStore>(appID, std::nullopt);
    return *store;
}

bool RecoveryStore::hasUncleanSessionMarker() const {
    std::error_code ec;
    return fs::exists(markerPath(), ec);
}

void RecoveryStore::ensureDirectory() const {
    std::error_code ec;
    const auto status = fs::status(directory_, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) fehler(Kind::directoryNotCreatable, "no folder", directory_);
        return;
    }
    fs::create_directories(directory_, ec);
    if (ec) fehler(Kind::directoryNotCreatable, "cannot create", directory_);
}

void RecoveryStore::beginSession() {
    sitzungsBeginn_ = fs::file_time_type::clock::now();
    ensureDirectory();
    {
        std::ofstream marker(markerPath(), std::ios::binary | std::ios::trunc);
        if (!marker) fehler(Kind::directoryNotCreatable, "cannot write the session marker", markerPath());
    }
    std::error_code ec;
    const auto geschrieben = fs::last_write_time(markerPath(), ec);
    if (!ec) sitzungsBeginn_ = geschrieben;
}

void RecoveryStore::endSession() {
    removeAllSidecars();
    std::error_code ec;
    if (fs::exists(markerPath(), ec)) entferne(markerPath());
}

void RecoveryStore::removeAllSidecars() {
    for (const auto& candidate : recoveryCandidates())
        entferne(candidate.fileURL);
}

std::string RecoveryStore::documentID(const Owner& owner) {
    std::lock_guard guard(lock_);
    std::erase_if(documentIDs_, [](const auto& entry) { return entry.first.expired(); });
    auto [it, neu] = documentIDs_.try_emplace(Key(owner));
    if (neu) it->second = UUID::generate().uuidString();
    return it->second;
}

void RecoveryStore::adoptSidecar(std::string documentID, const Owner& owner) {
    std::lock_guard guard(lock_);
    documentIDs_[Key(owner)] = std::move(documentID);
}

void RecoveryStore::forget(const Owner& owner) {
    std::lock_guard guard(lock_);
    documentIDs_.erase(Key(owner));
}

fs::path RecoveryStore::sidecarURL(std::string_view documentID, std::string_view fileExtension) const {
    return directory_ / (std::string(documentID) + "." + std::string(fileExtension));
}

fs::path RecoveryStore::writeSidecar(std::string_view documentID, std::string_view fileExtension,
                                     const Write& write) {
    ensureDirectory();
    const fs::path url = sidecarURL(documentID, fileExtension);
    if (!write || !write(url)) fehler(Kind::sidecarWriteFailed, "the copy was not written", url);
    return url;
}

std::vector<RecoveryCandidate> RecoveryStore::recoveryCandidates() const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(directory_, ec))) return {};
    std::vector<RecoveryCandidate> candidates;
    fs::directory_iterator it(directory_, ec);
    if (ec) fehler(Kind::directoryUnreadable, "cannot list", directory_);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& pfad = it->path();
        const std::string name = pfad.filename().string();
        if (name.starts_with(".") || name == markerName) continue;
        std::error_code zeitFehler;
        auto datum = fs::last_write_time(pfad, zeitFehler);
        if (zeitFehler) datum = fs::file_time_type::min();
        candidates.push_back({pfad.stem().string(), pfad, datum});
    }
    if (ec) fehler(Kind::directoryUnreadable, "cannot list", directory_);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.modificationDate < b.modificationDate; });
    return candidates;
}

void RecoveryStore::removeSidecar(std::string_view documentID) {
    for (const auto& candidate : recoveryCandidates())
        if (candidate.documentID == documentID) entferne(candidate.fileURL);
}

void RecoveryStore::setAside(std::string_view documentID) {
    const fs::path beiseite = directory_ / setAsideFolderName;
    for (const auto& candidate : recoveryCandidates()) {
        if (candidate.documentID != documentID) continue;
        std::error_code ec;
        fs::create_directory(beiseite, ec);
        if (ec || !fs::is_directory(beiseite)) fehler(Kind::directoryNotCreatable, "cannot create", beiseite);
        // An earlier copy of the same name stays: the new one gets a number.
        fs::path ziel = beiseite / candidate.fileURL.filename();
        for (int n = 2; fs::exists(fs::symlink_status(ziel, ec)); ++n)
            ziel = beiseite /
                   (candidate.documentID + "-" + std::to_string(n) + candidate.fileURL.extension().string());
        fs::rename(candidate.fileURL, ziel, ec);
        if (ec) fehler(Kind::directoryUnreadable, "cannot move aside", candidate.fileURL);
    }
}

void RecoveryStore::collectStaleSidecars() {
    std::set<std::string> lebend;
    {
        std::lock_guard guard(lock_);
        for (const auto& [owner, id] : documentIDs_)
            if (!owner.expired()) lebend.insert(id);
    }
    const auto beginn = sitzungsBeginn_;
    for (const auto& candidate : recoveryCandidates()) {
        if (lebend.contains(candidate.documentID)) continue;
        if (candidate.modificationDate >= beginn) entferne(candidate.fileURL);
    }
}

} // namespace kelvo::preferences
