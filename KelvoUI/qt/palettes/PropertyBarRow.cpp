#include "KelvoUI/qt/palettes/PropertyBarRow.hpp"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace kelvo::ui {

PropertyBarRow::PropertyBarRow(int height, bool hugsContent, const std::vector<QWidget*>& content,
                               QWidget* parent)
    : QScrollArea(parent)
    , hoehe_(height)
    , hugsContent_(hugsContent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    // The bar's own fill shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFixedHeight(hoehe_);
    // Sideways without a bar: what lies beyond the edges is reached by the wheel, not cut.
    setProperty("kelvo.rolltSeitlich", true);
    zeile_ = new QWidget;
    layout_ = new QHBoxLayout(zeile_);
    layout_->setContentsMargins(abstand, 0, abstand, 0);
    layout_->setSpacing(abstand);
    setWidget(zeile_);
    // setWidget fills the row with the base colour; the bar's own fill must show through.
    zeile_->setAutoFillBackground(false);
    zeile_->installEventFilter(this);
    setContent(content);
    setHugsContent(hugsContent);
}

void PropertyBarRow::setContent(const std::vector<QWidget*>& content) {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (QWidget* w : content)
        layout_->addWidget(w, 0, Qt::AlignVCenter);
    layout_->addStretch(1);
    anordnen();
    updateGeometry();
}

void PropertyBarRow::setHugsContent(bool hugs) {
    hugsContent_ = hugs;
    setSizePolicy(hugs ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
}

int PropertyBarRow::natuerlicheBreite() const {
    return layout_->sizeHint().width();
}

QSize PropertyBarRow::sizeHint() const {
    return {natuerlicheBreite(), hoehe_};
}

QSize PropertyBarRow::minimumSizeHint() const {
    return {hugsContent_ ? natuerlicheBreite() : 0, hoehe_};
}

void PropertyBarRow::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    anordnen();
}

bool PropertyBarRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == zeile_ && event->type() == QEvent::LayoutRequest) {
        anordnen();
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

void PropertyBarRow::wheelEvent(QWheelEvent* event) {
    QScrollBar* seitlich = horizontalScrollBar();
    if (seitlich->maximum() <= 0) {
        // Nothing to scroll: the wheel belongs to what lies below.
        event->ignore();
        return;
    }
    const QPoint d = event->angleDelta();
    const int schritt = d.x() != 0 ? d.x() : d.y();
    seitlich->setValue(seitlich->value() - schritt / 2);
    event->accept();
}

void PropertyBarRow::anordnen() {
    // Items keep their natural widths; a narrower area scrolls instead of squeezing them.
    zeile_->resize(std::max(viewport()->width(), natuerlicheBreite()), hoehe_);
}

} // namespace kelvo::ui
