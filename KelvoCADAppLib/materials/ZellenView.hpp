// The square drawing surface of the cell editor. It stands for one pattern cell: its width spans the
// cell size, x to the right and y upwards as in plans, so what the user draws is stored the right way
// up. A press starts a drag; the release hands the element the current tool makes of it to `onZug`.
// No rubber band, snapping or clamping: a release outside the surface gives coordinates beyond the
// cell. It paints only its 1-point frame.
#pragma once

#include "KelvoCADAppLib/materials/CADMusterEditorLogik.hpp"

#include <functional>
#include <optional>

#include <QWidget>

namespace kelvo::app {

class ZellenView : public QWidget {
    Q_OBJECT
public:
    explicit ZellenView(QWidget* parent = nullptr);

    CADMusterEditorLogik logik{CADMusterEditorLogik::Werkzeug::linie};
    std::function<void(std::optional<cad::CADMuster::Element>)> onZug = [](auto) {};
    double zellenGroesse = cad::CADMuster::vorgabeZelleMm;

    // The press point of the drag in progress, in cell millimetres.
    const std::optional<cad::CADPoint>& zugAnfang() const { return zugAnfang_; }
    // A point of the surface (y down) in cell millimetres (y up); the height plays no part.
    cad::CADPoint zelle(const QPointF& p) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<cad::CADPoint> zugAnfang_;
};

} // namespace kelvo::app
