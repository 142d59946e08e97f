/*
 * Works out the user's base folders as paths, without creating any of them. Each lookup asks first
 * for the override root, then for the matching XDG variable where there is one, and last falls
 * back to a place under the home folder. The override is shared by all threads and guarded by a
 * mutex.
 */
#include "KelvoPlatform/PlatformFolders.hpp"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace kelvo::platform {

namespace {

std::mutex overrideMutex;
std::optional<std::filesystem::path> overrideRoot;

// Returns a copy, so the lock is released before the caller builds its path.
std::optional<std::filesystem::path> currentOverride() {
    std::lock_guard lock(overrideMutex);
    return overrideRoot;
}

// XDG says relative values are invalid and must be ignored.
std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all count as missing.
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// Without a usable HOME the user database is asked, and the root folder is the last resort.
std::filesystem::path envHome() {
    if (auto home = absoluteEnv("HOME")) return *home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
}

} // namespace

std::filesystem::path PlatformFolders::home() {
    if (auto root = currentOverride()) return *root / "home";
    return envHome();
}

std::filesystem::path PlatformFolders::applicationSupport() {
    if (auto root = currentOverride()) return *root / "data";
    if (auto dir = absoluteEnv("XDG_DATA_HOME")) return *dir;
    return envHome() / ".local" / "share";
}

std::filesystem::path PlatformFolders::caches() {
    if (auto root = currentOverride()) return *root / "cache";
    if (auto dir = absoluteEnv("XDG_CACHE_HOME")) return *dir;
    return envHome() / ".cache";
}

std::filesystem::path PlatformFolders::logs() {
    if (auto root = currentOverride()) return *root / "state" / "Logs";
    if (auto dir = absoluteEnv("XDG_STATE_HOME")) return *dir / "Logs";
    return envHome() / ".local" / "state" / "Logs";
}

std::filesystem::path PlatformFolders::config() {
    if (auto root = currentOverride()) return *root / "config";
    if (auto dir = absoluteEnv("XDG_CONFIG_HOME")) return *dir;
    return envHome() / ".config";
}

// Passing nullopt brings the real folders back; paths handed out earlier do not change.
void PlatformFolders::setOverrideRoot(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(overrideMutex);
    overrideRoot = std::move(root);
}

} // namespace kelvo::platform
