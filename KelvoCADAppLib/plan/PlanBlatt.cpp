/*
 * Keeps the dialog's palette in step with the theme: on construction, on each showing, and when a
 * paint finds another theme than the one last applied.
 */
#include "KelvoCADAppLib/plan/PlanBlatt.hpp"

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>
#include <QTimer>

namespace kelvo::app {

PlanBlatt::PlanBlatt(QWidget* fenster)
    : QDialog(fenster) {
    setWindowModality(Qt::WindowModal);
    themaAbgleichen();
}

void PlanBlatt::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), ui::qColor(theme.backgroundPrimary));
    // Applied on a later event-loop turn, since changing the palette calls for another paint. That
    // paint finds both themes equal, which ends the cycle.
    if (theme != angewandt_) QTimer::singleShot(0, this, [this] { themaAbgleichen(); });
}

void PlanBlatt::showEvent(QShowEvent* event) {
    themaAbgleichen();
    QDialog::showEvent(event);
}

void PlanBlatt::themaAbgleichen() {
    const auto theme = ui::kelvoTheme(this);
    if (theme == angewandt_) return;
    angewandt_ = theme;
    setPalette(ui::kelvoPalette(theme));
    update();
}

} // namespace kelvo::app
