// A 1 × 16 separator between groups of a floating bar.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class PropertyBarDivider : public QWidget {
    Q_OBJECT
public:
    explicit PropertyBarDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
