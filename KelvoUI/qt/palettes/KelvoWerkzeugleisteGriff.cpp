/*
 * Turns mouse input on the palette's handle into callbacks. A left press stores the start point,
 * moves report the whole translation since then once the threshold is passed, and the release
 * first ends the drag and then reports the drop. Double clicks and accessibility actions bypass
 * this drag state. The callbacks are called unchecked, so all of them must be set.
 */
#include "KelvoUI/qt/palettes/KelvoWerkzeugleisteGriff.hpp"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoWerkzeugleisteLage.hpp"

namespace kelvo::ui {

namespace {

QString text(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

} // namespace

KelvoWerkzeugleisteGriff::KelvoWerkzeugleisteGriff(Aktionen aktionen, QWidget* parent)
    : QWidget(parent)
    , aktionen_(std::move(aktionen)) {
    einrichten();
    setObjectName(QStringLiteral("werkzeugleiste.griff"));
    setAccessibleName(text("werkzeugleiste.griff"));
    setFixedHeight(static_cast<int>(KelvoWerkzeugleisteLage::griffHoehe));
    kelvoTooltip(this, KelvoTooltipContent::simple(text("werkzeugleiste.griff.hilfe")));
}

QStringList KelvoWerkzeugleisteGriff::zugangsAktionen() const {
    return {text("werkzeugleiste.links"), text("werkzeugleiste.rechts"), text("werkzeugleiste.spalten")};
}

// Matches the localised names handed out by zugangsAktionen, so both must resolve the same keys;
// an unknown name does nothing.
void KelvoWerkzeugleisteGriff::zugangsAktion(const QString& name) {
    if (name == text("werkzeugleiste.links"))
        aktionen_.linksAndocken();
    else if (name == text("werkzeugleiste.rechts"))
        aktionen_.rechtsAndocken();
    else if (name == text("werkzeugleiste.spalten"))
        aktionen_.spaltenWechseln();
}

void KelvoWerkzeugleisteGriff::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor farbe = qColor(kelvoTheme(this).textSecondary);
    farbe.setAlphaF(farbe.alphaF() * 0.45f);
    // Centred in the row: 80 wide and 14 high gives x = 29 and y = 5.5.
    const QRectF kapsel((width() - 22) / 2.0, (height() - 3) / 2.0, 22, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(farbe);
    painter.drawRoundedRect(kapsel, 1.5, 1.5);
}

void KelvoWerkzeugleisteGriff::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Screen coordinates: the handle moves with the palette while it is dragged.
    druck_ = event->globalPosition();
    gezogen_ = false;
}

void KelvoWerkzeugleisteGriff::mouseMoveEvent(QMouseEvent* event) {
    if (!druck_) return;
    const QPointF zug = event->globalPosition() - *druck_;
    // A pull of (2, 2) is about 2.83 long and does not start a drag; once started, the drag keeps
    // reporting even back near its start.
    if (!gezogen_ && std::hypot(zug.x(), zug.y()) < zugSchwelle) return;
    gezogen_ = true;
    aktionen_.zieht(zug);
}

void KelvoWerkzeugleisteGriff::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !druck_) return QWidget::mouseReleaseEvent(event);
    const QPointF zug = event->globalPosition() - *druck_;
    const bool gezogen = gezogen_;
    // Cleared before the callbacks run, so ziehtGerade() is already false for them.
    druck_.reset();
    gezogen_ = false;
    if (!gezogen) return;
    aktionen_.zieht(std::nullopt);
    aktionen_.abgelegt(zug);
}

// Qt delivers the second press here instead of to mousePressEvent, so druck_ stays empty and the
// release that follows cannot drop.
void KelvoWerkzeugleisteGriff::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    aktionen_.spaltenWechseln();
}

} // namespace kelvo::ui
