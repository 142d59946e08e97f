#include "KelvoUI/qt/palettes/PropertyBar.hpp"

#include <QEvent>

#include "KelvoUI/qt/palettes/KelvoFloatingBarChrome.hpp"
#include "KelvoUI/qt/palettes/PropertyBarRow.hpp"

namespace kelvo::ui {

PropertyBar::PropertyBar(const std::vector<QWidget*>& content, QWidget* parent)
    : QWidget(parent) {
    zeile_ = new PropertyBarRow(height, true, content);
    chrome_ = new KelvoFloatingBarChrome(zeile_, maxWidth, this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
}

QSize PropertyBar::sizeHint() const {
    return chrome_->sizeHint();
}

QSize PropertyBar::minimumSizeHint() const {
    return chrome_->sizeHint();
}

void PropertyBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

bool PropertyBar::event(QEvent* event) {
    // The items' widths are known only once they are laid out.
    if (event->type() == QEvent::LayoutRequest) {
        anordnen();
        updateGeometry();
    }
    return QWidget::event(event);
}

void PropertyBar::anordnen() {
    const int w = KelvoFloatingBarChrome::breite(width(), zeile_->natuerlicheBreite(), maxWidth);
    chrome_->setGeometry((width() - w) / 2, 0, w, height);
}

FloatingPropertyBar::FloatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt)
    : QObject(host)
    , host_(host)
    , sichtbar_(istSichtbar)
    , abstandUnten_(abstandUnten) {
    leiste_ = new PropertyBar(inhalt, host_);
    leiste_->setObjectName(QStringLiteral("floatingPropertyBar"));
    leiste_->setVisible(sichtbar_);
    host_->installEventFilter(this);
    anordnen();
}

void FloatingPropertyBar::setSichtbar(bool sichtbar) {
    sichtbar_ = sichtbar;
    if (!leiste_) return;
    leiste_->setVisible(sichtbar_);
    if (sichtbar_) {
        leiste_->raise();
        anordnen();
    }
}

PropertyBar* FloatingPropertyBar::leiste() const {
    return sichtbar_ ? leiste_.data() : nullptr;
}

QRect FloatingPropertyBar::leistenRahmen() const {
    if (!leiste_ || !sichtbar_) return {};
    const int w = KelvoFloatingBarChrome::breite(host_->width(), leiste_->zeile()->natuerlicheBreite(),
                                                 PropertyBar::maxWidth);
    return {(host_->width() - w) / 2, host_->height() - abstandUnten_ - PropertyBar::height, w,
            PropertyBar::height};
}

bool FloatingPropertyBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        anordnen();
    return QObject::eventFilter(watched, event);
}

void FloatingPropertyBar::anordnen() {
    if (!leiste_ || !sichtbar_) return;
    leiste_->setGeometry(leistenRahmen());
    leiste_->raise();
}

FloatingPropertyBar* floatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt) {
    return new FloatingPropertyBar(host, istSichtbar, abstandUnten, inhalt);
}

} // namespace kelvo::ui
