/*
 * Arranges its items by the width it is given. heightForWidth and setGeometry switch form at the
 * same `umbruch` and measure items through the same `hoehe`, so the height asked for fits what is
 * then placed; change both together.
 */
#include "KelvoUI/qt/controls/KelvoPairLayout.hpp"

#include <algorithm>

namespace kelvo::ui {

KelvoPairLayout::KelvoPairLayout(QWidget* parent)
    : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items until takeAt hands them out; its null on an empty list ends the loop.
KelvoPairLayout::~KelvoPairLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void KelvoPairLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int KelvoPairLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* KelvoPairLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* KelvoPairLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int KelvoPairLayout::hoehe(const QLayoutItem* item, int breite) {
    if (item->hasHeightForWidth()) return item->heightForWidth(breite);
    return item->sizeHint().height();
}

QSize KelvoPairLayout::sizeHint() const {
    return {umbruch, heightForWidth(umbruch)};
}

QSize KelvoPairLayout::minimumSize() const {
    // A larger minimum width could keep the row from getting narrow enough to stack.
    return {0, 0};
}

int KelvoPairLayout::heightForWidth(int width) const {
    // Without this the stacked sum below would give -4 for no items.
    if (items_.isEmpty()) return 0;
    if (width >= umbruch) {
        // Whole pixels: width 301 gives (301 - 4) / 2 = 148 a column and leaves one pixel over.
        const int spalte = (width - abstand) / 2;
        int h = 0;
        for (const QLayoutItem* item : items_)
            h = std::max(h, hoehe(item, spalte));
        return h;
    }
    int h = 0;
    for (const QLayoutItem* item : items_)
        h += hoehe(item, width);
    return h + abstand * static_cast<int>(items_.size() - 1);
}

void KelvoPairLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (rect.width() >= umbruch) {
        const int spalte = (rect.width() - abstand) / 2;
        for (int i = 0; i < items_.size(); ++i) {
            const int x = rect.x() + (spalte + abstand) * i;
            // Each keeps its own height, at most the row's, from the top.
            const int h = std::min(rect.height(), hoehe(items_[i], spalte));
            items_[i]->setGeometry(QRect(x, rect.y(), spalte, h));
        }
        return;
    }
    int y = rect.y();
    for (QLayoutItem* item : items_) {
        const int h = hoehe(item, rect.width());
        // Unlike the columns, stacked items keep their full height even if the rect is shorter.
        item->setGeometry(QRect(rect.x(), y, rect.width(), h));
        y += h + abstand;
    }
}

} // namespace kelvo::ui
