#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include <QFont>
#include <QLabel>
#include <QPalette>

#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <cmath>

namespace kelvo::app {

void inspektorTexteBereit() {
    cad::CADResources::bundle();
}

QString alltagsMass(double mm) {
    const double a = std::abs(mm);
    if (a >= 1000) return inspektorText("cad.schritte.einheit.m", sprachZahl(mm / 1000, 2));
    if (a >= 100) return inspektorText("cad.schritte.einheit.cm", sprachZahl(mm / 10, 0));
    return inspektorText("cad.schritte.einheit.mm", sprachZahl(mm, 0));
}

QString mmSuffix() {
    return QString::fromStdString(ui::suffix(ui::MeasurementUnit::millimeters));
}

QVariant idWert(const std::optional<UUID>& id) {
    return id ? QString::fromStdString(id->uuidString()) : QString();
}

double sechsStellen(double wert) {
    const double gerundet = std::round(wert * 1e6) / 1e6;
    // Beyond about 9e9 the product has no fraction left to round (and may overflow to infinity).
    return std::isfinite(gerundet) ? gerundet : wert;
}

QLabel* nebentext(const QString& text) {
    auto* l = new ui::KelvoThemaText(text, ui::DesignTokens::Typography::caption,
                                     ui::KelvoThemaText::Rolle::textSecondary);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace kelvo::app
