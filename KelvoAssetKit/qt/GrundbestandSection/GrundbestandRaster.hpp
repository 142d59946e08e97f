// The stock library's grid: as many 88-point columns as the width holds (at least one), cells of 80
// points centred in them, 8 points between rows, and never less than 176 points high.
#pragma once

#include <QWidget>

#include <vector>

namespace kelvo::assets {

class GrundbestandRaster : public QWidget {
    Q_OBJECT
public:
    static constexpr int zellenAbstand = 8;
    static constexpr int mindestHoehe = 176;

    explicit GrundbestandRaster(QWidget* parent = nullptr);

    // Takes ownership; the cells keep their order.
    void setZellen(std::vector<QWidget*> zellen);
    const std::vector<QWidget*>& zellen() const { return zellen_; }

    // 1 for a width not above 0, else max(1, ⌊(w + 8) / 88⌋).
    static int spalten(double breite);
    int spalten() const { return spalten(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int zeilenHoehe() const;
    void ordne();

    std::vector<QWidget*> zellen_;
};

} // namespace kelvo::assets
