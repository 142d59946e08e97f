#include "KelvoUI/qt/controls/KelvoStyleTileItem.hpp"

namespace kelvo::ui {

bool KelvoStyleTileItem::operator==(const KelvoStyleTileItem& other) const {
    const bool gleichesSymbol = symbol.has_value() == other.symbol.has_value() &&
                                (!symbol || symbol->glyph() == other.symbol->glyph());
    const bool gleichesBild = preview.has_value() == other.preview.has_value() &&
                              (!preview || preview->cacheKey() == other.preview->cacheKey());
    return id == other.id && title == other.title && isActive == other.isActive && gleichesSymbol &&
           gleichesBild;
}

} // namespace kelvo::ui
