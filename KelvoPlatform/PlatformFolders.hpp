// Where the user's data, caches and logs live on Linux (XDG base directories), overridable for tests.
#pragma once

#include <filesystem>
#include <optional>

namespace kelvo::platform {

namespace PlatformFolders {

// $XDG_DATA_HOME or ~/.local/share (stands in for Application Support).
std::filesystem::path applicationSupport();
// $XDG_CACHE_HOME or ~/.cache.
std::filesystem::path caches();
// $XDG_STATE_HOME/Logs or ~/.local/state/Logs.
std::filesystem::path logs();
// $XDG_CONFIG_HOME or ~/.config (user defaults).
std::filesystem::path config();
// $HOME, else the passwd entry.
std::filesystem::path home();

// Tests point everything below one root: <root>/data, <root>/cache, <root>/state/Logs, <root>/config,
// <root>/home. std::nullopt returns to the environment.
void setOverrideRoot(std::optional<std::filesystem::path> root);

} // namespace PlatformFolders

} // namespace kelvo::platform
