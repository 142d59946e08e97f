#include "KelvoUI/qt/canvas/CanvasRulerFrame.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/RulerScale.hpp"
#include "KelvoUI/qt/canvas/RulerSettingsForm.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

RulerCorner::RulerCorner(std::optional<CanvasRulerSettings> einstellungen, QWidget* parent)
    : QWidget(parent)
    , einstellungen_(std::move(einstellungen)) {
    setFixedSize(CanvasRulerFrame::thickness, CanvasRulerFrame::thickness);
    if (!einstellungen_) return;
    const QString titel = QString::fromStdString(L10n::resolve("canvas.ruler.settings"));
    setObjectName("canvas.ruler.corner");
    // A button to assistive tools, pressed like the double click.
    KelvoZugangsMarken::setzeRolle(this, QAccessible::Button);
    KelvoZugangsMarken::setzeDrueckbar(this, true);
    KelvoZugangsMarken::einrichten(this);
    setAccessibleName(titel);
    kelvoTooltip(this, titel);
}

bool RulerCorner::einstellungenOffen() const {
    return popup_ && popup_->isVisible();
}

RulerSettingsForm* RulerCorner::formular() const {
    return einstellungenOffen() ? popup_->findChild<RulerSettingsForm*>() : nullptr;
}

void RulerCorner::oeffnen() {
    if (!einstellungen_ || einstellungenOffen()) return;
    // Made anew each time, so the form shows the owner's current values.
    delete popup_;
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setAttribute(Qt::WA_DeleteOnClose, false);
    popup_->setFrameShape(QFrame::StyledPanel);
    auto* spalte = new QVBoxLayout(popup_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(new RulerSettingsForm(*einstellungen_, popup_));
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
}

void RulerCorner::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter p(this);
    p.fillRect(rect(), qColor(theme.backgroundSecondary));
    p.setPen(QPen(qColor(theme.separator), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void RulerCorner::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!einstellungen_) return QWidget::mouseDoubleClickEvent(event);
    oeffnen();
    event->accept();
}

CanvasRulerFrame::CanvasRulerFrame(MeasurementUnit unit, double scale, QPointF contentOrigin,
                                   bool showsRulers, std::optional<QPointF> mouseLocation,
                                   std::optional<CanvasRulerSettings> einstellungen, QWidget* content,
                                   QWidget* parent)
    : QWidget(parent)
    , content_(content) {
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    ecke_ = new RulerCorner(std::move(einstellungen), this);
    const auto x = mouseLocation ? std::optional<double>(mouseLocation->x()) : std::nullopt;
    const auto y = mouseLocation ? std::optional<double>(mouseLocation->y()) : std::nullopt;
    oben_ = new RulerScale(RulerScale::Axis::horizontal, unit, scale, contentOrigin.x(), x, false,
                           std::nullopt, 1, this);
    links_ = new RulerScale(RulerScale::Axis::vertical, unit, scale, contentOrigin.y(), y, false,
                            std::nullopt, 1, this);
    oben_->setFixedHeight(thickness);
    links_->setFixedWidth(thickness);
    raster->addWidget(ecke_, 0, 0);
    raster->addWidget(oben_, 0, 1);
    raster->addWidget(links_, 1, 0);
    if (content_) raster->addWidget(content_, 1, 1);
    raster->setRowStretch(1, 1);
    raster->setColumnStretch(1, 1);
    setShowsRulers(showsRulers);
}

void CanvasRulerFrame::setUnit(MeasurementUnit unit) {
    oben_->setUnit(unit);
    links_->setUnit(unit);
}

void CanvasRulerFrame::setScale(double scale) {
    oben_->setScale(scale);
    links_->setScale(scale);
}

void CanvasRulerFrame::setContentOrigin(QPointF origin) {
    oben_->setOriginOffset(origin.x());
    links_->setOriginOffset(origin.y());
}

void CanvasRulerFrame::setShowsRulers(bool shows) {
    ecke_->setVisible(shows);
    oben_->setVisible(shows);
    links_->setVisible(shows);
}

void CanvasRulerFrame::setMouseLocation(std::optional<QPointF> location) {
    oben_->setMarkerPosition(location ? std::optional<double>(location->x()) : std::nullopt);
    links_->setMarkerPosition(location ? std::optional<double>(location->y()) : std::nullopt);
}

} // namespace kelvo::ui
