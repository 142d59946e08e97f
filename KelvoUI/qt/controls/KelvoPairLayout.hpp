// Two widgets in two equal columns 4 apart when the row is at least 200 wide, else stacked 4 apart.
#pragma once

#include <QLayout>

namespace kelvo::ui {

class KelvoPairLayout : public QLayout {
    Q_OBJECT
public:
    static constexpr int umbruch = 200;
    static constexpr int abstand = 4;

    explicit KelvoPairLayout(QWidget* parent = nullptr);
    ~KelvoPairLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // 200 wide, as high as the taller item in its 98-wide column.
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    static int hoehe(const QLayoutItem* item, int breite);
    QList<QLayoutItem*> items_;
};

} // namespace kelvo::ui
