// The context menu of one tile: edit, rate, label, batch metadata, open in a suite program, reveal and
// delete. The ids it acts on are fixed when it is built: the whole target list when the tile belongs to
// the selection, else the tile alone.
#pragma once

#include "KelvoAssetKit/Asset.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QWidget;

namespace kelvo::assets {

class AssetLibraryViewModel;

struct AssetKachelMenueAktionen {
    // Opens the batch metadata sheet.
    std::function<void()> stapelZeigen;
    std::function<void(const std::filesystem::path&)> imDateimanagerZeigen;
};

namespace AssetKachelMenue {

std::vector<UUID> zielIDs(const AssetLibraryViewModel& viewModel, const Asset& asset);

// A new menu owned by `parent`; its entries carry object names after their keys.
QMenu* baue(QWidget* parent, const std::shared_ptr<AssetLibraryViewModel>& viewModel, const Asset& asset,
            const AssetKachelMenueAktionen& aktionen);

} // namespace AssetKachelMenue

} // namespace kelvo::assets
