// The stock library's grid: as many 88-point columns as the width holds (at least one), cells of 80
// points centred in them, 8 points between rows, and never less than 176 points high. Cells given by a
// maker are built only when their row comes into view (one row ahead), so a long category costs only
// what is shown.
#pragma once

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

namespace kelvo::assets {

class GrundbestandRaster : public QWidget {
    Q_OBJECT
public:
    static constexpr int zellenAbstand = 8;
    static constexpr int mindestHoehe = 176;
    using Macher = std::function<QWidget*(std::size_t index)>;

    explicit GrundbestandRaster(QWidget* parent = nullptr);

    // Takes ownership; the cells keep their order.
    void setZellen(std::vector<QWidget*> zellen);
    // `anzahl` cells of equal size, each made when its row is first in view; the first is made at once
    // to measure the rows.
    void setZellen(std::size_t anzahl, Macher macher);
    // The cells in order; a cell not yet made is null.
    const std::vector<QWidget*>& zellen() const { return zellen_; }
    std::size_t gebauteZellen() const;

    // 1 for a width not above 0, else max(1, ⌊(w + 8) / 88⌋).
    static int spalten(double breite);
    int spalten() const { return spalten(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int zeilenHoehe() const;
    void ordne();
    void platziere(std::size_t index, double spaltenBreite, int hoehe);
    // Makes the missing cells of the rows that meet `bereich` (raster coordinates).
    void baue(const QRect& bereich);

    std::vector<QWidget*> zellen_;
    Macher macher_;
    bool bauGeplant_ = false;
    QRect geplant_;
};

} // namespace kelvo::assets
