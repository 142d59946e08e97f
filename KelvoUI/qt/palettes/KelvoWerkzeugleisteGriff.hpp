// The drag handle on top of the tool palette: a small capsule in a 14 px row. A drag (from 3 px on)
// reports its translation in screen terms, a double click asks for the other column count, and
// accessibility offers docking left or right and the column toggle as named actions.
#pragma once

#include <functional>
#include <optional>

#include <QPointF>
#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {

class KelvoWerkzeugleisteGriff : public QWidget, public KelvoZugang {
    Q_OBJECT
public:
    static constexpr double zugSchwelle = 3;

    struct Aktionen {
        // Translation of a drag in progress; none when it ended.
        std::function<void(std::optional<QPointF>)> zieht;
        std::function<void(QPointF)> abgelegt;
        std::function<void()> spaltenWechseln;
        std::function<void()> linksAndocken;
        std::function<void()> rechtsAndocken;
    };

    explicit KelvoWerkzeugleisteGriff(Aktionen aktionen, QWidget* parent = nullptr);

    bool ziehtGerade() const { return gezogen_; }

    QAccessible::Role zugangsRolle() const override { return QAccessible::Button; }
    QStringList zugangsAktionen() const override;
    void zugangsAktion(const QString& name) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Aktionen aktionen_;
    std::optional<QPointF> druck_;
    bool gezogen_ = false;
};

} // namespace kelvo::ui
