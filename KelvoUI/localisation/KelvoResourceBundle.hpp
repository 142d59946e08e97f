// Resource bundles: folders "<Module>_<Module>.bundle" with one "<code>.lproj" folder per language
// holding the default string table, and the search for them beside the program.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoUI/localisation/StringsTable.hpp"

namespace kelvo::ui {

class ResourceBundleError : public KelvoError {
public:
    enum class Kind { bundleNotFound };
    ResourceBundleError(Kind kind, const std::string& message, std::string bundleName)
        : KelvoError("resourceBundle", kind, message, bundleName)
        , kind(kind)
        , bundleName(std::move(bundleName)) {}
    Kind kind;
    std::string bundleName;
};

class ResourceBundle {
public:
    // The bundle at a folder, one object per folder for the process; null when it is no folder.
    static std::shared_ptr<const ResourceBundle> open(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }
    // "<name>.<type>" inside the bundle when it exists.
    std::optional<std::filesystem::path> resourcePath(std::string_view name, std::string_view type) const;
    // Language codes of the "lproj" folders, sorted.
    std::vector<std::string> localizations() const;
    // The text of key in the table, or the key itself. A bundle with the table at its top (a
    // language folder) reads it there; otherwise the folder of the first preferred language
    // it has, else "en".
    std::string localizedString(const std::string& key, std::string_view table = "Localizable") const;
    // The table localizedString reads, chosen the same way; null when there is none. It lives as
    // long as the bundle.
    const StringsTable* localizedTable(std::string_view table = "Localizable") const;

    explicit ResourceBundle(std::filesystem::path path)
        : path_(std::move(path)) {}

private:
    const StringsTable* table(const std::filesystem::path& file) const;

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    // Tables are read once per file and kept, like the platform's bundle cache.
    mutable std::unordered_map<std::string, std::unique_ptr<const StringsTable>> tables_;
};

using BundlePtr = std::shared_ptr<const ResourceBundle>;

namespace KelvoResourceBundle {

// Where the program's resources may lie, before the existence and duplicate checks.
struct SearchContext {
    std::optional<std::filesystem::path> overrideFolder; // KELVO_RESOURCES_DIR
    std::filesystem::path mainBundle;                    // the executable's folder
    std::filesystem::path mainResources;                 // the executable's folder
    std::filesystem::path frameworkResources;            // <exe>/../share/kelvocad
};

// Empty class naming the bundle that holds the UI framework's code.
class BundleFinder {};

SearchContext processContext();
// Existing folders in order: override, main resources, framework resources, "Contents/Resources"
// when the main bundle lies directly in a "Contents" folder, and the host's resources of an XPC
// service; each folder once.
std::vector<std::filesystem::path> searchRoots(const SearchContext& context);
std::vector<std::filesystem::path> searchRoots();
// For ".../Contents/XPCServices/<name>.xpc" the ".../Contents/Resources" folder; otherwise none.
std::optional<std::filesystem::path> xpcWirtRessourcen(const std::filesystem::path& dienst);

// name without ".bundle"; fallback runs only when no search root holds the bundle.
BundlePtr locate(std::string_view name, const std::function<BundlePtr()>& fallback);
// A module's own accessor: the bundle in the main resources, the framework resources or the
// executable's folder; throws ResourceBundleError ("unable to find bundle named <name>") otherwise.
BundlePtr moduleBundle(std::string_view name);

// Ends the process for a bundle the program cannot run without: the error's text on standard error,
// then abort, so the crash log records it like any other fatal error.
[[noreturn]] void stopWithoutBundle(const ResourceBundleError& error);

// Preferred languages of the user (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), as language codes.
std::vector<std::string> preferredLanguages();

} // namespace KelvoResourceBundle

} // namespace kelvo::ui
