// The plan drawing of one catalogue symbol, fitted into the widget with 6 points free on every side:
// the insertion point at the centre, y up. Looked up anew on every paint; no state, no input.
#pragma once

#include "KelvoCAD/model/CADSymbolGrafik.hpp"

#include <optional>
#include <string>

#include <QWidget>

namespace kelvo::app {

class CADSymbolGrafikVorschau : public QWidget {
    Q_OBJECT
public:
    explicit CADSymbolGrafikVorschau(std::string symbolId, QWidget* parent = nullptr);
    // A given drawing instead of a catalogue id's.
    explicit CADSymbolGrafikVorschau(cad::CADSymbolGrafik::Grafik grafik, QWidget* parent = nullptr);

    const std::string& symbolId() const { return symbolId_; }
    void setzeSymbolId(std::string symbolId);

    // Width and height in millimetres of what the drawing covers (arcs as whole circles, each side at
    // least 1); none for a drawing without a point.
    static std::optional<std::pair<double, double>> umschlag(const cad::CADSymbolGrafik::Grafik& grafik);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbolId_;
    std::optional<cad::CADSymbolGrafik::Grafik> eigene_;
};

} // namespace kelvo::app
