#include "KelvoUI/qt/panels/InspectorColumn.hpp"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/panels/Inspector.hpp"
#include "KelvoUI/qt/panels/InspectorColumnWidths.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

InspectorColumnGriff::InspectorColumnGriff(InspectorColumn* spalte)
    : QWidget(spalte)
    , spalte_(spalte) {
    einrichten();
    setFixedWidth(breite);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QString::fromStdString(L10n::resolve("inspector.column.resize")));
    setObjectName(QStringLiteral("inspectorColumnGriff"));
}

QStringList InspectorColumnGriff::zugangsAktionen() const {
    return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

void InspectorColumnGriff::zugangsAktion(const QString& name) {
    if (name == QAccessibleActionInterface::increaseAction()) spalte_->schritt(+1);
    if (name == QAccessibleActionInterface::decreaseAction()) spalte_->schritt(-1);
}

std::optional<double> InspectorColumnGriff::zugangsZahl() const {
    // A whole number of points, the fraction dropped.
    return std::trunc(spalte_->breite());
}

double InspectorColumnGriff::zugangsMinimum() const {
    return InspectorColumn::minimum;
}

double InspectorColumnGriff::zugangsMaximum() const {
    return InspectorColumn::maximum;
}

void InspectorColumnGriff::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    DesignTokens::KelvoColor farbe = theme.separator;
    if (griffAktiv_) {
        farbe = theme.accent;
        farbe.alpha *= 0.6;
    }
    QPainter(this).fillRect(rect(), qColor(farbe));
}

void InspectorColumnGriff::enterEvent(QEnterEvent* event) {
    griffAktiv_ = true;
    update();
    QWidget::enterEvent(event);
}

void InspectorColumnGriff::leaveEvent(QEvent* event) {
    griffAktiv_ = false;
    update();
    QWidget::leaveEvent(event);
}

void InspectorColumnGriff::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Global coordinates: the handle itself moves while the column changes width.
    druckX_ = event->globalPosition().x();
    event->accept();
}

void InspectorColumnGriff::mouseMoveEvent(QMouseEvent* event) {
    if (!druckX_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    const double weg = event->globalPosition().x() - *druckX_;
    // A drag begins after one point of travel.
    if (!spalte_->ziehtGerade() && std::abs(weg) < 1) return;
    spalte_->ziehe(weg);
}

void InspectorColumnGriff::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !druckX_) return QWidget::mouseReleaseEvent(event);
    druckX_.reset();
    if (spalte_->ziehtGerade()) spalte_->zugEnde();
}

InspectorColumn::InspectorColumn(const std::string& id, QWidget* parent)
    : InspectorColumn(id, InspectorColumnWidths::shared(), parent) {}

InspectorColumn::InspectorColumn(const std::string& id, InspectorColumnWidths& breiten, QWidget* parent)
    : QWidget(parent)
    , id_(id)
    , breiten_(breiten)
    , breite_(breiten_.breite(id).value_or(vorgabe)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    griff_ = new InspectorColumnGriff(this);
    inspector_ = new Inspector(this);
    zeile->addWidget(griff_);
    zeile->addWidget(inspector_, 1);
    setzeBreite(breite_);
}

void InspectorColumn::setzeBreite(double breite) {
    breite_ = breite;
    setFixedWidth(static_cast<int>(std::round(breite)));
}

void InspectorColumn::ziehe(double verschiebung) {
    const double start = breiteBeimGriff_.value_or(breite_);
    if (!breiteBeimGriff_) breiteBeimGriff_ = start;
    setzeBreite(std::clamp(start - verschiebung, minimum, maximum));
}

void InspectorColumn::zugEnde() {
    breiteBeimGriff_.reset();
    breiten_.setzeBreite(id_, breite_);
}

void InspectorColumn::schritt(int richtung) {
    if (richtung > 0) setzeBreiteGespeichert(std::min(breite_ + 20, maximum));
    if (richtung < 0) setzeBreiteGespeichert(std::max(breite_ - 20, minimum));
}

void InspectorColumn::setzeBreiteGespeichert(double breite) {
    setzeBreite(breite);
    breiten_.setzeBreite(id_, breite_);
    QAccessibleValueChangeEvent ereignis(griff_, std::trunc(breite_));
    QAccessible::updateAccessibility(&ereignis);
}

} // namespace kelvo::ui
