// The tile grid of the template picker: as many columns as tiles of at least 160 fit with 12 between
// them, each tile then as wide as the space allows up to 200, leading-aligned, rows 9 apart. Its height
// follows its width.
#pragma once

#include <QLayout>

#include <vector>

namespace kelvo::ui {

class VorlagenRasterLayout : public QLayout {
    Q_OBJECT
public:
    static constexpr int minBreite = 160;
    static constexpr int maxBreite = 200;
    static constexpr int spaltenAbstand = 12;
    static constexpr int zeilenAbstand = 9;

    VorlagenRasterLayout(int kachelHoehe, QWidget* parent = nullptr);
    ~VorlagenRasterLayout() override;

    // At least one column; the width is the layout's inner width.
    static int spalten(int breite);
    static int kachelBreite(int breite);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(eintraege_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rahmen) override;

private:
    int hoeheInnen(int breite) const;

    int kachelHoehe_;
    std::vector<QLayoutItem*> eintraege_;
};

} // namespace kelvo::ui
