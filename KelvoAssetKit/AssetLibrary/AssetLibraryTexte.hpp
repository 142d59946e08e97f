// The browser's texts, from the asset kit's bundle (registered on first use; without it the keys show).
#pragma once

#include "KelvoUI/localisation/L10n.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace kelvo::assets::asset_library_texte {

void registriere();

template <typename... Args> std::string text(std::string_view key, Args&&... args) {
    registriere();
    return ui::L10n::string(key, std::forward<Args>(args)...);
}

} // namespace kelvo::assets::asset_library_texte
