#include "KelvoUI/qt/panels/Inspector.hpp"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "KelvoUI/qt/panels/KelvoSpaltenMessung.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

Inspector::Inspector(QWidget* parent)
    : QWidget(parent) {
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    inhalt_ = new QWidget;
    zeilen_ = new QVBoxLayout(inhalt_);
    zeilen_->setContentsMargins(6, 6, 6, 6);
    zeilen_->setSpacing(6);
    zeilen_->setAlignment(Qt::AlignTop);
    // Never wider than the column: a column narrower than the padding lays its rows out at width 0.
    zeilen_->setSizeConstraint(QLayout::SetNoConstraint);
    inhalt_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll_->setWidget(inhalt_);
    // setWidget switches the fill on; the column background shows through instead.
    inhalt_->setAutoFillBackground(false);
    aussen->addWidget(scroll_);
    new KelvoSpaltenMass(inhalt_, this, &KelvoSpaltenMessung::inspector);
}

void Inspector::addRow(QWidget* row) {
    zeilen_->addWidget(row);
}

void Inspector::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), qColor(kelvoTheme(this).backgroundSecondary));
}

} // namespace kelvo::ui
