// The plain top toolbar: items from the leading edge, 6 apart, a flexible space after them, 9 of
// padding at both ends, 38 tall on the primary background with a separator line along the bottom.
#pragma once

#include <vector>

#include <QWidget>

namespace kelvo::ui {

class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoehe = 38;

    explicit Toolbar(const std::vector<QWidget*>& content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
