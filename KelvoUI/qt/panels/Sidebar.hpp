// The container of a sidebar column: its content in one column 6 px apart with 6 px around it, at the
// top left, on the theme's secondary background; scrolling vertically or fixed.
#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kelvo::ui {

class Sidebar : public QWidget {
    Q_OBJECT
public:
    explicit Sidebar(bool isScrollable, QWidget* parent = nullptr);

    bool isScrollable() const { return scroll_ != nullptr; }
    void addWidget(QWidget* widget);
    // The column that holds the content.
    QWidget* spalte() const { return spalte_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void lege();

    QScrollArea* scroll_ = nullptr;
    QWidget* spalte_;
    QVBoxLayout* zeilen_;
};

} // namespace kelvo::ui
