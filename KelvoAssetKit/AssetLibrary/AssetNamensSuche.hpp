// The browser's name search: case-insensitive containment in the interface language (accents count).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kelvo::assets {

class AssetNamensSuche {
public:
    // `sprache` is a language code ("de", "tr"); Turkic languages fold the dotted and dotless i apart.
    AssetNamensSuche(std::string_view suchText, std::string_view sprache);
    ~AssetNamensSuche();
    AssetNamensSuche(const AssetNamensSuche&) = delete;
    AssetNamensSuche& operator=(const AssetNamensSuche&) = delete;

    // True for an empty search text.
    bool passt(std::string_view name) const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

} // namespace kelvo::assets
