/*
 * Matches names by folding the search text once in the constructor and each name in passt with the
 * same options, then looking for one inside the other. Both sides must use the same options, so
 * they are kept in Zustand.
 */
#include "KelvoAssetKit/AssetLibrary/AssetNamensSuche.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kelvo::assets {

struct AssetNamensSuche::Zustand {
    icu::UnicodeString gesucht;
    uint32_t optionen = U_FOLD_CASE_DEFAULT;
    bool leer = true;
};

AssetNamensSuche::AssetNamensSuche(std::string_view suchText, std::string_view sprache)
    : zustand_(std::make_unique<Zustand>()) {
    zustand_->leer = suchText.empty();
    // With this option "I" folds to "ı" and "İ" to "i"; by default "I" folds to "i".
    if (sprache == "tr" || sprache == "az") zustand_->optionen = U_FOLD_CASE_EXCLUDE_SPECIAL_I;
    zustand_->gesucht = icu::UnicodeString::fromUTF8(
        icu::StringPiece(suchText.data(), static_cast<int32_t>(suchText.size())));
    zustand_->gesucht.foldCase(zustand_->optionen);
}

AssetNamensSuche::~AssetNamensSuche() = default;

bool AssetNamensSuche::passt(std::string_view name) const {
    if (zustand_->leer) return true;
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    text.foldCase(zustand_->optionen);
    return text.indexOf(zustand_->gesucht) >= 0;
}

} // namespace kelvo::assets
