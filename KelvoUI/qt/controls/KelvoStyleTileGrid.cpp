#include "KelvoUI/qt/controls/KelvoStyleTileGrid.hpp"

#include <QGridLayout>

#include <algorithm>

#include "KelvoUI/qt/controls/KelvoStyleTile.hpp"

namespace kelvo::ui {

KelvoStyleTileGrid::KelvoStyleTileGrid(std::vector<KelvoStyleTileItem> items, int columns,
                                       std::function<void(const QString&)> onOpen,
                                       std::function<void(const QString&)> onToggle, QWidget* parent)
    : QWidget(parent)
    , columns_(std::max(columns, 1))
    , onOpen_(std::move(onOpen))
    , onToggle_(std::move(onToggle)) {
    raster_ = new QGridLayout(this);
    raster_->setContentsMargins(0, 0, 0, 0);
    raster_->setHorizontalSpacing(abstand);
    raster_->setVerticalSpacing(abstand);
    raster_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int spalte = 0; spalte < columns_; ++spalte)
        raster_->setColumnMinimumWidth(spalte, KelvoStyleTile::breite);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setItems(std::move(items));
}

double KelvoStyleTileGrid::width(int columns, double spacing) {
    const int n = std::max(columns, 1);
    return KelvoStyleTile::breite * n + spacing * (n - 1);
}

void KelvoStyleTileGrid::setItems(std::vector<KelvoStyleTileItem> items) {
    for (KelvoStyleTile* tile : tiles_)
        raster_->removeWidget(tile);
    std::vector<KelvoStyleTile*> neu;
    neu.reserve(items.size());
    for (const auto& item : items) {
        auto alt = std::find_if(tiles_.begin(), tiles_.end(),
                                [&](KelvoStyleTile* t) { return t != nullptr && t->item().id == item.id; });
        if (alt != tiles_.end()) {
            (*alt)->setItem(item);
            neu.push_back(*alt);
            *alt = nullptr;
            continue;
        }
        const QString id = item.id;
        neu.push_back(new KelvoStyleTile(
            item,
            [this, id] {
                if (onOpen_) onOpen_(id);
            },
            [this, id] {
                if (onToggle_) onToggle_(id);
            },
            this));
    }
    for (KelvoStyleTile* weg : tiles_) {
        if (weg == nullptr) continue;
        // Later, as its own switch may be the one whose click led here.
        weg->hide();
        weg->deleteLater();
    }
    tiles_ = std::move(neu);
    items_ = std::move(items);
    ordne();
}

void KelvoStyleTileGrid::ordne() {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        raster_->addWidget(tiles_[i], static_cast<int>(i) / columns_, static_cast<int>(i) % columns_,
                           Qt::AlignLeft | Qt::AlignTop);
        tiles_[i]->show();
    }
}

} // namespace kelvo::ui
