// Where an app's manuals, tutorials and examples lie among the program's resource folders, and the
// start-screen entries made from them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/StartAction.hpp"

namespace kelvo::ui::StartScreenResources {

// KELVO_RESOURCES_DIR and <exe>/../share/kelvocad (in the build tree the copy of the resources), as
// far as they exist. No walk up through parent folders: nothing outside the program's own resources
// is taken for a manual.
std::vector<std::filesystem::path> ressourcenOrdner();

// The interface language's code (for system the locale's, "en" without one), then "en", then "de",
// each once.
std::vector<std::string> handbuchSprachen(AppLanguage sprache);

// The first of the folders that holds "docs/manuals".
std::optional<std::filesystem::path> resourceRoot(const std::vector<std::filesystem::path>& wurzeln);
std::optional<std::filesystem::path> resourceRoot();

// <root>/docs/manuals/<code>/<app id>.md for the resource root and the first language whose file
// exists as a regular file; none without.
std::optional<std::filesystem::path> manualURL(const AppIdentity& identity,
                                               const std::vector<std::filesystem::path>& wurzeln,
                                               AppLanguage sprache);
// Over ressourcenOrdner() in L10n's interface language.
std::optional<std::filesystem::path> manualURL(const AppIdentity& identity);
// As manualURL, in <root>/docs/tutorials.
std::optional<std::filesystem::path> tutorialURL(const AppIdentity& identity,
                                                 const std::vector<std::filesystem::path>& wurzeln,
                                                 AppLanguage sprache);
std::optional<std::filesystem::path> tutorialURL(const AppIdentity& identity);
// <root>/docs/examples when it is a folder.
std::optional<std::filesystem::path> examplesDirectoryURL(const std::vector<std::filesystem::path>& wurzeln);
std::optional<std::filesystem::path> examplesDirectoryURL();

// Hands a path to the desktop; the UI layer installs it. Without one nothing opens.
using Oeffner = std::function<void(const std::filesystem::path&)>;
void setOpener(Oeffner oeffner);
bool hasOpener();
// Opens only a regular ".md" file or a folder named "examples" in a "docs" folder; anything else,
// and an absent path, is dropped. Returns whether it was handed on.
bool open(const std::optional<std::filesystem::path>& url);

// The entries for installed content packs, tutorial, manual and examples, each only when present,
// in this order; titles in the interface language of the call.
std::vector<StartAction> resourceActions(const AppIdentity& identity,
                                         const std::optional<std::filesystem::path>& packWurzel,
                                         const std::vector<std::filesystem::path>& wurzeln,
                                         AppLanguage sprache);
std::vector<StartAction> resourceActions(const AppIdentity& identity,
                                         const std::optional<std::filesystem::path>& packWurzel);

} // namespace kelvo::ui::StartScreenResources
