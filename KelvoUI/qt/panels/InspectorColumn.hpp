// A resizable inspector column: an Inspector with a 6 px drag handle along its left edge. Dragging
// left widens, right narrows, within 220…560; the width is remembered per column id when a drag
// ends or an accessibility step changes it.
#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "KelvoUI/qt/controls/KelvoZugang.hpp"

namespace kelvo::ui {

class Inspector;
class InspectorColumn;
class InspectorColumnWidths;

class InspectorColumnGriff : public QWidget, public KelvoZugang {
    Q_OBJECT
public:
    static constexpr int breite = 6;
    explicit InspectorColumnGriff(InspectorColumn* spalte);

    bool griffAktiv() const { return griffAktiv_; }

    QAccessible::Role zugangsRolle() const override { return QAccessible::Slider; }
    QStringList zugangsAktionen() const override;
    void zugangsAktion(const QString& name) override;
    std::optional<double> zugangsZahl() const override;
    double zugangsMinimum() const override;
    double zugangsMaximum() const override;
    double zugangsSchritt() const override { return 20; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InspectorColumn* spalte_;
    bool griffAktiv_ = false;
    std::optional<double> druckX_;
};

class InspectorColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr double minimum = 220;
    static constexpr double maximum = 560;
    static constexpr double vorgabe = 280;

    // Starts at the remembered width of `id` in the shared store (unclamped), else 280.
    explicit InspectorColumn(const std::string& id, QWidget* parent = nullptr);
    // The same with a store of the caller's (tests keep their own).
    InspectorColumn(const std::string& id, InspectorColumnWidths& breiten, QWidget* parent = nullptr);

    const std::string& id() const { return id_; }
    double breite() const { return breite_; }
    Inspector* inspector() const { return inspector_; }
    InspectorColumnGriff* griff() const { return griff_; }

    // A drag step: `verschiebung` is the pointer's horizontal travel since the drag began.
    void ziehe(double verschiebung);
    // The drag ended: the width is stored.
    void zugEnde();
    bool ziehtGerade() const { return breiteBeimGriff_.has_value(); }
    // Accessibility steps of 20 px, stored at once.
    void schritt(int richtung);
    void setzeBreiteGespeichert(double breite);

private:
    void setzeBreite(double breite);

    std::string id_;
    InspectorColumnWidths& breiten_;
    double breite_;
    std::optional<double> breiteBeimGriff_;
    InspectorColumnGriff* griff_;
    Inspector* inspector_;
};

} // namespace kelvo::ui
