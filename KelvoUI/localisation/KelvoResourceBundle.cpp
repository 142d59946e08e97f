#include "KelvoUI/localisation/KelvoResourceBundle.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>
#include <unistd.h>

namespace kelvo::ui {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Identity of a folder for the bundle cache and the root list.
fs::path folderKey(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : canonical;
}

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

} // namespace

BundlePtr ResourceBundle::open(const fs::path& folder) {
    if (!isFolder(folder)) return nullptr;
    static std::mutex mutex;
    static std::map<fs::path, BundlePtr> bundles;
    const fs::path key = folderKey(folder);
    std::lock_guard lock(mutex);
    auto& slot = bundles[key];
    if (!slot) slot = std::make_shared<const ResourceBundle>(key);
    return slot;
}

std::optional<fs::path> ResourceBundle::resourcePath(std::string_view name, std::string_view type) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    std::string file(name);
    if (!type.empty()) file += "." + std::string(type);
    fs::path candidate = path_ / file;
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return std::nullopt;
    return candidate;
}

std::vector<std::string> ResourceBundle::localizations() const {
    std::vector<std::string> codes;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".lproj" && isFolder(it->path()))
            codes.push_back(it->path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

const StringsTable* ResourceBundle::table(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    auto& slot = tables_[file.string()];
    if (!slot) {
        try {
            slot = std::make_unique<const StringsTable>(StringsTables::load(file.string()));
        } catch (const StringsTableError&) {
            // An unreadable table answers nothing, like a missing one.
            slot = std::make_unique<const StringsTable>();
        }
    }
    return slot.get();
}

const StringsTable* ResourceBundle::localizedTable(std::string_view tableName) const {
    const std::string file = std::string(tableName) + ".strings";
    fs::path tablePath = path_ / file;
    std::error_code ec;
    if (!fs::is_regular_file(tablePath, ec)) {
        const auto have = localizations();
        std::optional<std::string> chosen;
        for (const auto& code : KelvoResourceBundle::preferredLanguages()) {
            if (std::find(have.begin(), have.end(), code) != have.end()) {
                chosen = code;
                break;
            }
        }
        if (!chosen && std::find(have.begin(), have.end(), "en") != have.end()) chosen = "en";
        if (!chosen) return nullptr;
        tablePath = path_ / (*chosen + ".lproj") / file;
        if (!fs::is_regular_file(tablePath, ec)) return nullptr;
    }
    return table(tablePath);
}

std::string ResourceBundle::localizedString(const std::string& key, std::string_view tableName) const {
    const StringsTable* strings = localizedTable(tableName);
    if (!strings) return key;
    if (auto it = strings->find(key); it != strings->end()) return it->second;
    return key;
}

KelvoResourceBundle::SearchContext KelvoResourceBundle::processContext() {
    SearchContext context;
    if (const char* dir = std::getenv("KELVO_RESOURCES_DIR"); dir != nullptr && dir[0] != '\0')
        context.overrideFolder = fs::path(dir);
    const fs::path exe = executableFolder();
    context.mainBundle = exe;
    context.mainResources = exe;
    context.frameworkResources = (exe / ".." / "share" / "kelvocad").lexically_normal();
    return context;
}

std::optional<fs::path> KelvoResourceBundle::xpcWirtRessourcen(const fs::path& dienst) {
    fs::path service = dienst;
    if (!service.has_filename()) service = service.parent_path(); // trailing slash of a folder URL
    if (service.extension() != ".xpc") return std::nullopt;
    const fs::path services = service.parent_path();
    if (services.filename() != "XPCServices") return std::nullopt;
    return services.parent_path() / "Resources";
}

std::vector<fs::path> KelvoResourceBundle::searchRoots(const SearchContext& context) {
    std::vector<fs::path> roots;
    std::vector<fs::path> keys;
    auto add = [&](const std::optional<fs::path>& folder) {
        if (!folder || folder->empty() || !isFolder(*folder)) return;
        const fs::path key = folderKey(*folder);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
        keys.push_back(key);
        roots.push_back(*folder);
    };
    add(context.overrideFolder);
    add(context.mainResources);
    add(context.frameworkResources);
    fs::path main = context.mainBundle;
    if (!main.has_filename()) main = main.parent_path();
    if (main.parent_path().filename() == "Contents") add(main.parent_path() / "Resources");
    add(xpcWirtRessourcen(main));
    return roots;
}

std::vector<fs::path> KelvoResourceBundle::searchRoots() {
    return searchRoots(processContext());
}

BundlePtr KelvoResourceBundle::locate(std::string_view name, const std::function<BundlePtr()>& fallback) {
    const std::string folder = std::string(name) + ".bundle";
    for (const auto& root : searchRoots())
        if (auto bundle = ResourceBundle::open(root / folder)) return bundle;
    return fallback ? fallback() : nullptr;
}

BundlePtr KelvoResourceBundle::moduleBundle(std::string_view name) {
    const SearchContext context = processContext();
    const std::string folder = std::string(name) + ".bundle";
    for (const auto& root : {context.mainResources, context.frameworkResources, context.mainBundle})
        if (auto bundle = ResourceBundle::open(root / folder)) return bundle;
    throw ResourceBundleError(ResourceBundleError::Kind::bundleNotFound,
                              "unable to find bundle named " + std::string(name), std::string(name));
}

void KelvoResourceBundle::stopWithoutBundle(const ResourceBundleError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    std::abort();
}

std::vector<std::string> KelvoResourceBundle::preferredLanguages() {
    std::vector<std::string> codes;
    auto add = [&](std::string_view posix) {
        const size_t cut = posix.find_first_of("_.@-");
        const std::string code(posix.substr(0, cut));
        if (code.empty() || code == "C" || code == "POSIX") return;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    };
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        add(value);
        break;
    }
    return codes;
}

} // namespace kelvo::ui
