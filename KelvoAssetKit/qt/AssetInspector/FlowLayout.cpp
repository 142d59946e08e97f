#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kelvo::assets {

FlowResult FlowResult::arrange(double maxWidth, const std::vector<QSizeF>& sizes, double spacing) {
    FlowResult result;
    result.positions.reserve(sizes.size());
    double x = 0, y = 0, rowHeight = 0;
    for (const auto& size : sizes) {
        if (x > 0 && x + size.width() > maxWidth) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.positions.emplace_back(x, y);
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    result.size = QSizeF(maxWidth, y + rowHeight);
    return result;
}

FlowLayout::FlowLayout(double spacing, QWidget* parent)
    : QLayout(parent)
    , spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setFlowSpacing(double spacing) {
    spacing_ = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    invalidate();
    return items_.takeAt(index);
}

std::vector<QLayoutItem*> FlowLayout::visibleItems() const {
    std::vector<QLayoutItem*> out;
    for (auto* item : items_)
        if (!item->isEmpty()) out.push_back(item);
    return out;
}

FlowResult FlowLayout::result(double maxWidth) const {
    std::vector<QSizeF> sizes;
    for (auto* item : visibleItems())
        sizes.emplace_back(item->sizeHint());
    return FlowResult::arrange(maxWidth, sizes, spacing_);
}

int FlowLayout::heightForWidth(int width) const {
    const auto m = contentsMargins();
    const int inner = std::max(0, width - m.left() - m.right());
    return static_cast<int>(std::ceil(result(inner).size.height())) + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const {
    const auto m = contentsMargins();
    const auto measured = result(0).size;
    return QSize(static_cast<int>(std::ceil(measured.width())),
                 static_cast<int>(std::ceil(measured.height()))) +
           QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
    const auto m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const auto items = visibleItems();
    const auto placed = result(inner.width());
    for (size_t i = 0; i < items.size(); ++i) {
        const QPoint at(inner.x() + static_cast<int>(std::lround(placed.positions[i].x())),
                        inner.y() + static_cast<int>(std::lround(placed.positions[i].y())));
        items[i]->setGeometry(QRect(at, items[i]->sizeHint()));
    }
}

} // namespace kelvo::assets
