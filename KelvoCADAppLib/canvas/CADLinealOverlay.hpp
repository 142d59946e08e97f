// Rulers along the canvas' top and left edges with a square in the corner, in the document's unit:
// zero at the model origin, values growing right and up. Clicks pass through to the canvas.
#pragma once

#include "KelvoCAD/model/CADVorlagenWerte.hpp"
#include "KelvoCADAppLib/canvas/ZeichenTransform.hpp"
#include "KelvoUI/qt/canvas/RulerScale.hpp"

#include <QWidget>

namespace kelvo::app {

class CADLinealOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int dicke = 20;
    // Points in one millimetre at scale 1.
    static constexpr double punkteJeMillimeter = 72.0 / 25.4;

    explicit CADLinealOverlay(QWidget* parent = nullptr);

    // Follows the canvas: its transform, its size in points and the document's effective unit.
    void setze(const ZeichenTransform& t, QSizeF groesse, cad::CADVorlagenWerte::Einheiten einheit);

    ui::RulerScale* horizontal() const { return horizontal_; }
    ui::RulerScale* vertikal() const { return vertikal_; }
    QRect ecke() const { return {0, 0, dicke, dicke}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::RulerScale* horizontal_;
    ui::RulerScale* vertikal_;
};

} // namespace kelvo::app
