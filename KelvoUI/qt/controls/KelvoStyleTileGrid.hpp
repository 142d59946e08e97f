// Style tiles in fixed 56 px columns, 10 apart both ways, reporting both tile actions by item id.
// A new item list keeps the tiles of ids it still holds (and so their hover state).
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoStyleTileItem.hpp"

class QGridLayout;

namespace kelvo::ui {

class KelvoStyleTile;

class KelvoStyleTileGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int abstand = 10;

    // `columns` below 1 counts as 1.
    KelvoStyleTileGrid(std::vector<KelvoStyleTileItem> items, int columns,
                       std::function<void(const QString&)> onOpen,
                       std::function<void(const QString&)> onToggle, QWidget* parent = nullptr);

    // The width an owner reserves for n columns (at least one): 56 n + spacing (n − 1).
    static double width(int columns, double spacing);
    using QWidget::width;

    int columns() const { return columns_; }
    const std::vector<KelvoStyleTileItem>& items() const { return items_; }
    void setItems(std::vector<KelvoStyleTileItem> items);
    // In display order.
    const std::vector<KelvoStyleTile*>& tiles() const { return tiles_; }

private:
    void ordne();

    std::vector<KelvoStyleTileItem> items_;
    int columns_;
    std::function<void(const QString&)> onOpen_;
    std::function<void(const QString&)> onToggle_;
    QGridLayout* raster_ = nullptr;
    std::vector<KelvoStyleTile*> tiles_;
};

} // namespace kelvo::ui
