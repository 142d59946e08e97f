// The plan preview of the roof designer: the outline with overhang, the roof outline and its ridge and
// hips, scaled so the whole fills 90 % of the tighter direction, centred, plan y pointing up.
#pragma once

#include "KelvoCAD/model/CADDach.hpp"

#include <QLineF>
#include <QPolygonF>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <vector>

namespace kelvo::app {

class DachDesignerVorschau : public QWidget {
    Q_OBJECT
public:
    // What is drawn, in widget coordinates.
    struct Zeichnung {
        QPolygonF ueberstand;
        QPolygonF umriss;
        std::vector<QLineF> grate;
    };
    // None when the roof spans 1 mm or less in x or y (with its overhang) or the canvas is empty.
    static std::optional<Zeichnung> zeichnung(const cad::CADDach& dach, QSizeF leinwand);

    explicit DachDesignerVorschau(QWidget* parent = nullptr);

    void setDach(const cad::CADDach& dach);
    const cad::CADDach& dach() const { return dach_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    cad::CADDach dach_{
        UUID(), UUID(), UUID(),       "",          cad::CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 0,
        0,      0,      std::nullopt, std::nullopt};
};

} // namespace kelvo::app
