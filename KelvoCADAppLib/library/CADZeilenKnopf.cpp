#include "KelvoCADAppLib/library/CADZeilenKnopf.hpp"

#include "KelvoUI/core/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace kelvo::app {

CADZeilenKnopf::CADZeilenKnopf(QWidget* parent)
    : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
    return {s.width(), std::max(s.height(), static_cast<int>(ui::DesignTokens::Layout::listRowMinHeight))};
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

void CADZeilenKnopf::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    emit doppelklick();
}

} // namespace kelvo::app
