#include "KelvoAssetKit/qt/GrundbestandSection/GrundbestandRaster.hpp"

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
        alt->deleteLater();
    zellen_ = std::move(zellen);
    for (QWidget* zelle : zellen_) {
        zelle->setParent(this);
        zelle->show();
    }
    ordne();
    updateGeometry();
}

int GrundbestandRaster::spalten(double breite) {
    if (!(breite > 0)) return 1;
    return std::max(
        1, static_cast<int>(std::floor((breite + zellenAbstand) / grundbestand_raster::spaltenSchritt)));
}

int GrundbestandRaster::zeilenHoehe() const {
    int hoehe = 0;
    for (const QWidget* zelle : zellen_)
        hoehe = std::max(hoehe, zelle->sizeHint().expandedTo(zelle->minimumSize()).height());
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

void GrundbestandRaster::ordne() {
    const int s = spalten(width());
    // Flexible columns share what the gaps leave; each cell sits in its column's middle.
    const double spaltenBreite = std::max(0.0, (width() - (s - 1) * zellenAbstand) / double(s));
    const int hoehe = zeilenHoehe();
    for (std::size_t i = 0; i < zellen_.size(); ++i) {
        const int spalte = static_cast<int>(i) % s;
        const int zeile = static_cast<int>(i) / s;
        QWidget* zelle = zellen_[i];
        const QSize groesse = zelle->sizeHint().expandedTo(zelle->minimumSize());
        const double links = spalte * (spaltenBreite + zellenAbstand) + (spaltenBreite - groesse.width()) / 2;
        zelle->setGeometry(static_cast<int>(std::lround(links)), zeile * (hoehe + zellenAbstand),
                           groesse.width(), hoehe);
    }
}

} // namespace kelvo::assets
