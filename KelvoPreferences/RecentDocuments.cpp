#include "KelvoPreferences/RecentDocuments.hpp"

#include <algorithm>
#include <unistd.h>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::preferences::RecentDocuments {

namespace fs = std::filesystem;

namespace {

bool hatAppID(const PreferencesStore& store) {
    const auto& id = store.appSpecific().appID;
    return id && !id->empty();
}

} // namespace

fs::path normalized(const fs::path& document) {
    std::error_code ec;
    fs::path absolut = fs::absolute(document, ec);
    if (ec) absolut = document;
    fs::path aufgeloest = fs::weakly_canonical(absolut, ec);
    if (ec) aufgeloest = absolut;
    aufgeloest = aufgeloest.lexically_normal();
    // "/a/b/" would keep an empty last component.
    if (!aufgeloest.has_filename() && aufgeloest.has_parent_path() && aufgeloest != aufgeloest.root_path())
        aufgeloest = aufgeloest.parent_path();
    return aufgeloest;
}

bool note(const fs::path& document, PreferencesStore& store) {
    return note(document, store, SystemRecentDocuments::standard());
}

bool note(const fs::path& document, PreferencesStore& store, SystemRecentDocuments& system) {
    const fs::path url = normalized(document);
    const std::string p = url.string();
    std::vector<std::string> liste = store.appSpecific().recentFiles;
    std::erase(liste, p);
    liste.insert(liste.begin(), p);
    if (liste.size() > maximum) liste.resize(maximum);
    system.noteNewRecentDocument(url);
    if (!hatAppID(store)) return false;
    store.changeAppSpecific([&](Preferences& prefs) { prefs.recentFiles = std::move(liste); });
    store.saveAppSpecific();
    return true;
}

bool forget(const fs::path& document, PreferencesStore& store) {
    const std::string p = normalized(document).string();
    if (!hatAppID(store)) return false;
    std::vector<std::string> liste = store.appSpecific().recentFiles;
    if (std::erase(liste, p) == 0) return false;
    store.changeAppSpecific([&](Preferences& prefs) { prefs.recentFiles = std::move(liste); });
    store.saveAppSpecific();
    return true;
}

void clear(PreferencesStore& store) {
    clear(store, SystemRecentDocuments::standard());
}

void clear(PreferencesStore& store, SystemRecentDocuments& system) {
    system.clearRecentDocuments();
    if (!hatAppID(store)) return;
    store.changeAppSpecific([](Preferences& prefs) { prefs.recentFiles.clear(); });
    store.saveAppSpecific();
}

std::vector<fs::path> urls(const PreferencesStore& store) {
    const auto& liste = store.appSpecific().recentFiles;
    return {liste.begin(), liste.end()};
}

RecentDocumentResolution resolve(const fs::path& document) {
    const fs::path url = normalized(document);
    const std::string name = url.filename().string();
    std::error_code ec;
    if (!fs::exists(fs::status(url, ec))) return RecentDocumentResolution::missing(name);
    if (::access(url.c_str(), R_OK) != 0)
        return RecentDocumentResolution::unreadable(name, ui::L10n::string("recent.reason.noPermission"));
    return RecentDocumentResolution::available(url);
}

std::optional<std::string> message(const RecentDocumentResolution& resolution) {
    switch (resolution.kind) {
    case RecentDocumentResolution::Kind::available:
        return std::nullopt;
    case RecentDocumentResolution::Kind::missing:
        return ui::L10n::string("recent.error.missing", resolution.name);
    case RecentDocumentResolution::Kind::unreadable:
        return ui::L10n::string("recent.error.unreadable", resolution.name, resolution.reason);
    }
    return std::nullopt;
}

} // namespace kelvo::preferences::RecentDocuments
