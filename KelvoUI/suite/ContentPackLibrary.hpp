// Finds the content packs installed for a suite program under the per-user packs root and lists
// their files. Stateless; reads the file system on the calling thread and never throws: whatever
// cannot be read is left out.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/InstalliertesPack.hpp"

namespace kelvo::ui::ContentPackLibrary {

// <data folder>/<suite folder>/Packs; neither created nor tested.
std::filesystem::path wurzel();

// Every operation takes the packs root; none means the default root.
// The packs in the program folder <root>/<fuerApp>, one per entry with a readable manifest, sorted
// by name in code-point order (stable; entries are taken in byte order of their names).
std::vector<InstalliertesPack> pakete(std::string_view fuerApp,
                                      const std::optional<std::filesystem::path>& wurzel);
std::vector<InstalliertesPack> pakete(const AppIdentity& fuer,
                                      const std::optional<std::filesystem::path>& wurzel);
bool hatPakete(const AppIdentity& fuer, const std::optional<std::filesystem::path>& wurzel);

// The existing files of all packs, in pack order. With extensions (lower case, without the dot; the
// empty text selects files without one) only files whose lower-cased extension is among them.
std::vector<std::filesystem::path> dateien(const AppIdentity& fuer, const std::set<std::string>& endungen,
                                           const std::optional<std::filesystem::path>& wurzel);

} // namespace kelvo::ui::ContentPackLibrary
