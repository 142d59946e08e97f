/*
 * Arranges equally sized tiles row by row, deriving the column count and tile width from the inner
 * width. The height calculation and the placement use the same column count, so the reported
 * height matches the rows laid out. Adding or taking an item invalidates the layout.
 */
#include "KelvoUI/qt/start/VorlagenRasterLayout.hpp"

#include <QWidget>

#include <algorithm>

namespace kelvo::ui {

VorlagenRasterLayout::VorlagenRasterLayout(int kachelHoehe, QWidget* parent)
    : QLayout(parent)
    , kachelHoehe_(kachelHoehe) {
    setContentsMargins(0, 0, 0, 0);
}

VorlagenRasterLayout::~VorlagenRasterLayout() {
    // The layout owns its items until takeAt hands one to the caller, who must then delete it.
    for (QLayoutItem* eintrag : eintraege_)
        delete eintrag;
}

int VorlagenRasterLayout::spalten(int breite) {
    // n tiles need n · 160 + (n − 1) · 12, hence the extra gap before dividing: 504 gives 516 /
    // 172 = 3 columns, 503 gives 2. Narrower than one tile still gives one column.
    return std::max(1, (breite + spaltenAbstand) / (minBreite + spaltenAbstand));
}

int VorlagenRasterLayout::kachelBreite(int breite) {
    const int n = spalten(breite);
    // A width of 600 gives three tiles of (600 − 24) / 3 = 192. In a single column below 160 the
    // tile shrinks with the space.
    return std::clamp((breite - (n - 1) * spaltenAbstand) / n, 1, maxBreite);
}

void VorlagenRasterLayout::addItem(QLayoutItem* item) {
    eintraege_.push_back(item);
    invalidate();
}

QLayoutItem* VorlagenRasterLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return eintraege_[static_cast<size_t>(index)];
}

QLayoutItem* VorlagenRasterLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* eintrag = eintraege_[static_cast<size_t>(index)];
    eintraege_.erase(eintraege_.begin() + index);
    invalidate();
    return eintrag;
}

int VorlagenRasterLayout::hoeheInnen(int breite) const {
    // Without this, zero rows would yield a height of −9.
    if (eintraege_.empty()) return 0;
    const int n = spalten(breite);
    // Rounds up, so seven tiles in three columns take three rows.
    const int zeilen = (count() + n - 1) / n;
    return zeilen * kachelHoehe_ + (zeilen - 1) * zeilenAbstand;
}

int VorlagenRasterLayout::heightForWidth(int breite) const {
    const QMargins r = contentsMargins();
    return hoeheInnen(breite - r.left() - r.right()) + r.top() + r.bottom();
}

QSize VorlagenRasterLayout::minimumSize() const {
    const QMargins r = contentsMargins();
    // One column fits at this width, so the height is that of all tiles stacked.
    return {minBreite + r.left() + r.right(), heightForWidth(minBreite + r.left() + r.right())};
}

QSize VorlagenRasterLayout::sizeHint() const {
    const QMargins r = contentsMargins();
    const int breite = maxBreite + r.left() + r.right();
    return {breite, heightForWidth(breite)};
}

void VorlagenRasterLayout::setGeometry(const QRect& rahmen) {
    QLayout::setGeometry(rahmen);
    const QRect innen = rahmen.marginsRemoved(contentsMargins());
    const int n = spalten(innen.width());
    const int breite = kachelBreite(innen.width());
    for (int i = 0; i < count(); ++i) {
        const int x = innen.x() + (i % n) * (breite + spaltenAbstand);
        const int y = innen.y() + (i / n) * (kachelHoehe_ + zeilenAbstand);
        eintraege_[static_cast<size_t>(i)]->setGeometry(QRect(x, y, breite, kachelHoehe_));
    }
}

} // namespace kelvo::ui
