/*
 * Turns sheet format, scale and orientation into display text. The new-sheet title is put together
 * from the same format and orientation texts, so a change to either shows there too.
 */
#include "KelvoCADAppLib/plan/PlanBlattTexte.hpp"

#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

namespace kelvo::app::PlanBlattTexte {

QString format(cad::Blattformat f) {
    return QString::fromStdString(cad::anzeige(f)).toUpper();
}

QString massstab(cad::Massstab m) {
    return QString::fromStdString(cad::anzeige(m));
}

QString ausrichtungName(cad::Ausrichtung a) {
    // Anything but hoch gets the quer text.
    return werkzeugText(a == cad::Ausrichtung::hoch ? "cad.plan.ausrichtungName.hoch"
                                                    : "cad.plan.ausrichtungName.quer");
}

QString neuerPlan(cad::Blattformat f, cad::Ausrichtung a) {
    return werkzeugText("cad.plan.neuerPlan", format(f).toStdString(), ausrichtungName(a).toStdString());
}

} // namespace kelvo::app::PlanBlattTexte
