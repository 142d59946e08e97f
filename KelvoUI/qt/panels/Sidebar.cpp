#include "KelvoUI/qt/panels/Sidebar.hpp"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

Sidebar::Sidebar(bool isScrollable, QWidget* parent)
    : QWidget(parent) {
    spalte_ = new QWidget;
    zeilen_ = new QVBoxLayout(spalte_);
    zeilen_->setContentsMargins(6, 6, 6, 6);
    zeilen_->setSpacing(6);
    zeilen_->setAlignment(Qt::AlignTop);
    // Never wider than the column: a column narrower than the padding lays its rows out at width 0.
    zeilen_->setSizeConstraint(QLayout::SetNoConstraint);
    spalte_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (isScrollable) {
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setWidgetResizable(true);
        scroll_->viewport()->setAutoFillBackground(false);
        scroll_->setWidget(spalte_);
        // setWidget switches the fill on; the sidebar background shows through instead.
        spalte_->setAutoFillBackground(false);
        auto* aussen = new QVBoxLayout(this);
        aussen->setContentsMargins(0, 0, 0, 0);
        aussen->addWidget(scroll_);
        new KelvoSpaltenMass(spalte_, this, &KelvoSpaltenMessung::sidebar);
    } else {
        // Fixed: placed by hand, so a tall column neither scrolls nor forces the sidebar taller.
        spalte_->setParent(this);
    }
}

void Sidebar::addWidget(QWidget* widget) {
    zeilen_->addWidget(widget);
    if (!scroll_) lege();
}

void Sidebar::lege() {
    const int hoehe = zeilen_->hasHeightForWidth() ? zeilen_->totalHeightForWidth(width())
                                                   : zeilen_->totalSizeHint().height();
    spalte_->setGeometry(0, 0, width(), hoehe);
}

void Sidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!scroll_) lege();
}

bool Sidebar::event(QEvent* event) {
    // A row that changes size asks its parent for a new layout.
    if (event->type() == QEvent::LayoutRequest && !scroll_) lege();
    return QWidget::event(event);
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), qColor(kelvoTheme(this).backgroundSecondary));
}

} // namespace kelvo::ui
