// Shows files selected in the desktop's file manager: the freedesktop FileManager1 "ShowItems" call on
// the session bus, and where no file manager answers, the first file's folder opened by the desktop.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

namespace kelvo::ui {

using FolderOpener = std::function<void(const std::filesystem::path& folder)>;

// Returns at once; the answer of the bus is awaited on the event loop. Nothing for an empty list.
void revealInFileManager(const std::vector<std::filesystem::path>& files);

// The same on the bus at `busAddress` (the session bus when absent) with `openFolder` as the fallback.
void revealInFileManager(const std::vector<std::filesystem::path>& files,
                         const std::optional<QString>& busAddress, FolderOpener openFolder);

} // namespace kelvo::ui
