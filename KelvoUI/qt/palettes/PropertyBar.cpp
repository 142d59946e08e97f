#include "KelvoUI/qt/palettes/PropertyBar.hpp"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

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

namespace property_bar {

// The resting place of `leiste` over `host`.
QRect leistenRahmenBei(const QWidget* host, const PropertyBar* leiste, int abstandUnten) {
    const int w = KelvoFloatingBarChrome::breite(host->width(), leiste->zeile()->natuerlicheBreite(),
                                                 PropertyBar::maxWidth);
    return {(host->width() - w) / 2, host->height() - abstandUnten - PropertyBar::height, w,
            PropertyBar::height};
}

} // namespace property_bar

FloatingPropertyBar::FloatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt)
    : QObject(host)
    , host_(host)
    , sichtbar_(istSichtbar)
    , abstandUnten_(abstandUnten)
    , animation_(new QVariantAnimation(this))
    , anteil_(istSichtbar ? 1.0 : 0.0) {
    leiste_ = new PropertyBar(inhalt, host_);
    leiste_->setObjectName(QStringLiteral("floatingPropertyBar"));
    leiste_->setVisible(sichtbar_);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& wert) { zeigeAnteil(wert.toDouble()); });
    connect(animation_, &QVariantAnimation::finished, this, &FloatingPropertyBar::animationEnde);
    host_->installEventFilter(this);
    anordnen();
}

bool FloatingPropertyBar::laeuft() const {
    return animation_->state() == QAbstractAnimation::Running;
}

void FloatingPropertyBar::setSichtbar(bool sichtbar, int dauerMs) {
    const bool war = sichtbar_;
    sichtbar_ = sichtbar;
    if (!leiste_) return;
    animation_->stop();
    const double ziel = sichtbar_ ? 1.0 : 0.0;
    // Nothing to watch: no duration, a host off screen, or the bar already where it is going.
    if (dauerMs <= 0 || !host_->isVisible() || (war == sichtbar_ && anteil_ == ziel)) {
        anteil_ = ziel;
        animationEnde();
        return;
    }
    leiste_->setAttribute(Qt::WA_TransparentForMouseEvents, !sichtbar_);
    if (!leiste_->graphicsEffect()) leiste_->setGraphicsEffect(new QGraphicsOpacityEffect(leiste_));
    leiste_->show();
    leiste_->raise();
    zeigeAnteil(anteil_);
    // A reversal mid-way takes only the share of the time still to go.
    animation_->setDuration(std::max(1, static_cast<int>(std::lround(dauerMs * std::abs(ziel - anteil_)))));
    animation_->setStartValue(anteil_);
    animation_->setEndValue(ziel);
    animation_->start();
}

void FloatingPropertyBar::zeigeAnteil(double anteil) {
    anteil_ = anteil;
    if (!leiste_) return;
    if (auto* deckung = qobject_cast<QGraphicsOpacityEffect*>(leiste_->graphicsEffect()))
        deckung->setOpacity(anteil);
    QRect r = property_bar::leistenRahmenBei(host_, leiste_, abstandUnten_);
    r.moveTop(static_cast<int>(std::lround(host_->height() + (r.top() - host_->height()) * anteil)));
    leiste_->setGeometry(r);
}

void FloatingPropertyBar::animationEnde() {
    if (!leiste_) return;
    leiste_->setGraphicsEffect(nullptr);
    leiste_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    leiste_->setVisible(sichtbar_);
    anordnen();
}

PropertyBar* FloatingPropertyBar::leiste() const {
    return sichtbar_ ? leiste_.data() : nullptr;
}

QRect FloatingPropertyBar::leistenRahmen() const {
    if (!leiste_ || !sichtbar_) return {};
    return property_bar::leistenRahmenBei(host_, leiste_, abstandUnten_);
}

bool FloatingPropertyBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        anordnen();
    return QObject::eventFilter(watched, event);
}

void FloatingPropertyBar::anordnen() {
    if (!leiste_) return;
    if (laeuft()) {
        zeigeAnteil(anteil_);
        return;
    }
    if (!sichtbar_) return;
    leiste_->setGeometry(leistenRahmen());
    leiste_->raise();
}

FloatingPropertyBar* floatingPropertyBar(QWidget* host, bool istSichtbar, int abstandUnten,
                                         const std::vector<QWidget*>& inhalt) {
    return new FloatingPropertyBar(host, istSichtbar, abstandUnten, inhalt);
}

} // namespace kelvo::ui
