// The scrolling container of one inspector column: rows in a column 6 px apart with 6 px around
// them, on the theme's secondary background.
#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace kelvo::ui {

class Inspector : public QWidget {
    Q_OBJECT
public:
    explicit Inspector(QWidget* parent = nullptr);

    // Rows are added in order from the top.
    void addRow(QWidget* row);
    QWidget* inhalt() const { return inhalt_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* scroll_;
    QWidget* inhalt_;
    QVBoxLayout* zeilen_;
};

} // namespace kelvo::ui
