// A content pack found on disk: its manifest and the folder it was found in.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "KelvoUI/suite/ContentPack.hpp"

namespace kelvo::ui {

struct InstalliertesPack {
    // Read-only once made.
    InstalliertesPack(ContentPack pack, std::filesystem::path ordner)
        : pack(std::move(pack))
        , ordner(std::move(ordner)) {}

    const ContentPack pack;
    const std::filesystem::path ordner;

    const std::string& id() const { return pack.id; }

    // The listed files that exist (file or folder), in manifest order; repeated names repeat. A listed
    // path that is absolute or has a ".." component is left out: a pack offers nothing outside its
    // own folder.
    std::vector<std::filesystem::path> dateiURLs() const;

    bool operator==(const InstalliertesPack&) const = default;
};

} // namespace kelvo::ui
