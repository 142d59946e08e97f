#include "KelvoAssetKit/qt/AssetLibraryView/AssetFlowLayout.hpp"

#include <QWidget>

#include <algorithm>

namespace kelvo::assets {

AssetFlowLayout::AssetFlowLayout(int abstand, QWidget* parent)
    : QLayout(parent)
    , abstand_(abstand) {
    setContentsMargins(0, 0, 0, 0);
}

AssetFlowLayout::~AssetFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void AssetFlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* AssetFlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AssetFlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int AssetFlowLayout::heightForWidth(int breite) const {
    return ordne(QRect(0, 0, breite, 0), false);
}

QSize AssetFlowLayout::minimumSize() const {
    QSize groesse;
    for (const QLayoutItem* item : items_)
        groesse = groesse.expandedTo(item->minimumSize());
    return groesse;
}

QSize AssetFlowLayout::sizeHint() const {
    int breite = 0;
    int hoehe = 0;
    for (const QLayoutItem* item : items_) {
        if (breite > 0) breite += abstand_;
        breite += item->sizeHint().width();
        hoehe = std::max(hoehe, item->sizeHint().height());
    }
    return {breite, hoehe};
}

void AssetFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    ordne(rect, true);
}

int AssetFlowLayout::ordne(const QRect& rect, bool setzen) const {
    int x = rect.x();
    int y = rect.y();
    int zeilenHoehe = 0;
    for (QLayoutItem* item : items_) {
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize groesse = item->sizeHint();
        if (x > rect.x() && x + groesse.width() > rect.right() + 1) {
            x = rect.x();
            y += zeilenHoehe + abstand_;
            zeilenHoehe = 0;
        }
        if (setzen) item->setGeometry(QRect(QPoint(x, y), groesse));
        x += groesse.width() + abstand_;
        zeilenHoehe = std::max(zeilenHoehe, groesse.height());
    }
    return y + zeilenHoehe - rect.y();
}

} // namespace kelvo::assets
