// The 8 px divider between a side column and the canvas: dragging changes the column's width within
// its range, a double-click restores the default, accessibility adjusts it in steps of 20. A stored
// width outside the range stays until the handle writes one.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {

class ResizeHandle : public QWidget, public KelvoZugang {
    Q_OBJECT
public:
    static constexpr int breite = 8;
    static constexpr double schritt = 20;

    // `lesen` and `schreiben` are the column's width in the panel state.
    ResizeHandle(std::function<double()> lesen, std::function<void(double)> schreiben, double minWidth,
                 double maxWidth, double defaultWidth, bool isInverted, QWidget* parent = nullptr);

    // The width a drag by `dx` to the right gives from `start`, clamped to the range.
    static double gezogeneBreite(double start, double dx, double minWidth, double maxWidth, bool isInverted);

    void erhoehen();
    void verringern();
    void zuruecksetzen();

    QSize sizeHint() const override { return {breite, 0}; }
    QAccessible::Role zugangsRolle() const override { return QAccessible::Slider; }
    // The width as a whole number, the fraction dropped.
    QString zugangsWert() const override;
    QStringList zugangsAktionen() const override;
    void zugangsAktion(const QString& name) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<double()> lesen_;
    std::function<void(double)> schreiben_;
    double minWidth_;
    double maxWidth_;
    double defaultWidth_;
    bool isInverted_;
    std::optional<QPointF> druck_;
    std::optional<double> dragStart_;
};

} // namespace kelvo::ui
