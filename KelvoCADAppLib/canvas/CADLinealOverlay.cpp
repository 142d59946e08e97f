/*
 * Lays two ruler strips and a corner square over the canvas. Each call of setze turns the canvas
 * transform into the rulers' own scale, unit and origin, then places and shows or hides the
 * strips. The ruler children draw themselves; paintEvent fills only the corner they leave free.
 */
#include "KelvoCADAppLib/canvas/CADLinealOverlay.hpp"

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

using ui::MeasurementUnit;
using ui::RulerScale;

CADLinealOverlay::CADLinealOverlay(QWidget* parent)
    : QWidget(parent)
    , horizontal_(new RulerScale(RulerScale::Axis::horizontal, MeasurementUnit::millimeters, 1, 0,
                                 std::nullopt, false, std::nullopt, 1, this))
    , vertikal_(new RulerScale(RulerScale::Axis::vertical, MeasurementUnit::millimeters, 1, 0, std::nullopt,
                               true, std::nullopt, 1, this)) {
    setObjectName(QStringLiteral("lineale"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    horizontal_->setAttribute(Qt::WA_TransparentForMouseEvents);
    vertikal_->setAttribute(Qt::WA_TransparentForMouseEvents);
    horizontal_->setObjectName(QStringLiteral("lineal.horizontal"));
    vertikal_->setObjectName(QStringLiteral("lineal.vertikal"));
}

void CADLinealOverlay::setze(const ZeichenTransform& t, QSizeF groesse,
                             cad::CADVorlagenWerte::Einheiten einheit) {
    // RulerScale gets a factor relative to 72 points per inch: 72 / 25.4 is about 2.835 points per
    // millimetre, so a punkteProMM of 5.67 gives a scale of about 2.
    const double scale = t.punkteProMM / punkteJeMillimeter;
    MeasurementUnit unit = MeasurementUnit::millimeters;
    // Stays empty for mm and cm and is still passed on below, which clears the value left from an
    // earlier call in metres.
    std::optional<double> proEinheit;
    double faktor = 1;
    switch (einheit) {
    case cad::CADVorlagenWerte::Einheiten::mm:
        break;
    case cad::CADVorlagenWerte::Einheiten::cm:
        unit = MeasurementUnit::centimeters;
        break;
    case cad::CADVorlagenWerte::Einheiten::m:
        proEinheit = 100 * t.punkteProMM; // one ruler unit is 100 mm, labelled in metres
        // Ten units of 100 mm make one metre: at 0.05 points per mm a unit is 5 points long, and
        // unit 10 reads 10 * 0.1 = 1.
        faktor = 0.1;
        break;
    }
    for (RulerScale* lineal : {horizontal_, vertikal_}) {
        lineal->setUnit(unit);
        lineal->setScale(scale);
        lineal->setPunkteProEinheit(proEinheit);
        lineal->setBeschriftungsFaktor(faktor);
    }
    // Each ruler starts dicke points into the overlay, so the origin moves back by that much: an
    // offset.x of 120 lies at 100 in the horizontal ruler.
    horizontal_->setOriginOffset(t.offset.x - dicke);
    vertikal_->setOriginOffset(t.offset.y - dicke);
    const int breite = static_cast<int>(std::lround(groesse.width()));
    const int hoehe = static_cast<int>(std::lround(groesse.height()));
    setGeometry(0, 0, breite, hoehe);
    horizontal_->setGeometry(dicke, 0, std::max(breite - dicke, 0), dicke);
    vertikal_->setGeometry(0, dicke, dicke, std::max(hoehe - dicke, 0));
    // A zero extent would leave the old strip on screen.
    horizontal_->setVisible(breite > dicke);
    vertikal_->setVisible(hoehe > dicke);
}

void CADLinealOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(ecke(), ui::qColor(ui::DesignTokens::Color::backgroundSecondary(ui::kelvoTheme(this))));
}

} // namespace kelvo::app
