#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace kelvo::app {

CADZeilenKnopf::CADZeilenKnopf(QWidget* parent)
    : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed unless a wrapped text needs more height at the row's width.
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Fixed);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    inhalt_ = new QHBoxLayout(this);
    inhalt_->setContentsMargins(6, 2, 6, 2);
    inhalt_->setSpacing(6);
}

void CADZeilenKnopf::fuegeHinzu(QWidget* w, int dehnung) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    inhalt_->addWidget(w, dehnung);
}

QSize CADZeilenKnopf::sizeHint() const {
    const QSize s = inhalt_->sizeHint();
    int hoehe = std::max(s.height(), static_cast<int>(ui::DesignTokens::Layout::listRowMinHeight));
    // A fixed height is also the most a column gives the row: at the width it has, it asks for every
    // line its wrapped texts take.
    if (testAttribute(Qt::WA_Resized) && hasHeightForWidth())
        hoehe = std::max(hoehe, heightForWidth(width()));
    return {s.width(), hoehe};
}

bool CADZeilenKnopf::hasHeightForWidth() const {
    return inhalt_->hasHeightForWidth();
}

int CADZeilenKnopf::heightForWidth(int breite) const {
    return std::max(inhalt_->totalHeightForWidth(breite),
                    static_cast<int>(ui::DesignTokens::Layout::listRowMinHeight));
}

QSize CADZeilenKnopf::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void CADZeilenKnopf::paintEvent(QPaintEvent*) {
    if (!isDown() && !underMouse()) return;
    QPainter p(this);
    QColor grund = ui::qColor(ui::DesignTokens::Color::textSecondary(ui::kelvoTheme(this)));
    grund.setAlphaF(isDown() ? 0.18 : 0.08);
    p.fillRect(rect(), grund);
}

void CADZeilenKnopf::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Another width may take another number of lines.
    if (event->oldSize().width() != event->size().width() && hasHeightForWidth() &&
        heightForWidth(width()) != height())
        updateGeometry();
}

void CADZeilenKnopf::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doppelklick();
}

} // namespace kelvo::app
