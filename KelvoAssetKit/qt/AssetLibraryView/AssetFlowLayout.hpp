// Items left to right, wrapping to a new line where the width runs out; lines are as tall as their
// tallest item.
#pragma once

#include <QLayout>
#include <QList>

namespace kelvo::assets {

class AssetFlowLayout : public QLayout {
public:
    explicit AssetFlowLayout(int abstand, QWidget* parent = nullptr);
    ~AssetFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int ordne(const QRect& rect, bool setzen) const;

    QList<QLayoutItem*> items_;
    int abstand_;
};

} // namespace kelvo::assets
