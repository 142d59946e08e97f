// Which suite programs open which kind of asset, and opening files in one of them.
#pragma once

#include "KelvoAssetKit/Asset.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets::AssetOeffnen {

// In the order offered; empty for fonts, colours, archives, brushes and other files.
std::vector<ui::AppIdentity> ziele(AssetType type);

// Launches the program whose desktop entry is "<bundleIdentifier>.desktop" (else "<app id in lower
// case>.desktop") with the files' URIs, without a shell. False when no entry is found or the launch is
// refused at once; true means the launch was requested, not that the program has opened the files.
bool mitWorkspace(const std::vector<std::filesystem::path>& urls, const std::string& bundleIdentifier);

} // namespace kelvo::assets::AssetOeffnen
