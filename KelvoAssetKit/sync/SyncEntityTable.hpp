// The four kinds of shared entity the workspace sync service keeps, by their wire names.
#pragma once

#include "KelvoAssetKit/AssetEnum.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kelvo::assets {

enum class SyncEntityTable { collections, tags, clients, projects };

template <> struct EnumCases<SyncEntityTable> {
    static constexpr std::array<std::pair<SyncEntityTable, std::string_view>, 4> cases{{
        {SyncEntityTable::collections, "collections"},
        {SyncEntityTable::tags, "tags"},
        {SyncEntityTable::clients, "clients"},
        {SyncEntityTable::projects, "projects"},
    }};
};

} // namespace kelvo::assets
