// One switchable style as a tile shows it. Two items are equal only with the same preview image
// object (Qt's cache key), never by comparing pixels.
#pragma once

#include <optional>
#include <utility>

#include <QImage>
#include <QString>

#include "KelvoUI/qt/controls/KelvoSymbol.hpp"

namespace kelvo::ui {

struct KelvoStyleTileItem {
    KelvoStyleTileItem(QString id, QString title, std::optional<KelvoSymbol> symbol, bool isActive,
                       std::optional<QImage> preview)
        : id(std::move(id))
        , title(std::move(title))
        , symbol(symbol)
        , isActive(isActive)
        , preview(std::move(preview)) {}

    // Unique within one grid; what the grid hands to its callbacks.
    QString id;
    QString title;
    // Shown when there is no preview.
    std::optional<KelvoSymbol> symbol;
    bool isActive;
    // Rendered at two pixels per point (device pixel ratio 2).
    std::optional<QImage> preview;

    bool operator==(const KelvoStyleTileItem& other) const;
};

} // namespace kelvo::ui
