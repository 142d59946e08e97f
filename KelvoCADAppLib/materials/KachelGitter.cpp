/*
 * Places the tiles by hand instead of through a layout. New tiles and each resize run ordneAn,
 * while heightForWidth reports a height from the same spaltenFuer and zeilenHoehe, so the space
 * asked for matches the rows placed.
 */
#include "KelvoCADAppLib/materials/KachelGitter.hpp"

#include <algorithm>

namespace kelvo::app {

KachelGitter::KachelGitter(int mindestSpalte, int abstand, QWidget* parent)
    : QWidget(parent)
    , mindestSpalte_(std::max(1, mindestSpalte))
    , abstand_(std::max(0, abstand)) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void KachelGitter::setzeKacheln(std::vector<QWidget*> kacheln) {
    // The old tiles go first, so the new list must not contain any of them.
    for (QWidget* k : kacheln_)
        delete k;
    kacheln_ = std::move(kacheln);
    for (QWidget* k : kacheln_) {
        k->setParent(this);
        // setParent leaves a widget hidden, so each tile has to be shown explicitly.
        k->show();
    }
    updateGeometry();
    // The width may be unchanged, and then no resize event would place the new tiles.
    ordneAn();
}

int KachelGitter::spaltenFuer(int breite) const {
    // n columns need n minimum widths and n - 1 gaps; adding one gap makes that a plain division.
    // With 76 and 10, a width of 300 gives 310 / 86 = 3. A narrower grid still gets one column.
    return std::max(1, (breite + abstand_) / (mindestSpalte_ + abstand_));
}

int KachelGitter::zeilenHoehe() const {
    int h = 0;
    for (const QWidget* k : kacheln_)
        h = std::max(h, k->sizeHint().height());
    return h;
}

int KachelGitter::heightForWidth(int breite) const {
    if (kacheln_.empty()) return 0;
    const int n = static_cast<int>(kacheln_.size());
    const int spalten = spaltenFuer(breite);
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int zeilen = (n + spalten - 1) / spalten;
    return zeilen * zeilenHoehe() + (zeilen - 1) * abstand_;
}

QSize KachelGitter::sizeHint() const {
    const int spalten = std::max(1, std::min<int>(4, static_cast<int>(kacheln_.size())));
    const int breite = spalten * mindestSpalte_ + (spalten - 1) * abstand_;
    return {breite, heightForWidth(breite)};
}

QSize KachelGitter::minimumSizeHint() const {
    return {mindestSpalte_, kacheln_.empty() ? 0 : zeilenHoehe()};
}

void KachelGitter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ordneAn();
}

void KachelGitter::ordneAn() {
    const int spalten = spaltenFuer(width());
    const double zelle = double(width() - (spalten - 1) * abstand_) / spalten;
    const int hoehe = zeilenHoehe();
    for (std::size_t i = 0; i < kacheln_.size(); ++i) {
        const int s = static_cast<int>(i) % spalten;
        const int z = static_cast<int>(i) / spalten;
        QWidget* k = kacheln_[i];
        const QSize g = k->sizeHint();
        // At width 300 with 3 columns and a gap of 10, a cell is 93.33 wide; a tile 72 wide in
        // column 1 starts at 103.33 + 10.67 = 114.
        const double links = s * (zelle + abstand_) + (zelle - g.width()) / 2;
        k->setGeometry(static_cast<int>(links), z * (hoehe + abstand_), g.width(), g.height());
    }
}

} // namespace kelvo::app
