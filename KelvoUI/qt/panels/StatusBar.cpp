#include "KelvoUI/qt/panels/StatusBar.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// A group that gives way when the bar is short: the bar keeps the width its parent offers and its
// items stay on one line, cut rather than pushing the trailing group out or the window wider.
class Gruppe : public QWidget {
public:
    Gruppe(int abstand, QWidget* parent)
        : QWidget(parent) {
        auto* reihe = new QHBoxLayout(this);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(abstand);
        reihe->setSizeConstraint(QLayout::SetNoConstraint);
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Inherited by every item that sets no font of its own.
    setFont(kelvoFont(DesignTokens::Typography::caption));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(9, 0, 9, 0);
    zeile->setSpacing(9);
    leading_ = new Gruppe(9, this);
    trailing_ = new Gruppe(6, this);
    zeile->addWidget(leading_, 0, Qt::AlignVCenter);
    // Pushes the trailing group to the right end, never closer than the row spacing on both sides of a
    // 6 px spacer: Qt puts the spacing on one side of a spacer only, so the spacer holds the other.
    zeile->addSpacerItem(new QSpacerItem(6 + 9, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    zeile->addWidget(trailing_, 0, Qt::AlignVCenter);
    themaAbgleichen();
}

void StatusBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) themaAbgleichen();
}

// Content that sets no colour of its own writes in the secondary text colour of the theme in effect.
void StatusBar::themaAbgleichen() {
    setKelvoTextfarbe(this, qColor(kelvoTheme(this).textSecondary));
}

void StatusBar::addLeading(QWidget* item) {
    leading_->layout()->addWidget(item);
}

void StatusBar::addTrailing(QWidget* item) {
    trailing_->layout()->addWidget(item);
}

void StatusBar::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundSecondary));
    painter.fillRect(QRect(0, 0, width(), 1), qColor(theme.separator));
}

} // namespace kelvo::ui
