#include "KelvoUI/qt/panels/KelvoDockGriff.hpp"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoDockGriff::KelvoDockGriff(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(14, 18);
    const QString text = QString::fromStdString(L10n::resolve("panel.grip"));
    setAccessibleName(text);
    kelvoTooltip(this, KelvoTooltipContent::simple(text));
}

void KelvoDockGriff::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = qColor(kelvoTheme(this).textSecondary);
    // Two 2 × 12 bars, 2 apart, centred in the frame.
    const double links = (width() - 6) / 2.0;
    const double oben = (height() - 12) / 2.0;
    for (const double x : {links, links + 4}) {
        QPainterPath balken = stetigesRundRechteck(QRectF(x, oben, 2, 12), 1);
        painter.fillPath(balken, farbe);
    }
}

void KelvoDockGriff::mousePressEvent(QMouseEvent* event) {
    if (!ziehText_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    druck_ = event->position().toPoint();
    event->accept();
}

void KelvoDockGriff::mouseMoveEvent(QMouseEvent* event) {
    if (!ziehText_ || !druck_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    if ((event->position().toPoint() - *druck_).manhattanLength() < QApplication::startDragDistance()) return;
    druck_.reset();
    auto* drag = new QDrag(this);
    auto* daten = new QMimeData;
    daten->setText(*ziehText_);
    drag->setMimeData(daten);
    // The grip itself is the drag image.
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

} // namespace kelvo::ui
