#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandRaster.hpp"

#include <QPaintEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kelvo::assets {

namespace grundbestand_raster {
constexpr int zellenBreite = 80;
constexpr int spaltenSchritt = zellenBreite + GrundbestandRaster::zellenAbstand;
} // namespace grundbestand_raster

GrundbestandRaster::GrundbestandRaster(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

void GrundbestandRaster::setZellen(std::vector<QWidget*> zellen) {
    for (QWidget* alt : zellen_)
        if (alt) alt->deleteLater();
    macher_ = {};
    zellen_ = std::move(zellen);
    for (QWidget* zelle : zellen_) {
        zelle->setParent(this);
        zelle->show();
    }
    ordne();
    updateGeometry();
}

void GrundbestandRaster::setZellen(std::size_t anzahl, Macher macher) {
    for (QWidget* alt : zellen_)
        if (alt) alt->deleteLater();
    zellen_.assign(anzahl, nullptr);
    macher_ = std::move(macher);
    if (anzahl > 0) {
        zellen_[0] = macher_(0);
        zellen_[0]->setParent(this);
        zellen_[0]->show();
    }
    ordne();
    updateGeometry();
    update();
}

std::size_t GrundbestandRaster::gebauteZellen() const {
    return static_cast<std::size_t>(
        std::count_if(zellen_.begin(), zellen_.end(), [](QWidget* z) { return z; }));
}

int GrundbestandRaster::spalten(double breite) {
    if (!(breite > 0)) return 1;
    return std::max(
        1, static_cast<int>(std::floor((breite + zellenAbstand) / grundbestand_raster::spaltenSchritt)));
}

int GrundbestandRaster::zeilenHoehe() const {
    int hoehe = 0;
    for (const QWidget* zelle : zellen_)
        if (zelle) hoehe = std::max(hoehe, zelle->sizeHint().expandedTo(zelle->minimumSize()).height());
    return hoehe;
}

int GrundbestandRaster::heightForWidth(int breite) const {
    const int n = static_cast<int>(zellen_.size());
    const int s = spalten(breite);
    const int zeilen = (n + s - 1) / s;
    const int inhalt = zeilen == 0 ? 0 : zeilen * zeilenHoehe() + (zeilen - 1) * zellenAbstand;
    return std::max(mindestHoehe, inhalt);
}

QSize GrundbestandRaster::sizeHint() const {
    const int breite = 2 * grundbestand_raster::spaltenSchritt - zellenAbstand;
    return {breite, heightForWidth(breite)};
}

QSize GrundbestandRaster::minimumSizeHint() const {
    return {grundbestand_raster::zellenBreite, mindestHoehe};
}

void GrundbestandRaster::resizeEvent(QResizeEvent*) {
    ordne();
}

void GrundbestandRaster::paintEvent(QPaintEvent* event) {
    if (!macher_) return;
    // Cells are children: they are made after this paint, which then paints them in turn.
    geplant_ = geplant_.united(event->rect());
    if (bauGeplant_) return;
    bauGeplant_ = true;
    QPointer<GrundbestandRaster> selbst(this);
    QMetaObject::invokeMethod(
        this,
        [selbst] {
            if (!selbst) return;
            selbst->bauGeplant_ = false;
            const QRect bereich = selbst->geplant_;
            selbst->geplant_ = {};
            selbst->baue(bereich);
        },
        Qt::QueuedConnection);
}

void GrundbestandRaster::baue(const QRect& bereich) {
    const int hoehe = zeilenHoehe();
    if (!macher_ || hoehe <= 0 || bereich.isEmpty()) return;
    const int s = spalten(width());
    const int schritt = hoehe + zellenAbstand;
    // One row ahead on each side, so scrolling shows made cells.
    const int erste = std::max(0, bereich.top() / schritt - 1);
    const int letzte = bereich.bottom() / schritt + 1;
    const double spaltenBreite = std::max(0.0, (width() - (s - 1) * zellenAbstand) / double(s));
    for (int zeile = erste; zeile <= letzte; ++zeile)
        for (int spalte = 0; spalte < s; ++spalte) {
            const auto index = static_cast<std::size_t>(zeile * s + spalte);
            if (index >= zellen_.size()) return;
            if (zellen_[index]) continue;
            zellen_[index] = macher_(index);
            zellen_[index]->setParent(this);
            platziere(index, spaltenBreite, hoehe);
            zellen_[index]->show();
        }
}

void GrundbestandRaster::platziere(std::size_t i, double spaltenBreite, int hoehe) {
    const int s = spalten(width());
    const int spalte = static_cast<int>(i) % s;
    const int zeile = static_cast<int>(i) / s;
    QWidget* zelle = zellen_[i];
    const QSize groesse = zelle->sizeHint().expandedTo(zelle->minimumSize());
    const double links = spalte * (spaltenBreite + zellenAbstand) + (spaltenBreite - groesse.width()) / 2;
    zelle->setGeometry(static_cast<int>(std::lround(links)), zeile * (hoehe + zellenAbstand), groesse.width(),
                       hoehe);
}

void GrundbestandRaster::ordne() {
    const int s = spalten(width());
    // Flexible columns share what the gaps leave; each cell sits in its column's middle.
    const double spaltenBreite = std::max(0.0, (width() - (s - 1) * zellenAbstand) / double(s));
    const int hoehe = zeilenHoehe();
    for (std::size_t i = 0; i < zellen_.size(); ++i)
        if (zellen_[i]) platziere(i, spaltenBreite, hoehe);
}

} // namespace kelvo::assets
