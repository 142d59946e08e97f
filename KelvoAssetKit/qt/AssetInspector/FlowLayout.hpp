// Places its items left to right and wraps them onto further rows the way words wrap: an item whose
// right edge would pass the width starts a new row, unless it is the first of its row (it then keeps
// x 0 and overflows). The same spacing lies between neighbours and between rows; a row is as tall as
// its tallest item. Every item takes its size hint. Nothing is cached: each pass walks the items once.
#pragma once

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace kelvo::assets {

struct FlowResult {
    QSizeF size; // the width given, whatever the widest row
    std::vector<QPointF> positions;

    // A width of 0 puts every item after the first on a row of its own.
    static FlowResult arrange(double maxWidth, const std::vector<QSizeF>& sizes, double spacing);
};

class FlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit FlowLayout(double spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    double flowSpacing() const { return spacing_; }
    void setFlowSpacing(double spacing);

    // The arrangement for a width, from the items' size hints (hidden widgets take no place).
    FlowResult result(double maxWidth) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Without a width to measure for: width 0, so one item per row; the parent's width places them.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<QLayoutItem*> visibleItems() const;

    double spacing_;
    QList<QLayoutItem*> items_;
};

} // namespace kelvo::assets
