// Where an app's manual lies among the program's resource folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppIdentity.hpp"
#include "AppLanguage.hpp"

namespace kelvo::ui::StartScreenResources {

// KELVO_RESOURCES_DIR and <exe>/../share/kelvocad (in the build tree the copy of the resources), as
// far as they exist. No walk up through parent folders: nothing outside the program's own resources
// is taken for a manual.
std::vector<std::filesystem::path> ressourcenOrdner();

// The interface language's code (for system the locale's, "en" without one), then "en", then "de",
// each once.
std::vector<std::string> handbuchSprachen(AppLanguage sprache);

// <root>/docs/manuals/<code>/<app id>.md for the first root holding "docs/manuals" and the first
// language whose file exists; none without.
std::optional<std::filesystem::path> manualURL(const AppIdentity& identity,
                                               const std::vector<std::filesystem::path>& wurzeln,
                                               AppLanguage sprache);
// Over ressourcenOrdner() in L10n's interface language.
std::optional<std::filesystem::path> manualURL(const AppIdentity& identity);

} // namespace kelvo::ui::StartScreenResources
