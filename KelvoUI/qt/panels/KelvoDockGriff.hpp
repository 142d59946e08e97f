// The panel grip: two short vertical bars in a 14 × 18 frame with the tooltip and accessible name of
// "panel.grip". Given a payload it starts a drag of that plain text.
#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace kelvo::ui {

class KelvoDockGriff : public QWidget {
    Q_OBJECT
public:
    explicit KelvoDockGriff(QWidget* parent = nullptr);

    // The text a drag carries; none leaves the grip inert.
    void setZiehText(const std::optional<QString>& text) { ziehText_ = text; }
    const std::optional<QString>& ziehText() const { return ziehText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<QString> ziehText_;
    std::optional<QPoint> druck_;
};

} // namespace kelvo::ui
